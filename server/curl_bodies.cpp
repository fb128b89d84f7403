#include "server/curl_bodies.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace curl_bodies {

size_t write_body(char* ptr, size_t size, size_t count, void* userdata)
{
    auto* sink = static_cast<BodySink*>(userdata);
    const size_t n = size * count;
    if (sink->data.size() + qint64(n) > sink->max_bytes) {
        sink->too_large = true;
        return 0;
    }
    try {
        sink->data.append(ptr, int(n));
    } catch (const std::bad_alloc&) {
        sink->too_large = true;
        return 0;
    }
    return n;
}

size_t read_body(char* buffer, size_t size, size_t count, void* userdata)
{
    auto* source = static_cast<BodySource*>(userdata);
    const size_t n = std::min(size * count, source->size - source->offset);
    std::memcpy(buffer, source->data + source->offset, n);
    source->offset += n;
    return n;
}

int refuse_rewind(void*, curl_off_t, int)
{
    return CURL_SEEKFUNC_CANTSEEK;
}

size_t discard_body(char*, size_t size, size_t count, void*)
{
    return size * count;
}

std::optional<qint64> answer_date_s(CURL* easy)
{
    curl_header* header = nullptr;
    if (curl_easy_header(easy, "Date", 0, CURLH_HEADER, -1, &header) != CURLHE_OK || !header) {
        return std::nullopt;
    }
    const time_t when = curl_getdate(header->value, nullptr);
    if (when < 0) {
        return std::nullopt;
    }
    return qint64{when};
}

int stop_when_aborted(void* userdata, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return static_cast<const std::atomic<bool>*>(userdata)->load() ? 1 : 0;
}

} // namespace curl_bodies
