#include "server/session_keeper.h"

#include "server/http_session.h"

namespace {

const QString signed_out_text = QStringLiteral("Signed out by the server");

} // namespace

SessionKeeper::SessionKeeper(HttpSession& http, sign_in::Credentials credentials)
    : http_(http), credentials_(std::move(credentials))
{
}

void SessionKeeper::set_state(SessionState state)
{
    state_ = state;
}

void SessionKeeper::allow_sign_in_again(bool allowed)
{
    std::lock_guard lock(password_mutex_);
    password_ = allowed ? std::optional<QString>(credentials_.password) : std::nullopt;
}

void SessionKeeper::sign_in_again_with(const QString& password)
{
    {
        std::lock_guard lock(password_mutex_);
        password_ = password;
    }
    set_state(SessionState::Expired);
}

bool SessionKeeper::sign_in_allowed_here() const
{
    return !no_sign_in_thread_ || *no_sign_in_thread_ != std::this_thread::get_id();
}

json_rpc::Reply SessionKeeper::send(const QString& url, const QJsonObject& body, int timeout_s,
                                    qint64 max_body)
{
    const SessionState state = state_;
    const bool signed_out = state == SessionState::NeedsPassword ||
                            state == SessionState::WrongUser ||
                            (state == SessionState::Expired && !renew(generation_));
    if (signed_out) {
        // Refused before anything is sent: the caller queues or retries later.
        json_rpc::Reply reply;
        reply.failure = signed_out_text;
        return reply;
    }
    const int generation = generation_;
    json_rpc::Reply reply = json_rpc::send(http_, url, body, timeout_s, max_body);
    if (!reply.ok || !sign_in::is_session_expired(reply.answer) || !renew(generation)) {
        return reply;
    }
    // Odoo checks the session before it reads the body, so the refused call
    // did nothing: sending it again sends nothing twice.
    return json_rpc::send(http_, url, body, timeout_s, max_body);
}

bool SessionKeeper::renew_if_expired()
{
    if (state_ != SessionState::Expired) {
        return state_ == SessionState::SignedIn;
    }
    return renew(generation_);
}

bool SessionKeeper::renew(int seen_generation)
{
    if (!sign_in_allowed_here()) {
        set_state(SessionState::Expired);
        return false;
    }
    std::unique_lock lock(renew_mutex_);
    if (generation_ != seen_generation) {
        return state_ == SessionState::SignedIn; // another thread of the burst signed in
    }
    if (state_ == SessionState::NeedsPassword || state_ == SessionState::WrongUser) {
        return false;
    }
    std::optional<QString> password;
    {
        std::lock_guard password_lock(password_mutex_);
        password = password_;
    }
    if (!password) {
        qCWarning(agent_api).noquote()
            << QStringLiteral("The server ended the session; no remembered password to sign in "
                              "again with");
        lock.unlock();
        set_state(SessionState::NeedsPassword);
        return false;
    }
    sign_in::Credentials credentials = credentials_;
    credentials.password = *password;
    const SignInResult result = sign_in::request(http_, credentials);
    last_failure_ = result.failure;
    SessionState next = SessionState::SignedIn;
    if (result.ok() && expected_uid_ && result.uid != expected_uid_) {
        // Whoever that is, the queue is not theirs: drop their session.
        http_.clear_cookies();
        last_failure_ = SignInFailure::Other;
        next = SessionState::WrongUser;
        qCCritical(agent_api).noquote()
            << QStringLiteral(
                   "Signing in again answered for user %1 instead of %2; session dropped")
                   .arg(*result.uid)
                   .arg(*expected_uid_);
    } else if (result.ok()) {
        ++generation_;
        qCInfo(agent_api).noquote() << QStringLiteral("Signed in to the server again");
    } else {
        const bool user_must_act = result.failure == SignInFailure::WrongCredentials ||
                                   result.failure == SignInFailure::TwoFactorRequired ||
                                   result.failure == SignInFailure::DatabaseNotFound;
        if (user_must_act) {
            std::lock_guard password_lock(password_mutex_);
            password_.reset(); // refused once, it would only be refused again
        }
        next = user_must_act ? SessionState::NeedsPassword : SessionState::Expired;
        qCWarning(agent_api).noquote()
            << QStringLiteral("Signing in again failed: ") + result.detail;
    }
    lock.unlock();
    set_state(next);
    return next == SessionState::SignedIn;
}
