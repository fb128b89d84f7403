// The sign-in answer: the bytes of one input are the body of the server's
// HTTP 200 to /web/session/authenticate (over real HTTP from the in-process
// fake server). Whatever arrives, a success carries a uid above 0 and a
// session id, and a failure's text is one short line; the text helpers that
// make it so are also fed the input directly.
#include "server/odoo_api.h"
#include "server/server_text.h"
#include "tools/fake_odoo/fake_odoo_server.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <QCoreApplication>

namespace {

FakeOdooServer* server = nullptr;

void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

void require(bool holds)
{
    if (!holds) {
        std::abort();
    }
}

bool has_control(const QString& text)
{
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.category() == QChar::Other_Control; });
}

void check_text_helpers(const QString& text)
{
    const QString line = server_text::one_line(text);
    require(line.size() <= server_text::shown_chars + 1);
    require(!has_control(line) && !line.contains(QLatin1String("  ")));
    const QString kept = server_text::capped(text);
    if (kept != text) {
        require(kept.size() <= server_text::kept_chars + 1 && kept.endsWith(QChar(0x2026)));
        require(text.startsWith(kept.chopped(1)));
        // A surrogate pair is never split by the cut.
        require(!(kept.size() >= 2 && kept.at(kept.size() - 2).isHighSurrogate()));
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qInstallMessageHandler(quiet);
    server = new FakeOdooServer(); // lives for the whole run
    server->add_user(QStringLiteral("demo"), QStringLiteral("secret"), QStringLiteral("Demo"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray answer(reinterpret_cast<const char*>(data), int(size));
    check_text_helpers(QString::fromUtf8(answer));

    server->clear_faults();
    server->clear_requests(); // the log would grow for the whole run
    server->inject(QStringLiteral("/web/session/authenticate"), FakeFault::raw(answer));
    OdooAPI client(server->url(), QStringLiteral("demo"), QStringLiteral("secret"));
    const SignInResult result = client.sign_in();
    if (result.ok()) {
        require(result.uid && *result.uid > 0);
        require(result.session_id && !result.session_id->isEmpty());
        require(client.uid == result.uid);
    } else {
        require(!client.uid && !client.session_id);
        require(result.detail.size() <= server_text::shown_chars + 1);
        require(!has_control(result.detail));
    }
    return 0;
}
