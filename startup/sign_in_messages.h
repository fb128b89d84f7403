#pragma once

#include "server/odoo_api.h"

#include <QString>

// The sign-in dialog's text for a failed sign-in: it names the cause, so the
// user looks for the right problem. A `detail` shown is made one line of
// at most server_text::shown_chars characters.
QString sign_in_failure_message(SignInFailure failure, const QString& database,
                                const QString& detail);
