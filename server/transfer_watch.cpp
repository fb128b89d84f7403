#include "server/transfer_watch.h"

#include "server/answer_limits.h"

namespace {

// Ends an answer that has begun and delivers under the low speed limit on
// average over a whole window; true when it did.
bool check_low_speed(TransferWatch& watch, curl_off_t down,
                     std::chrono::steady_clock::time_point now)
{
    using answer_limits::low_speed_bytes_per_s;
    using answer_limits::low_speed_window_s;
    if (down == 0) {
        return false; // waiting for the answer: the read time-out applies
    }
    if (!watch.window_start) {
        watch.window_start = now;
        watch.window_down = down;
        return false;
    }
    if (now - *watch.window_start < std::chrono::seconds(low_speed_window_s)) {
        return false;
    }
    if (down - watch.window_down < low_speed_bytes_per_s * low_speed_window_s) {
        watch.too_slow = true;
        return true;
    }
    watch.window_start = now;
    watch.window_down = down;
    return false;
}

} // namespace

int TransferWatch::on_progress(void* userdata, curl_off_t, curl_off_t down, curl_off_t,
                               curl_off_t up)
{
    auto* watch = static_cast<TransferWatch*>(userdata);
    if (watch->aborted->load()) {
        return 1;
    }
    const auto now = std::chrono::steady_clock::now();
    if (!watch->connected) {
        // The request is on its way once the transfer is past its connect
        // phase, also on a reused connection, which has no connect time (a
        // GET there sends no body either: only this tells it is waiting).
        curl_off_t pretransfer_time = 0;
        curl_easy_getinfo(watch->easy, CURLINFO_PRETRANSFER_TIME_T, &pretransfer_time);
        if (pretransfer_time == 0 && up == 0 && down == 0) {
            return 0; // still connecting: CURLOPT_CONNECTTIMEOUT applies
        }
        watch->connected = true;
        watch->last_activity = now;
    }
    if (check_low_speed(*watch, down, now)) {
        return 1;
    }
    if (up != watch->last_up || down != watch->last_down) {
        watch->last_up = up;
        watch->last_down = down;
        watch->last_activity = now;
        return 0;
    }
    if (now - watch->last_activity >= watch->timeout) {
        watch->timed_out = true;
        return 1;
    }
    return 0;
}
