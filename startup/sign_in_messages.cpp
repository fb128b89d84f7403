#include "startup/sign_in_messages.h"

#include "server/server_text.h"

#include <QCoreApplication>

QString sign_in_failure_message(SignInFailure failure, const QString& database,
                                const QString& detail)
{
    switch (failure) {
    case SignInFailure::Unreachable:
        return QCoreApplication::translate(
            "SignInMessages",
            "\u274C Cannot reach the server. Check the address and your network.");
    case SignInFailure::CertificateUntrusted:
        return QCoreApplication::translate("SignInMessages",
                                           "\u274C The server's certificate is not trusted.");
    case SignInFailure::OutdatedTls:
        return QCoreApplication::translate(
            "SignInMessages", "\u274C The server offers only an outdated TLS version.");
    case SignInFailure::ProxyRefused:
        return QCoreApplication::translate(
            "SignInMessages",
            "\u274C The proxy refused the connection: it asks for a user name and password.");
    case SignInFailure::DatabaseNotFound:
        return QCoreApplication::translate("SignInMessages",
                                           "\u274C Database \"%1\" not found on this server.")
            .arg(database);
    case SignInFailure::TwoFactorRequired:
        return QCoreApplication::translate(
            "SignInMessages",
            "\u274C This account needs two-factor sign-in, which the agent does not support.");
    case SignInFailure::WrongCredentials:
        return QCoreApplication::translate("SignInMessages",
                                           "\u274C Login failed. Check credentials.");
    case SignInFailure::None:
    case SignInFailure::Other:
        break;
    }
    // The detail may come from the server: one line of plain text, capped.
    return QCoreApplication::translate("SignInMessages", "\u274C Error: %1")
        .arg(server_text::one_line(detail));
}
