#include "server/http_session.h"

#include "core/clock.h"
#include "platform/system_proxy.h"
#include "server/answer_limits.h"
#include "server/curl_bodies.h"
#include "server/curl_exchange.h"
#include "server/curl_proxy.h"
#include "server/transfer_watch.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <curl/curl.h>
#include <map>
#include <mutex>
#include <new>
#include <optional>
#include <QLoggingCategory>
#include <QThreadStorage>
#include <thread>
#include <vector>

Q_DECLARE_LOGGING_CATEGORY(agent_api)

using namespace curl_bodies;
using namespace curl_exchange;

namespace {

constexpr int max_attempts = 4; // the first try plus 3 retries

// Milliseconds after the 1st, 2nd and 3rd failure (HttpSession::set_retry_pauses).
std::array<std::atomic<qint64>, max_attempts - 1> pause_after_failure{0, 2000, 4000};

void init_curl_once()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct EasyDeleter {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
using Easy = std::unique_ptr<CURL, EasyDeleter>;

struct SlistDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using Slist = std::unique_ptr<curl_slist, SlistDeleter>;

} // namespace

// What the session's threads share: the share handle (cookies, DNS, TLS
// sessions) and one easy handle per thread. libcurl's shared connection cache
// is not thread-safe, so connections stay with the easy handle of the thread
// that opened them, and each thread reuses its own.
struct HttpSession::Shared {
    CURLSH* share = nullptr;
    CurlProxy proxy;
    std::array<std::mutex, CURL_LOCK_DATA_LAST> locks;
    std::atomic<bool> aborted{false};
    std::mutex pause_mutex;
    std::condition_variable pause_wake;
    std::mutex handles_mutex;
    // The two handles of one thread: the session's, and the probe's, which
    // has no cookies but keeps its connection from probe to probe.
    struct ThreadHandles {
        Easy session;
        Easy probe;
    };
    enum class Use { Session, Probe };
    std::map<std::thread::id, ThreadHandles> handles; // each used only by its own thread
    ServerClock clock;

    // The answer's Date, for the clock of the server that sent it.
    void observe_date(const QString& url, CURL* easy)
    {
        const QDateTime received = agent_clock::steady_now_utc();
        if (const std::optional<qint64> date = answer_date_s(easy)) {
            const char* effective = nullptr;
            curl_easy_getinfo(easy, CURLINFO_EFFECTIVE_URL, &effective);
            clock.observe(effective ? QString::fromUtf8(effective) : url, *date, received);
        }
    }

    Shared(const ProxyChoice& choice, SystemProxyResolver resolver)
        : proxy(choice, std::move(resolver))
    {
        share = curl_share_init();
        curl_share_setopt(share, CURLSHOPT_LOCKFUNC, &Shared::lock);
        curl_share_setopt(share, CURLSHOPT_UNLOCKFUNC, &Shared::unlock);
        curl_share_setopt(share, CURLSHOPT_USERDATA, this);
        curl_share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
        curl_share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
        curl_share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
    }
    ~Shared()
    {
        handles.clear(); // every easy handle leaves the share before it goes
        curl_share_cleanup(share);
    }
    Shared(const Shared&) = delete;
    Shared& operator=(const Shared&) = delete;

    // Ends, when its thread finishes, the easy handles that the thread's
    // sessions keep for it, so a finished thread leaves no open connection
    // behind.
    class ThreadExit;

    static void lock(CURL*, curl_lock_data data, curl_lock_access, void* self)
    {
        static_cast<Shared*>(self)->locks[size_t(data)].lock();
    }
    static void unlock(CURL*, curl_lock_data data, void* self)
    {
        static_cast<Shared*>(self)->locks[size_t(data)].unlock();
    }

    // Waits `seconds` unless abort_all() comes first; false when aborted.
    bool pause(std::chrono::milliseconds length)
    {
        std::unique_lock lock(pause_mutex);
        return !pause_wake.wait_for(lock, length, [this] { return aborted.load(); });
    }

