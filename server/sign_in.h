#pragma once

// Internal to the server client: the sign-in request and how its answer is read.

#include "server/odoo_api.h"

class HttpSession;

namespace sign_in {

struct Credentials {
    QString server_url;
    QString database;
    QString login;
    QString password;
};

// Posts /web/session/authenticate through `http` and reads the answer: the
// uid and session id on success, else why not. Changes nothing but the
// session's cookie jar (where the server's cookie lands).
SignInResult request(HttpSession& http, const Credentials& credentials);

// The server's JSON-RPC error is Odoo's "session expired".
bool is_session_expired(const QJsonValue& answer);

} // namespace sign_in
