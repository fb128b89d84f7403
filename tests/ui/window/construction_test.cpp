// The window is built and painted from local data only: construction makes no
// request on the UI thread, and the picture is on screen before any answer of
// the first batch of requests arrives.
//
// Every HTTP exchange of the client goes through curl_easy_perform; this test
// program puts its own in front of libcurl's to see on which thread each runs.
#include "tests/ui/window/window_fixture.h"

#include <atomic>
#include <curl/curl.h>
#include <dlfcn.h>
#include <mutex>
#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QTest>
#include <QThread>
#include <vector>

namespace {

std::mutex calls_mutex;
std::vector<bool> calls_on_ui_thread; // one per curl_easy_perform

void record_call()
{
    const bool on_ui = QCoreApplication::instance() != nullptr &&
                       QThread::currentThread() == QCoreApplication::instance()->thread();
    std::lock_guard lock(calls_mutex);
    calls_on_ui_thread.push_back(on_ui);
}

std::vector<bool> calls()
{
    std::lock_guard lock(calls_mutex);
    return calls_on_ui_thread;
}

void clear_calls()
{
    std::lock_guard lock(calls_mutex);
    calls_on_ui_thread.clear();
}

} // namespace

extern "C" CURLcode curl_easy_perform(CURL* easy)
{
    using Perform = CURLcode (*)(CURL*);
    static const auto real = reinterpret_cast<Perform>(dlsym(RTLD_NEXT, "curl_easy_perform"));
    record_call();
    return real(easy);
}

namespace {

// Counts the paint events a widget receives.
class PaintCounter final : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            ++paints;
        }
        return QObject::eventFilter(watched, event);
    }
};

class ConstructionTest : public WindowFixture {
protected:
    // The server holds one task of the user; the local cache holds another.
    std::unique_ptr<OdooAPI> prepared_client()
    {
        const qint64 project = server().add_project(QStringLiteral("Website"));
        server().add_task(QStringLiteral("From server"), project, {uid()});
        auto client = signed_in_client();
        cache_tasks(QJsonArray{task(5, QStringLiteral("From cache"), 1, QStringLiteral("Cached"))},
                    uid());
        return client;
    }
};

TEST_F(ConstructionTest, TheProbeSeesRequestsOnTheUiThread)
{
    // The check below is only as good as this probe.
    auto client = prepared_client();
    clear_calls();
    client->get_user_tasks();
    const auto seen = calls();
    ASSERT_FALSE(seen.empty());
    EXPECT_TRUE(seen.back());
}

TEST_F(ConstructionTest, NoRequestOnTheUiThreadDuringConstruction)
{
    auto client = prepared_client();
    clear_calls();

    auto& window = make_window(std::move(client));
    const auto during_construction = calls();

    for (const bool on_ui : during_construction) {
        EXPECT_FALSE(on_ui);
    }
    // The first picture comes from the cache; the loader then brings the server's.
    EXPECT_EQ(window.project_list()->item(1)->text(), QStringLiteral("Cached"));
    ASSERT_TRUE(QTest::qWaitFor(
        [&window] {
            return window.project_list()->count() > 1 &&
                   window.project_list()->item(1)->text() == QStringLiteral("Website");
        },
        15000));
    EXPECT_FALSE(calls().empty());
}

TEST_F(ConstructionTest, WindowIsPaintedBeforeAnyAnswerOfTheFirstBatch)
{
    auto client = prepared_client();
    server().inject(QStringLiteral("*"), FakeFault::delay(3000).repeat(-1));

    auto& window = make_window(std::move(client));
    PaintCounter counter;
    window.installEventFilter(&counter);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_TRUE(QTest::qWaitFor([&counter] { return counter.paints > 0; }, 5000));

    // Painted, and asked, but still showing only local data: no answer has arrived.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !server().requests().isEmpty(); }, 5000));
    EXPECT_EQ(window.project_list()->item(1)->text(), QStringLiteral("Cached"));
    EXPECT_EQ(window.today_label()->text(), QStringLiteral("Worked Today: 0h 0m"));

    server().clear_faults();
    EXPECT_TRUE(QTest::qWaitFor(
        [&window] { return window.project_list()->item(1)->text() == QStringLiteral("Website"); },
        20000));
}

} // namespace