    // A new easy handle on the shared jar and caches.
    Easy session_handle()
    {
        Easy easy(curl_easy_init());
        if (easy) {
            curl_easy_setopt(easy.get(), CURLOPT_SHARE, share);
            curl_easy_setopt(easy.get(), CURLOPT_COOKIEFILE, ""); // cookie engine, memory only
        }
        return easy;
    }

    // The calling thread's easy handle for `use`, made on its first call. Its
    // kept-alive connections serve that thread's later calls.
    CURL* thread_handle(const std::shared_ptr<Shared>& self, Use use = Use::Session);

    void release_thread(std::thread::id thread)
    {
        ThreadHandles ended;
        std::lock_guard lock(handles_mutex);
        if (auto found = handles.find(thread); found != handles.end()) {
            ended = std::move(found->second);
            handles.erase(found);
        }
    }
};

class HttpSession::Shared::ThreadExit final {
public:
    ThreadExit() = default;
    ThreadExit(const ThreadExit&) = delete;
    ThreadExit& operator=(const ThreadExit&) = delete;
    ~ThreadExit()
    {
        for (const std::weak_ptr<Shared>& session : sessions_) {
            // The last owner may now be this thread: the session then ends here.
            if (const std::shared_ptr<Shared> shared = session.lock()) {
                shared->release_thread(thread_);
            }
        }
    }

