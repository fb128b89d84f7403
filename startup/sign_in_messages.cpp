#include "startup/sign_in_messages.h"

#include "server/server_text.h"

QString sign_in_failure_message(SignInFailure failure, const QString& database,
                                const QString& detail)
{
    switch (failure) {
    case SignInFailure::Unreachable:
        return QStringLiteral(
            "\u274C Cannot reach the server. Check the address and your network.");
    case SignInFailure::CertificateUntrusted:
        return QStringLiteral("\u274C The server's certificate is not trusted.");
    case SignInFailure::OutdatedTls:
        return QStringLiteral("\u274C The server offers only an outdated TLS version.");
    case SignInFailure::ProxyRefused:
        return QStringLiteral(
            "\u274C The proxy refused the connection: it asks for a user name and password.");
    case SignInFailure::DatabaseNotFound:
        return QStringLiteral("\u274C Database \"%1\" not found on this server.").arg(database);
    case SignInFailure::TwoFactorRequired:
        return QStringLiteral(
            "\u274C This account needs two-factor sign-in, which the agent does not support.");
    case SignInFailure::WrongCredentials:
        return QStringLiteral("\u274C Login failed. Check credentials.");
    case SignInFailure::None:
    case SignInFailure::Other:
        break;
    }
    // The detail may come from the server: one line of plain text, capped.
    return QStringLiteral("\u274C Error: ") + server_text::one_line(detail);
}
