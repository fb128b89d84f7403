#pragma once

#include "core/clock.h"
#include "server/odoo_api.h"
#include "store/database/offline_database.h"
#include "tests/support/manual_clock.h"
#include "ui/widgets/modern_message_box.h"

#include <ctime>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <QApplication>
#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QImage>
#include <QJsonObject>
#include <QPointer>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

namespace views_test {

// A fixed local moment of "today" for every test.
inline QDateTime test_now()
{
    return QDateTime(QDate(2026, 3, 10), QTime(14, 0, 0));
}

// JPEG bytes of a `width` × `height` image in one colour.
inline QByteArray jpeg_bytes(int width, int height, QColor color = QColor(40, 120, 200))
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 90);
    return bytes;
}

// Screenshot metadata as the capture tick writes it.
inline QJsonObject shot_meta(const QString& title, int mouse = 0, int keyboard = 0)
{
    return QJsonObject{
        {QStringLiteral("active_window"),
         QJsonObject{{QStringLiteral("title"), title},
                     {QStringLiteral("app"), QStringLiteral("app")}}},
        {QStringLiteral("activity"),
         QJsonObject{{QStringLiteral("mouse"), mouse}, {QStringLiteral("keyboard"), keyboard}}}};
}

// Spins the event loop until `done` holds; false after `limit_ms` (a guard
// against a hang, not a speed check).
inline bool wait_until(const std::function<bool()>& done, int limit_ms = 10000)
{
    for (int waited = 0; !done(); waited += 10) {
        if (waited >= limit_ms) {
            return false;
        }
        QTest::qWait(10);
    }
    return true;
}

// Hands the next modal widget of type T to `answer`, from inside its own
// event loop. The timer stops once it has answered; the caller may delete it
// to give up waiting.
template <class T> QPointer<QTimer> when_modal(std::function<void(T&)> answer)
{
    auto* timer = new QTimer(qApp);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, qApp, [timer, answer] {
        if (auto* widget = qobject_cast<T*>(QApplication::activeModalWidget())) {
            timer->stop();
            answer(*widget);
            timer->deleteLater();
        }
    });
    timer->start();
    return timer;
}

// What a message box said.
struct BoxSeen {
    QString kind;
    QString title;
    QString text;
};

// Temporary data and settings folders, a clock at test_now(), a store and a
// client that is offline until a test signs it in.
class ViewsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        qputenv("TZ", "UTC"); // server times and local times line up
        tzset();
        qputenv("LOCALAPPDATA", dir_.path().toUtf8());
        qputenv("HOME", dir_.path().toUtf8());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           dir_.filePath(QStringLiteral("settings")));
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                           dir_.filePath(QStringLiteral("settings")));
        clock_ = std::make_unique<agent_clock::ManualClock>(test_now());
        db = std::make_unique<OfflineDatabase>(dir_.filePath(QStringLiteral("store.db")));
        api = std::make_unique<OdooAPI>(QStringLiteral("http://127.0.0.1:9"),
                                        QStringLiteral("user"), QStringLiteral("secret"));
        api->uid = 7;
        ModernMessageBox::set_test_responder([this](ModernMessageBox& box) {
            boxes.append({box.kind(), box.title_text(), box.message_text()});
            box.done(box_answer);
        });
    }

    void TearDown() override
    {
        ModernMessageBox::set_test_responder({});
        // Cards and rows replaced during the test are deleted here, while the
        // store and the client they refer to still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void set_time(const QDateTime& when) { clock_->set(when); }

    QTemporaryDir dir_;
    std::unique_ptr<agent_clock::ManualClock> clock_;
    std::unique_ptr<OfflineDatabase> db;
    std::unique_ptr<OdooAPI> api;
    QList<BoxSeen> boxes;
    int box_answer = QDialog::Accepted; // how the responder closes boxes: Yes / OK
};

} // namespace views_test