    void track(const std::shared_ptr<Shared>& shared)
    {
        sessions_.erase(std::remove_if(sessions_.begin(), sessions_.end(),
                                       [](const auto& session) { return session.expired(); }),
                        sessions_.end());
        sessions_.push_back(shared);
    }

private:
    // Qt may end a thread it did not start from another thread, after the
    // thread itself is gone.
    const std::thread::id thread_ = std::this_thread::get_id();
    std::vector<std::weak_ptr<Shared>> sessions_;
};

CURL* HttpSession::Shared::thread_handle(const std::shared_ptr<Shared>& self, Use use)
{
    // Qt deletes a thread's value when the thread finishes. Not a
    // thread_local: with MinGW's emulated TLS the object's storage is freed
    // before its destructor runs, which then works on freed memory.
    static QThreadStorage<ThreadExit*> thread_exits;
    std::lock_guard lock(handles_mutex);
    ThreadHandles& own = handles[std::this_thread::get_id()];
    Easy& easy = use == Use::Session ? own.session : own.probe;
    if (!easy) {
        easy = use == Use::Session ? session_handle() : Easy(curl_easy_init());
        if (easy) {
            if (!thread_exits.hasLocalData()) {
                thread_exits.setLocalData(new ThreadExit);
            }
            thread_exits.localData()->track(self);
        }
    }
    return easy.get();
}

HttpSession::HttpSession() : HttpSession(ProxyChoice::stored()) {}

HttpSession::HttpSession(const ProxyChoice& proxy, SystemProxyResolver resolver)
    : shared_((init_curl_once(),
               std::make_shared<Shared>(proxy, resolver ? std::move(resolver)
                                                        : SystemProxyResolver(system_proxies_for))))
{
}

HttpSession::~HttpSession() = default;

const ServerClock& HttpSession::server_clock() const
{
    return shared_->clock;
}

HttpReply HttpSession::post_json(const QString& url, const QByteArray& body, int timeout_s,
                                 qint64 max_body)
{
    HttpReply reply;
    const QByteArray url_bytes = url.toUtf8();
    for (int attempt = 1; attempt <= max_attempts; ++attempt) {
        if (shared_->aborted) {
            reply.error = aborted_text;
            return reply;
        }
        CURL* easy = shared_->thread_handle(shared_);
        if (!easy) {
            reply.error = QStringLiteral("Could not create an HTTP handle");
            return reply;
        }
        char errbuf[CURL_ERROR_SIZE] = {};
        BodySink sink{{}, max_body, false};
        BodySource source{body.constData(), size_t(body.size())};
        TransferWatch watch(easy, &shared_->aborted, timeout_s);
        set_common_options(easy, url_bytes, errbuf, &watch);
        shared_->proxy.apply(easy, url_bytes.toStdString());
        // One connection per transfer at a time; HTTP/2 streams would share a
        // connection between threads, which libcurl does not support.
        curl_easy_setopt(easy, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_READFUNCTION, read_body);
        curl_easy_setopt(easy, CURLOPT_READDATA, &source);
        curl_easy_setopt(easy, CURLOPT_SEEKFUNCTION, refuse_rewind);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body.size()));
        curl_slist* raw_headers = curl_slist_append(nullptr, "Content-Type: application/json");
        raw_headers = curl_slist_append(raw_headers, "Expect:");
        Slist headers(raw_headers);
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers.get());
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, write_body);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &sink);

        const CURLcode code = curl_easy_perform(easy);
        reply.proxy_refused = CurlProxy::asked_for_credentials(easy);
        if (code == CURLE_OK) {
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &reply.status);
            reply.transport_ok = true;
            shared_->observe_date(url, easy);
            reply.body = std::move(sink.data);
            reply.error.clear();
            return reply;
        }
        reply.too_large = sink.too_large;
        reply.error =
            sink.too_large ? answer_too_large_text : transfer_failure(code, errbuf, watch);
        if (sink.too_large) {
            qCWarning(agent_api).noquote()
                << QStringLiteral("Answer from %1 exceeds %2 bytes; dropped")
                       .arg(url)
                       .arg(max_body);
        }
        reply.certificate_refused = code == CURLE_PEER_FAILED_VERIFICATION;
        reply.outdated_tls = outdated_tls(code, errbuf);
        // Only a failure before any byte of the request left may be repeated:
        // a POST that reached the server might have taken effect.
        long request_bytes = 0;
        curl_easy_getinfo(easy, CURLINFO_REQUEST_SIZE, &request_bytes);
        const bool before_connection = code == CURLE_COULDNT_CONNECT ||
                                       code == CURLE_COULDNT_RESOLVE_HOST ||
                                       code == CURLE_COULDNT_RESOLVE_PROXY ||
                                       (code == CURLE_OPERATION_TIMEDOUT && request_bytes == 0);
        if (!before_connection || attempt == max_attempts) {
            return reply;
        }
        const std::chrono::milliseconds pause(pause_after_failure[attempt - 1].load());
        qCDebug(agent_api).noquote()
            << QStringLiteral("Attempt %1 to %2 failed (%3); retrying in %4 s")
                   .arg(attempt)
                   .arg(url, reply.error)
                   .arg(double(pause.count()) / 1000.0);
        if (pause.count() > 0 && !shared_->pause(pause)) {
            reply.error = aborted_text;
            return reply;
        }
    }
    return reply;
}

HttpReply HttpSession::probe(const QString& url, int timeout_s)
{
    HttpReply reply;
    if (shared_->aborted) {
        reply.error = aborted_text;
        return reply;
    }
    // Kept per thread, outside the share: no cookie goes out, and a server
    // that keeps connections alive is not connected to (and, over TLS,
    // shaken hands with) again every few seconds.
    CURL* easy = shared_->thread_handle(shared_, Shared::Use::Probe);
    if (!easy) {
        reply.error = QStringLiteral("Could not create an HTTP handle");
        return reply;
    }
    char errbuf[CURL_ERROR_SIZE] = {};
    TransferWatch watch(easy, &shared_->aborted, timeout_s);
    const QByteArray url_bytes = url.toUtf8();
    set_common_options(easy, url_bytes, errbuf, &watch);
    shared_->proxy.apply(easy, url_bytes.toStdString());
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, discard_body);
    const CURLcode code = curl_easy_perform(easy);
    reply.proxy_refused = CurlProxy::asked_for_credentials(easy);
    if (code != CURLE_OK) {
        reply.error = transfer_failure(code, errbuf, watch);
        return reply;
    }
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &reply.status);
    reply.transport_ok = true;
    shared_->observe_date(url, easy);
    return reply;
}

