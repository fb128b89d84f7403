// The Windows Credential Manager, through its own API: one generic
// credential per entry, named "<service>/<entry>", kept for this user on this
// machine. The calls answer at once (there is no unlock prompt on Windows), so
// each one runs on the caller's thread; only the result is handed back later,
// on the context's thread, as the other systems' stores do.
#include "ui/desktop/credential_store.h"
#include "ui/desktop/credential_write_failures.h"

#include <condition_variable>
#include <mutex>
#include <QLoggingCategory>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <utility>

// clang-format off
#include <windows.h> // before wincred.h, which needs its types
#include <wincred.h>
// clang-format on

Q_DECLARE_LOGGING_CATEGORY(agent_api)

namespace {

// Calls under way on any thread, so that process exit can wait for a write.
class CallsInFlight final {
public:
    static CallsInFlight& get()
    {
        static CallsInFlight instance;
        return instance;
    }
    void begin()
    {
        std::lock_guard lock(mutex_);
        ++count_;
    }
    void end()
    {
        std::lock_guard lock(mutex_);
        --count_;
        idle_.notify_all();
    }
    bool wait_until_idle(std::chrono::milliseconds limit)
    {
        std::unique_lock lock(mutex_);
        return idle_.wait_for(lock, limit, [this] { return count_ == 0; });
    }

private:
    std::mutex mutex_;
    std::condition_variable idle_;
    int count_ = 0;
};

std::wstring target_name(const QString& service, const QString& entry)
{
    return QString(service + QLatin1Char('/') + entry).toStdWString();
}

// Runs `done` on `context`'s thread later; not at all once `context` is gone.
template <typename Done> void hand_back(const QObject* context, Done done)
{
    if (context == nullptr) {
        return;
    }
    QPointer<const QObject> guard(context);
    QMetaObject::invokeMethod(
        const_cast<QObject*>(context),
        [guard, done = std::move(done)] {
            if (guard) {
                done();
            }
        },
        Qt::QueuedConnection);
}

} // namespace

CredentialStore::CredentialStore(QString service) : service_(std::move(service)) {}

void CredentialStore::read(const QString& entry, const QObject* context, ReadDone done) const
{
    CallsInFlight::get().begin();
    std::optional<QString> secret;
    PCREDENTIALW credential = nullptr;
    if (CredReadW(target_name(service_, entry).c_str(), CRED_TYPE_GENERIC, 0, &credential)) {
        secret = QString::fromUtf8(reinterpret_cast<const char*>(credential->CredentialBlob),
                                   static_cast<int>(credential->CredentialBlobSize));
        CredFree(credential);
    }
    CallsInFlight::get().end();
    if (done) {
        hand_back(context, [done, secret] { done(secret); });
    }
}

void CredentialStore::write(const QString& entry, const QString& secret, const QObject* context,
                            WriteDone done) const
{
    CallsInFlight::get().begin();
    std::wstring target = target_name(service_, entry);
    std::wstring user = entry.toStdWString();
    QByteArray blob = secret.toUtf8();
    CREDENTIALW credential{};
    credential.Type = CRED_TYPE_GENERIC;
    credential.TargetName = target.data();
    credential.UserName = user.data();
    credential.CredentialBlob = reinterpret_cast<LPBYTE>(blob.data());
    credential.CredentialBlobSize = static_cast<DWORD>(blob.size());
    credential.Persist = CRED_PERSIST_LOCAL_MACHINE;
    const bool ok = CredWriteW(&credential, 0) != FALSE;
    const DWORD error = ok ? 0 : GetLastError();
    SecureZeroMemory(blob.data(), static_cast<SIZE_T>(blob.size()));
    if (!ok) {
        qCWarning(agent_api).noquote()
            << QStringLiteral("The credential store did not keep \"%1\": Windows error %2")
                   .arg(entry)
                   .arg(static_cast<qulonglong>(error));
        CredentialWriteFailures::get().report(entry);
    }
    CallsInFlight::get().end();
    if (done) {
        hand_back(context, [done, ok] { done(ok); });
    }
}

void CredentialStore::remove(const QString& entry, const QObject* context, WriteDone done) const
{
    CallsInFlight::get().begin();
    const bool ok = CredDeleteW(target_name(service_, entry).c_str(), CRED_TYPE_GENERIC, 0) ||
                    GetLastError() == ERROR_NOT_FOUND;
    CallsInFlight::get().end();
    if (done) {
        hand_back(context, [done, ok] { done(ok); });
    }
}

bool CredentialStore::wait_until_idle(std::chrono::milliseconds limit)
{
    return CallsInFlight::get().wait_until_idle(limit);
}
