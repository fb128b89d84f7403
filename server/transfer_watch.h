#pragma once

// Internal to the server client: the watch that bounds the time of one
// libcurl transfer.

#include <atomic>
#include <chrono>
#include <curl/curl.h>
#include <optional>

// Watches one transfer: ends it when the session is aborted, when no byte
// has moved for `timeout_s` once the connection exists (the per-wait read
// time-out; libcurl's own time-outs bound either the connect or the whole
// exchange), or when an answer that has begun arrives slower than the low
// speed limit. libcurl's low-speed check is not used: it also counts the
// server's thinking before the first byte, which would cut every call that
// takes the server a few seconds.
struct TransferWatch final {
    // libcurl's progress callback (CURLOPT_XFERINFOFUNCTION) for the watch
    // in `userdata`: non-zero ends the transfer.
    static int on_progress(void* userdata, curl_off_t, curl_off_t down, curl_off_t, curl_off_t up);

    TransferWatch(CURL* handle, const std::atomic<bool>* abort_flag, int timeout_s)
        : easy(handle), aborted(abort_flag), timeout(timeout_s)
    {
    }
    CURL* easy = nullptr;
    const std::atomic<bool>* aborted = nullptr;
    std::chrono::seconds timeout;
    bool connected = false;
    bool timed_out = false;
    bool too_slow = false;
    curl_off_t last_up = 0;
    curl_off_t last_down = 0;
    std::chrono::steady_clock::time_point last_activity;
    // The answer's bytes at the start of the current low-speed window.
    std::optional<std::chrono::steady_clock::time_point> window_start;
    curl_off_t window_down = 0;
};
