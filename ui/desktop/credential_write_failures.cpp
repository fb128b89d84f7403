#include "ui/desktop/credential_write_failures.h"

#include <utility>

CredentialWriteFailures& CredentialWriteFailures::get()
{
    static CredentialWriteFailures* const instance = new CredentialWriteFailures; // never ends
    return *instance;
}

void CredentialWriteFailures::report(const QString& entry)
{
    std::lock_guard lock(mutex_);
    if (watcher_ == nullptr) {
        kept_ << entry;
        return;
    }
    emit write_failed(entry); // queued to the watcher's thread
}

void CredentialWriteFailures::watch(QObject* context, Seen seen)
{
    std::lock_guard lock(mutex_);
    disconnect(connection_);
    watcher_ = context;
    connection_ =
        connect(this, &CredentialWriteFailures::write_failed, context, seen, Qt::QueuedConnection);
    // Destroyed on its own thread: from then on failures are kept again.
    connect(
        context, &QObject::destroyed, this,
        [this](QObject* gone) {
            std::lock_guard lock(mutex_);
            if (watcher_ == gone) {
                watcher_ = nullptr;
            }
        },
        Qt::DirectConnection);
    for (const QString& entry : std::exchange(kept_, {})) {
        QMetaObject::invokeMethod(
            context, [seen, entry] { seen(entry); }, Qt::QueuedConnection);
    }
}
