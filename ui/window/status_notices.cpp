#include "ui/window/status_notices.h"

#include "core/clock.h"
#include "store/database/offline_database.h"
#include "store/sync/sync_worker.h"
#include "ui/desktop/credential_store.h"
#include "ui/desktop/credential_write_failures.h"
#include "ui/window/notice_bar.h"

#include <exception>
#include <QBoxLayout>
#include <QLabel>
#include <QSystemTrayIcon>

StatusNotices::StatusNotices(OdooAPI& api, OfflineDatabase& db, QLabel& sync_line,
                             NoticeBar& signed_out_bar, NoticeBar& write_failure_bar,
                             QObject* parent)
    : QObject(parent), api_(api), db_(db), sync_line_(sync_line), signed_out_bar_(signed_out_bar),
      write_failure_bar_(write_failure_bar)
{
    connect(&signed_out_bar_, &NoticeBar::password_entered, this, [this](const QString& password) {
        // Signing in is the sync worker's, at its next pass: never this thread.
        api_.sign_in_again_with(password);
        password_given_ = true;
        signed_out_bar_.show_message(signed_out_message, QStringLiteral("Signing in\u2026"));
    });

    password_not_kept_bar_ =
        new NoticeBar(QStringLiteral("PasswordNotKeptBar"), write_failure_bar_.parentWidget());
    password_not_kept_bar_->set_dismiss_button(true);
    if (QWidget* column = write_failure_bar_.parentWidget()) {
        if (auto* layout = qobject_cast<QBoxLayout*>(column->layout())) {
            layout->insertWidget(layout->indexOf(&write_failure_bar_) + 1, password_not_kept_bar_);
        }
    }
    // The sign-in's write may have failed before this window was built.
    CredentialWriteFailures::get().watch(this, [this](const QString& entry) {
        if (entry == CredentialStore::password_entry) {
            show_password_not_kept();
        }
    });
}

void StatusNotices::watch(SyncWorker& worker)
{
    connect(&worker, &SyncWorker::delivery_started, this, &StatusNotices::on_delivery_started,
            Qt::QueuedConnection);
    connect(&worker, &SyncWorker::pass_finished, this, &StatusNotices::on_pass_finished,
            Qt::QueuedConnection);
    // A fresh screenshot sent between passes leaves the waiting count.
    connect(&worker, &SyncWorker::fresh_screenshots_sent, this, &StatusNotices::refresh,
            Qt::QueuedConnection);
}

std::optional<PendingCounts> StatusNotices::read_counts() const
{
    try {
        return db_.pending_counts(api_.uid);
    } catch (const std::exception&) {
        return std::nullopt; // unreadable counts show as none; a failed write has its own bar
    }
}

void StatusNotices::on_delivery_started()
{
    const std::optional<PendingCounts> counts = read_counts();
    sending_ = counts && (counts->entries_waiting > 0 || counts->screenshots_waiting > 0);
    show_counts(counts);
}

void StatusNotices::on_pass_finished()
{
    sending_ = false;
    refresh();
    // The worker's own writes (rows marked delivered) fail the same way.
    if (const std::optional<QString> failure = db_.last_write_failure()) {
        report_write(failure);
    }
}

void StatusNotices::refresh()
{
    show_counts(read_counts());
}

void StatusNotices::show_counts(const std::optional<PendingCounts>& counts)
{
    SyncSnapshot snapshot;
    snapshot.online = api_.is_online.load();
    snapshot.session = api_.session_state();
    snapshot.sending = sending_;
    if (counts) {
        snapshot.entries_waiting = counts->entries_waiting;
        snapshot.screenshots_waiting = counts->screenshots_waiting;
        snapshot.refused = counts->entries_refused + counts->screenshots_refused;
    }
    const bool drained = snapshot.online && snapshot.session == SessionState::SignedIn &&
                         !snapshot.sending && snapshot.entries_waiting == 0 &&
                         snapshot.screenshots_waiting == 0;
    if (drained && !up_to_date_at_) {
        up_to_date_at_ = agent_clock::now();
    } else if (!drained) {
        up_to_date_at_.reset();
    }
    snapshot.up_to_date_at = up_to_date_at_;
    text_ = sync_state_text(snapshot);
    sync_line_.setText(text_);
    // The same tooltip again would still go out to the tray host.
    const QString tip = QStringLiteral("Time Tracking \u2014 ") + text_;
    if (tray_ && tray_->toolTip() != tip) {
        tray_->setToolTip(tip);
    }
    show_session_state(snapshot.session);
}

void StatusNotices::show_session_state(SessionState state)
{
    if (state == SessionState::Expired && password_given_) {
        return; // still waiting for the pass that signs in
    }
    const bool changed = shown_session_ != state;
    shown_session_ = state;
    switch (state) {
    case SessionState::SignedIn:
    case SessionState::Expired:
        password_given_ = false;
        signed_out_bar_.hide();
        return;
    case SessionState::NeedsPassword: {
        const bool refused = password_given_;
        password_given_ = false;
        signed_out_bar_.set_password_prompt(true);
        if (changed || refused) {
            signed_out_bar_.show_message(
                signed_out_message,
                refused ? QStringLiteral("\u274C Login failed. Check credentials.") : QString());
        }
        if (changed) {
            balloon(signed_out_message);
        }
        return;
    }
    case SessionState::WrongUser:
        password_given_ = false;
        signed_out_bar_.set_password_prompt(false);
        if (changed) {
            signed_out_bar_.show_message(wrong_user_message);
            balloon(wrong_user_message);
        }
        return;
    }
}

void StatusNotices::report_write(const std::optional<QString>& failure)
{
    if (!failure) {
        write_failure_bar_.hide();
        refresh();
        return;
    }
    const QString message = write_failure_message(*failure);
    write_failure_bar_.show_message(message);
    const QDateTime now = agent_clock::now();
    if (!last_write_notice_ || last_write_notice_->msecsTo(now) >= write_failure_repeat_ms ||
        last_write_notice_->msecsTo(now) < 0) {
        last_write_notice_ = now;
        balloon(message);
    }
}

void StatusNotices::show_password_not_kept()
{
    password_not_kept_bar_->show_message(password_not_kept_message);
}

void StatusNotices::balloon(const QString& text)
{
    if (tray_) {
        tray_->showMessage(QStringLiteral("Time Tracking"), text, QSystemTrayIcon::Warning, 10000);
    }
}
