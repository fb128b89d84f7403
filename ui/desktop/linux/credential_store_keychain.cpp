#include "ui/desktop/credential_store.h"
#include "ui/desktop/credential_write_failures.h"

#include <condition_variable>
#include <mutex>
#include <QCoreApplication>
#include <QLoggingCategory>
#include <QObject>
#include <qt5keychain/keychain.h>
#include <QThread>
#include <utility>

Q_DECLARE_LOGGING_CATEGORY(agent_api)

namespace {

// Carries one job's outcome from the keychain thread to the caller's context.
class JobRelay final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(JobRelay)

public:
    JobRelay() = default;

signals:
    void done(bool ok, const QString& secret);
};

// The one long-lived thread on which every keychain job of the process runs.
class KeychainThread final {
public:
    static KeychainThread& get()
    {
        static KeychainThread* const instance = new KeychainThread; // lives until process exit
        return *instance;
    }

    QThread* thread() const { return thread_; }

    // Runs `job` on the keychain thread; `job` must call job_finished() once.
    void post(std::function<void()> job)
    {
        {
            std::lock_guard lock(mutex_);
            ++pending_;
        }
        QMetaObject::invokeMethod(anchor_, std::move(job), Qt::QueuedConnection);
    }

    void job_finished()
    {
        std::lock_guard lock(mutex_);
        --pending_;
        idle_.notify_all();
    }

    bool wait_until_idle(std::chrono::milliseconds limit)
    {
        std::unique_lock lock(mutex_);
        return idle_.wait_for(lock, limit, [this] { return pending_ == 0; });
    }

private:
    KeychainThread()
    {
        thread_->setObjectName(QStringLiteral("keychain"));
        anchor_->moveToThread(thread_);
        thread_->start();
        // Finish what was handed over (bounded: a job may wait for an unlock
        // prompt forever) and stop the thread before the application goes.
        qAddPostRoutine([] {
            KeychainThread& self = get();
            self.wait_until_idle(std::chrono::seconds(2));
            self.thread_->quit();
            self.thread_->wait(2000);
        });
    }

    QThread* thread_ = new QThread;
    QObject* anchor_ = new QObject;
    std::mutex mutex_;
    std::condition_variable idle_;
    int pending_ = 0;
};

// A relay connected to `done` on the caller's thread, then moved to the
// keychain thread; null when nobody listens.
JobRelay* make_relay(const QObject* context, std::function<void(bool, const QString&)> done)
{
    if (context == nullptr || !done) {
        return nullptr;
    }
    auto* relay = new JobRelay;
    QObject::connect(relay, &JobRelay::done, context, std::move(done));
    relay->moveToThread(KeychainThread::get().thread());
    return relay;
}

// Starts `job` on the keychain thread; `ok_of` judges its outcome.
template <typename OkOf> void run_job(QKeychain::Job* job, JobRelay* relay, OkOf ok_of)
{
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    QObject::connect(job, &QKeychain::Job::finished, job, [relay, ok_of](QKeychain::Job* done) {
        const auto [ok, secret] = ok_of(done);
        if (relay != nullptr) {
            emit relay->done(ok, secret);
            relay->deleteLater();
        }
        KeychainThread::get().job_finished();
    });
    job->start();
}

} // namespace

CredentialStore::CredentialStore(QString service) : service_(std::move(service)) {}

void CredentialStore::read(const QString& entry, const QObject* context, ReadDone done) const
{
    JobRelay* relay = make_relay(context, [done](bool ok, const QString& secret) {
        done(ok ? std::optional<QString>(secret) : std::nullopt);
    });
    KeychainThread::get().post([service = service_, entry, relay] {
        auto* job = new QKeychain::ReadPasswordJob(service);
        job->setKey(entry);
        run_job(job, relay, [](QKeychain::Job* finished) {
            const bool ok = finished->error() == QKeychain::NoError;
            return std::pair{ok, ok ? static_cast<QKeychain::ReadPasswordJob*>(finished)->textData()
                                    : QString()};
        });
    });
}

void CredentialStore::write(const QString& entry, const QString& secret, const QObject* context,
                            WriteDone done) const
{
    JobRelay* relay = make_relay(context, done ? std::function<void(bool, const QString&)>(
                                                     [done](bool ok, const QString&) { done(ok); })
                                               : nullptr);
    KeychainThread::get().post([service = service_, entry, secret, relay] {
        auto* job = new QKeychain::WritePasswordJob(service);
        job->setKey(entry);
        job->setTextData(secret);
        run_job(job, relay, [entry](QKeychain::Job* finished) {
            const bool ok = finished->error() == QKeychain::NoError;
            if (!ok) {
                // No Secret Service on the bus, or a locked or uninitialised keyring.
                qCWarning(agent_api).noquote()
                    << QStringLiteral("The credential store did not keep \"%1\": %2 (error %3)")
                           .arg(entry, finished->errorString())
                           .arg(static_cast<int>(finished->error()));
                CredentialWriteFailures::get().report(entry);
            }
            return std::pair{ok, QString()};
        });
    });
}

void CredentialStore::remove(const QString& entry, const QObject* context, WriteDone done) const
{
    JobRelay* relay = make_relay(context, done ? std::function<void(bool, const QString&)>(
                                                     [done](bool ok, const QString&) { done(ok); })
                                               : nullptr);
    KeychainThread::get().post([service = service_, entry, relay] {
        auto* job = new QKeychain::DeletePasswordJob(service);
        job->setKey(entry);
        run_job(job, relay, [](QKeychain::Job* finished) {
            const QKeychain::Error error = finished->error();
            return std::pair{error == QKeychain::NoError || error == QKeychain::EntryNotFound,
                             QString()};
        });
    });
}

bool CredentialStore::wait_until_idle(std::chrono::milliseconds limit)
{
    return KeychainThread::get().wait_until_idle(limit);
}

#include "credential_store_keychain.moc"
