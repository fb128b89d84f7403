#pragma once

#include <atomic>
#include <curl/curl.h>
#include <optional>
#include <QByteArray>

// The body callbacks of libcurl transfers: answers collected up to a cap,
// request bodies handed over exactly once, and an abort hook.
namespace curl_bodies {

// Collects the answer body up to `max_bytes`; a bigger one ends the transfer
// as it arrives, and so does running out of memory.
struct BodySink {
    QByteArray data;
    qint64 max_bytes = 0;
    bool too_large = false;
};
size_t write_body(char* ptr, size_t size, size_t count, void* userdata);

// Hands the request body to libcurl once. It cannot be rewound: libcurl
// silently sends a request again on a new connection when a reused one dies
// before any byte of the answer, but only if it can rewind the body. The
// server may already have acted on the first copy, so such a transfer must
// fail instead.
struct BodySource {
    const char* data = nullptr;
    size_t size = 0;
    size_t offset = 0;
};
size_t read_body(char* buffer, size_t size, size_t count, void* userdata);
int refuse_rewind(void*, curl_off_t, int);

size_t discard_body(char*, size_t size, size_t count, void*);

// The Date header of the transfer's last answer, as Unix seconds.
std::optional<qint64> answer_date_s(CURL* easy);

// A progress callback that ends the transfer once the std::atomic<bool>
// `userdata` is set.
int stop_when_aborted(void* userdata, curl_off_t, curl_off_t, curl_off_t, curl_off_t);

} // namespace curl_bodies
