#pragma once

// Internal to the server client: keeps the server session alive across
// Odoo's session-expired refusals.

#include "server/http_session.h"
#include "server/json_rpc.h"
#include "server/sign_in.h"

#include <atomic>
#include <mutex>
#include <optional>
#include <thread>

// Sends the session's JSON-RPC calls. A call refused with the session-expired
// error makes one thread sign in again (the others of the same burst wait for
// it) and is then repeated once. While the user must sign in (NeedsPassword,
// WrongUser) nothing is sent.
class SessionKeeper final {
public:
    SessionKeeper(HttpSession& http, sign_in::Credentials credentials);

    // Before sharing.
    void set_expected_uid(std::optional<qint64> uid) { expected_uid_ = uid; }
    void keep_sign_in_off_this_thread() { no_sign_in_thread_ = std::this_thread::get_id(); }
    void set_state(SessionState state);

    void allow_sign_in_again(bool allowed);
    void sign_in_again_with(const QString& password);

    // json_rpc::send with the re-sign-in; a call that is not sent fails with
    // `failure` "Signed out by the server".
    json_rpc::Reply send(const QString& url, const QJsonObject& body, int timeout_s,
                         qint64 max_body);
    bool renew_if_expired();

    SessionState state() const { return state_; }
    SignInFailure last_failure() const { return last_failure_; }

private:
    // Signs in again unless another thread did since `seen_generation`; true
    // when a session of the expected uid is held afterwards.
    bool renew(int seen_generation);
    bool sign_in_allowed_here() const;

    HttpSession& http_;
    const sign_in::Credentials credentials_;
    std::optional<qint64> expected_uid_;
    std::optional<std::thread::id> no_sign_in_thread_;

    std::mutex renew_mutex_;         // one sign-in at a time; held across it
    std::atomic<int> generation_{0}; // successful re-sign-ins so far
    std::atomic<SessionState> state_{SessionState::SignedIn};
    std::atomic<SignInFailure> last_failure_{SignInFailure::None};

    std::mutex password_mutex_;       // never held across the network
    std::optional<QString> password_; // absent: may not sign in again by itself
};

class OdooAPI::Session final {
public:
    Session(sign_in::Credentials credentials, const ProxyChoice& proxy)
        : http(proxy), keeper(http, std::move(credentials))
    {
    }
    HttpSession http;
    SessionKeeper keeper;
};
