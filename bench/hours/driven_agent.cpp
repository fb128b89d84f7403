#include "bench/hours/driven_agent.h"

#include "bench/clock/screen_text.h"
#include "bench/support/agent_driving.h"

#include <csignal>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <sys/types.h>
#include <X11/Xlib.h>

using agent_driving::login_title;
using agent_driving::main_title;
using agent_driving::run_for;
using agent_driving::visible_window;
using agent_driving::wait_until;
using agent_driving::xdotool;

namespace {

// Where the window's controls lie, from its right edge at 100 %: the header's
// button, and the first task card's ▶ with the distance between two cards.
constexpr int header_x = 66;
constexpr int header_y = 45;
constexpr int play_x = 77;
constexpr int first_play_y = 260;
constexpr int card_pitch = 82;
// The header's foot, and a column of the projects panel clear of its controls.
constexpr int header_bottom = 88;
constexpr int panel_x = 95;

// A window that went away between finding and reading it (the sign-in's main
// window is made again under load) is an error Xlib would end the bench for;
// the read then comes back empty and is tried again.
int ignore_x_error(Display*, XErrorEvent*)
{
    return 0;
}

bool is_stop_red(QRgb pixel)
{
    // The tracking colour is a red (#EF476F); idle is a green (#5DE3A6).
    return qRed(pixel) > 180 && qGreen(pixel) < 120;
}

} // namespace

DrivenAgent::DrivenAgent(QString executable, QString server_url, QString user)
    : executable_(std::move(executable)), server_url_(std::move(server_url)),
      user_(std::move(user)), display_(QSize(1920, 1080))
{
    XSetErrorHandler(ignore_x_error);
    agent_driving::write_agent_settings(home_, server_url_, user_);
}

DrivenAgent::~DrivenAgent()
{
    if (running()) {
        resume();
        quit();
    }
}

QString DrivenAgent::data_folder() const
{
    return home_.filePath(QStringLiteral("AppData/TimeTrackingAgent"));
}

bool DrivenAgent::start()
{
    if (!display_.ok()) {
        error_ = QStringLiteral("no private display");
        return false;
    }
    process_ = std::make_unique<QProcess>();
    process_->setProcessChannelMode(QProcess::MergedChannels);
    process_->setStandardOutputFile(log_path(), QIODevice::Append);
    QProcessEnvironment extra;
    extra.insert(QStringLiteral("TZ"), QStringLiteral("UTC"));
    // Builds with the test seam take a private single-instance name, so
    // several runs go side by side; others need a network namespace each.
    extra.insert(QStringLiteral("AGENT_TEST_INSTANCE_NAME"),
                 QStringLiteral("hours-bench-") + QFileInfo(home_.path()).fileName());
    QString program = executable_;
    QStringList arguments;
    if (drop_override_) {
        // Root without these is refused another user's file as any user is.
        program = QStringLiteral("setpriv");
        arguments =
            QStringList{QStringLiteral("--inh-caps=-dac_override,-fowner"),
                        QStringLiteral("--bounding-set=-dac_override,-fowner"), executable_};
    }
    if (!agent_driving::start_agent(*process_, program, display_.name(), home_, extra, arguments)) {
        error_ = QStringLiteral("the agent did not start");
        return false;
    }
    return sign_in();
}

bool DrivenAgent::sign_in()
{
    QByteArray login;
    if (!wait_until(
            [&] { return !(login = visible_window(display_.name(), login_title)).isEmpty(); },
            30000)) {
        error_ = QStringLiteral("no sign-in window");
        return false;
    }
    run_for(500); // the dialog reads the remembered password
    xdotool(display_.name(),
            {QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::fromLatin1(login),
             QStringLiteral("key"), QStringLiteral("Return")});
    // The main window found is read once its task cards are laid out; one
    // that is gone by then is looked for again.
    const bool shown = wait_until(
        [&] {
            main_ = visible_window(display_.name(), main_title);
            if (main_.isEmpty()) {
                return false;
            }
            run_for(3000);
            width_ = screen_text::grab_window(display_.name(), main_.toULong()).width();
            return width_ > 0;
        },
        60000);
    if (!shown) {
        error_ = QStringLiteral("no main window");
    }
    return shown;
}

void DrivenAgent::quit()
{
    if (!process_) {
        return;
    }
    process_->terminate();
    if (!process_->waitForFinished(15000)) {
        process_->kill();
        process_->waitForFinished(10000);
    }
}

void DrivenAgent::kill_hard()
{
    if (process_) {
        process_->kill();
        process_->waitForFinished(10000);
    }
}

void DrivenAgent::suspend()
{
    if (running()) {
        ::kill(static_cast<pid_t>(process_->processId()), SIGSTOP);
    }
}

void DrivenAgent::resume()
{
    if (running()) {
        ::kill(static_cast<pid_t>(process_->processId()), SIGCONT);
    }
}

bool DrivenAgent::running() const
{
    return process_ && process_->state() == QProcess::Running;
}

void DrivenAgent::click_from_right(int x, int y)
{
    xdotool(display_.name(), {QStringLiteral("mousemove"), QStringLiteral("--window"),
                              QString::fromLatin1(main_), QString::number(width_ - x),
                              QString::number(y), QStringLiteral("click"), QStringLiteral("1")});
}

int DrivenAgent::notice_height()
{
    // The projects panel, left of the cards, starts right under the header,
    // or under the notices shown between the two; its colour is that of its
    // foot, which nothing covers at this column.
    const QImage image = screen_text::grab_window(display_.name(), main_.toULong());
    if (image.isNull() || image.height() < 2 * header_bottom) {
        return 0;
    }
    const QRgb panel = image.pixel(panel_x, image.height() - 5);
    for (int y = header_bottom; y + 20 < image.height(); ++y) {
        bool plain = true;
        for (int below = 0; below < 20 && plain; ++below) {
            plain = image.pixel(panel_x, y + below) == panel;
        }
        if (plain) {
            return y - header_bottom;
        }
    }
    return 0;
}

void DrivenAgent::press_play(int card)
{
    click_from_right(play_x, first_play_y + notice_height() + card * card_pitch);
}

void DrivenAgent::press_header()
{
    click_from_right(header_x, header_y);
}

bool DrivenAgent::tracking()
{
    const QImage image = screen_text::grab_window(display_.name(), main_.toULong());
    if (image.isNull() || image.width() < header_x) {
        return false;
    }
    return is_stop_red(image.pixel(image.width() - header_x - 12, header_y));
}

bool DrivenAgent::wait_tracking(bool wanted, int limit_ms)
{
    return wait_until([&] { return tracking() == wanted; }, limit_ms);
}

QString DrivenAgent::log_text() const
{
    QString text;
    for (const QString& path :
         QStringList{log_path(), data_folder() + QStringLiteral("/time_tracking_agent.log")}) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            text += QString::fromUtf8(file.readAll());
        }
    }
    return text;
}

bool DrivenAgent::save_window(const QString& path)
{
    return screen_text::grab_window(display_.name(), main_.toULong()).save(path);
}

QString DrivenAgent::window_text()
{
    const QImage image = screen_text::grab_window(display_.name(), main_.toULong());
    return image.isNull() ? QString() : screen_text::read_text(image, image.height(), home_.path());
}
