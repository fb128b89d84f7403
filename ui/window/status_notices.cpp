#include "ui/window/status_notices.h"

#include "core/clock.h"
#include "store/database/offline_database.h"
#include "store/sync/sync_worker.h"
#include "ui/desktop/credential_store.h"
#include "ui/desktop/credential_write_failures.h"
#include "ui/window/notice_bar.h"

#include <exception>
#include <QBoxLayout>
#include <QDir>
#include <QFileInfo>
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
        typed_password_ = password;
        signed_out_bar_.show_message(shown_text(signed_out_message), tr("Signing in\u2026"));
    });

    password_not_kept_bar_ =
        new NoticeBar(QStringLiteral("PasswordNotKeptBar"), write_failure_bar_.parentWidget());
    password_not_kept_bar_->set_dismiss_button(true);
    if (QWidget* column = write_failure_bar_.parentWidget()) {
        if (auto* layout = qobject_cast<QBoxLayout*>(column->layout())) {
            layout->insertWidget(layout->indexOf(&write_failure_bar_) + 1, password_not_kept_bar_);
        }
    }
    idle_unavailable_bar_ =
        new NoticeBar(QStringLiteral("IdleUnavailableBar"), write_failure_bar_.parentWidget());
    idle_unavailable_bar_->set_dismiss_button(true);
    if (QWidget* column = write_failure_bar_.parentWidget()) {
        if (auto* layout = qobject_cast<QBoxLayout*>(column->layout())) {
            layout->insertWidget(layout->indexOf(password_not_kept_bar_) + 1,
                                 idle_unavailable_bar_);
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
    connect(
        &worker, &SyncWorker::offline_times_not_kept, this,
        [this](qint64 moved_seconds) {
            offline_seconds_moved_ = moved_seconds;
            refresh();
        },
        Qt::QueuedConnection);
}

QString StatusNotices::offline_times_note() const
{
    return offline_seconds_moved_ ? OfflineTimeLedger::note(*offline_seconds_moved_) : QString();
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
    // The worker's own writes (rows marked delivered) fail and succeed the
    // same way: the store's last write decides.
    const std::optional<QString> failure = db_.last_write_failure();
    if (failure || store_failing_) {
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
    snapshot.store_failing = store_failing_;
    snapshot.offline_seconds_moved = offline_seconds_moved_;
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
    emit sync_text_changed(text_);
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
        if (password_given_) {
            remember_typed_password();
        }
        typed_password_.clear();
        password_given_ = false;
        signed_out_bar_.hide();
        return;
    case SessionState::Expired:
        typed_password_.clear();
        password_given_ = false;
        signed_out_bar_.hide();
        return;
    case SessionState::NeedsPassword: {
        const bool refused = password_given_;
        password_given_ = false;
        typed_password_.clear();
        signed_out_bar_.set_password_prompt(true);
        if (changed || refused) {
            signed_out_bar_.show_message(shown_text(signed_out_message),
                                         refused ? tr("\u274C Login failed. Check credentials.")
                                                 : QString());
        }
        if (changed) {
            balloon(shown_text(signed_out_message));
        }
        return;
    }
    case SessionState::WrongUser:
        password_given_ = false;
        typed_password_.clear();
        signed_out_bar_.set_password_prompt(false);
        if (changed) {
            signed_out_bar_.show_message(shown_text(wrong_user_message));
            balloon(shown_text(wrong_user_message));
        }
        return;
    }
}

void StatusNotices::report_write(const std::optional<QString>& failure)
{
    const bool was_failing = store_failing_;
    store_failing_ = failure.has_value();
    if (!failure) {
        write_failure_bar_.hide();
        refresh();
        return;
    }
    const QString message =
        tr("%1. %2").arg(write_failure_message(*failure), write_failure_next_step(store_folder()));
    write_failure_bar_.show_message(message);
    if (!was_failing) {
        refresh(); // the line no longer says "Up to date"
    }
    const QDateTime now = agent_clock::now();
    if (!last_write_notice_ || last_write_notice_->msecsTo(now) >= write_failure_repeat_ms ||
        last_write_notice_->msecsTo(now) < 0) {
        last_write_notice_ = now;
        balloon(message);
    }
}

QString StatusNotices::store_folder() const
{
    return QDir::toNativeSeparators(QFileInfo(db_.path()).absolutePath());
}

void StatusNotices::remember_typed_password()
{
    // "Remember me" was on when a password is kept: the next start must find
    // the one the server accepts now, not the one it turned down.
    const QString accepted = typed_password_;
    CredentialStore().read(
        CredentialStore::password_entry, this, [accepted](const std::optional<QString>& kept) {
            if (kept && *kept != accepted) {
                CredentialStore().write(CredentialStore::password_entry, accepted);
            }
        });
}

void StatusNotices::show_idle_unavailable()
{
    idle_unavailable_bar_->show_message(shown_text(idle_unavailable_message));
}

void StatusNotices::show_password_not_kept()
{
    password_not_kept_bar_->show_message(shown_text(password_not_kept_message));
}

void StatusNotices::balloon(const QString& text)
{
    if (tray_) {
        tray_->showMessage(tr("Time Tracking"), text, QSystemTrayIcon::Warning, 10000);
    }
}
