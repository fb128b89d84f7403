#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <QString>

class QObject;

// The operating system's credential store for one service: on Linux the
// Secret Service through QtKeychain (linux/credential_store_keychain.cpp), on
// Windows the Credential Manager through its own API
// (windows/credential_store_windows.cpp).
//
// On Linux every job runs on one long-lived keychain thread of the process: QtKeychain
// routes its jobs through a queue owned by the thread that started the first
// one, so jobs started on threads that come and go would never finish. The
// calls below only hand the job over and return at once, from any thread; the
// UI thread is never blocked on the store (a locked keyring may wait for an
// unlock prompt indefinitely). Failures are reported as "absent"/false, never
// thrown, and nothing is ever written to an insecure fallback. A write that
// fails is also logged with the store's reason and reported to
// CredentialWriteFailures, whether or not the caller waits for it.
class CredentialStore final {
public:
    static inline const QString default_service = QStringLiteral("time_tracking");
    static inline const QString password_entry = QStringLiteral("password");
    static inline const QString server_url_entry = QStringLiteral("server_url");
    static inline const QString database_entry = QStringLiteral("database");

    explicit CredentialStore(QString service = default_service);

    QString service() const { return service_; }

    using ReadDone = std::function<void(const std::optional<QString>& secret)>;
    using WriteDone = std::function<void(bool ok)>;

    // Reads `entry`; `done` runs on `context`'s thread with the secret, or
    // nullopt when it is missing or the store is unavailable. Nothing runs
    // when `context` is destroyed first.
    void read(const QString& entry, const QObject* context, ReadDone done) const;
    // Sets `entry` to `secret`; `done` (optional) as for read.
    void write(const QString& entry, const QString& secret, const QObject* context = nullptr,
               WriteDone done = {}) const;
    // Deletes `entry`; a missing entry counts as success.
    void remove(const QString& entry, const QObject* context = nullptr, WriteDone done = {}) const;

    // Waits until every job handed over so far has finished, at most `limit`;
    // true when none is left. Used at process exit (bounded) and by tests.
    static bool wait_until_idle(std::chrono::milliseconds limit);

private:
    QString service_;
};
