#pragma once

#include "server/odoo_api.h"

#include <QString>

// The sign-in dialog's text for a failed sign-in: it names the cause, so the
// user looks for the right problem.
QString sign_in_failure_message(SignInFailure failure, const QString& database,
                                const QString& detail);