HttpReply HttpSession::get_once(const QString& url, int timeout_ms, qint64 max_body)
{
    HttpReply reply;
    if (shared_->aborted) {
        reply.error = aborted_text;
        return reply;
    }
    // Not the thread's kept handle: a short exchange with another host, whose
    // connection is of no use to the session's next call.
    Easy easy = shared_->session_handle();
    if (!easy) {
        reply.error = QStringLiteral("Could not create an HTTP handle");
        return reply;
    }
    char errbuf[CURL_ERROR_SIZE] = {};
    BodySink sink{{}, max_body, false};
    const QByteArray url_bytes = url.toUtf8();
    curl_easy_setopt(easy.get(), CURLOPT_URL, url_bytes.constData());
    curl_easy_setopt(easy.get(), CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(easy.get(), CURLOPT_TIMEOUT_MS, long(timeout_ms));
    curl_easy_setopt(easy.get(), CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy.get(), CURLOPT_ERRORBUFFER, errbuf);
    curl_easy_setopt(easy.get(), CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy.get(), CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
    set_revocation_policy(easy.get());
    shared_->proxy.apply(easy.get(), url_bytes.toStdString());
    curl_easy_setopt(easy.get(), CURLOPT_WRITEFUNCTION, write_body);
    curl_easy_setopt(easy.get(), CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(easy.get(), CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy.get(), CURLOPT_XFERINFOFUNCTION, stop_when_aborted);
    curl_easy_setopt(easy.get(), CURLOPT_XFERINFODATA, &shared_->aborted);
    const CURLcode code = curl_easy_perform(easy.get());
    reply.proxy_refused = CurlProxy::asked_for_credentials(easy.get());
    if (code != CURLE_OK) {
        reply.error = code == CURLE_ABORTED_BY_CALLBACK ? aborted_text : failure_text(code, errbuf);
        return reply;
    }
    curl_easy_getinfo(easy.get(), CURLINFO_RESPONSE_CODE, &reply.status);
    reply.transport_ok = true;
    reply.body = std::move(sink.data);
    return reply;
}

std::optional<QString> HttpSession::cookie(const QString& name)
{
    Easy easy = shared_->session_handle();
    if (!easy) {
        return std::nullopt;
    }
    curl_slist* raw = nullptr;
    if (curl_easy_getinfo(easy.get(), CURLINFO_COOKIELIST, &raw) != CURLE_OK) {
        return std::nullopt;
    }
    Slist cookies(raw);
    std::optional<QString> found;
    // Netscape format: domain, tailmatch, path, secure, expires, name, value.
    for (curl_slist* line = cookies.get(); line; line = line->next) {
        const QList<QByteArray> fields = QByteArray(line->data).split('\t');
        if (fields.size() >= 7 && QString::fromUtf8(fields[5]) == name) {
            found = QString::fromUtf8(fields[6]);
        }
    }
    return found;
}

void HttpSession::clear_cookies()
{
    if (Easy easy = shared_->session_handle()) {
        curl_easy_setopt(easy.get(), CURLOPT_COOKIELIST, "ALL");
    }
}

void HttpSession::abort_all()
{
    {
        std::lock_guard lock(shared_->pause_mutex);
        shared_->aborted = true;
    }
    shared_->pause_wake.notify_all();
}

void HttpSession::set_retry_pauses(const RetryPauses& pauses)
{
    for (std::size_t i = 0; i < pauses.size(); ++i) {
        pause_after_failure[i] = pauses[i].count();
    }
}

HttpSession::RetryPauses HttpSession::retry_pauses()
{
    RetryPauses pauses;
    for (std::size_t i = 0; i < pauses.size(); ++i) {
        pauses[i] = std::chrono::milliseconds(pause_after_failure[i].load());
    }
    return pauses;
}
