#pragma once

#include <functional>
#include <mutex>
#include <QMetaObject>
#include <QObject>
#include <QString>
#include <QStringList>

// The writes to the credential store that failed, for the window that tells
// the user: a sign-in's write may fail before that window exists, so a
// failure nobody watches yet is kept until someone does. Reported from any
// thread; each failure is handed to one watcher once.
class CredentialWriteFailures final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CredentialWriteFailures)

public:
    using Seen = std::function<void(const QString& entry)>;

    // The process's one record.
    static CredentialWriteFailures& get();

    // The write of `entry` failed (the store has logged why).
    void report(const QString& entry);
    // From now on `seen` runs on `context`'s thread for each failed write,
    // first for those kept so far. A later watcher replaces this one; the
    // watch ends when `context` is destroyed.
    void watch(QObject* context, Seen seen);

signals:
    void write_failed(const QString& entry);

private:
    CredentialWriteFailures() = default;

    std::mutex mutex_;
    QMetaObject::Connection connection_;
    const QObject* watcher_ = nullptr;
    QStringList kept_;
};
