#include "startup/login_worker.h"

#include "server/odoo_api.h"
#include "startup/warm_up.h"
#include "ui/auth/credential_store.h"

#include <algorithm>
#include <exception>
#include <mutex>
#include <QSettings>
#include <vector>

namespace {

std::mutex abandoned_mutex;
std::vector<const LoginWorker*> abandoned_workers;

} // namespace

LoginWorker::LoginWorker(QString server, QString database, QString username, QString password,
                         bool remember, QObject* parent)
    : QThread(parent), server(std::move(server)), database(std::move(database)),
      username(std::move(username)), password(std::move(password)), remember(remember)
{
}

LoginWorker::~LoginWorker()
{
    wait();
    std::lock_guard lock(abandoned_mutex);
    std::erase(abandoned_workers, this);
}

std::unique_ptr<OdooAPI> LoginWorker::take_client()
{
    return std::move(client_);
}

void LoginWorker::abandon()
{
    abandoned_ = true;
    disconnect(this, &LoginWorker::login_finished, nullptr, nullptr);
    setParent(nullptr);
    {
        std::lock_guard lock(abandoned_mutex);
        abandoned_workers.push_back(this);
    }
    connect(this, &QThread::finished, this, &QObject::deleteLater);
    if (isFinished() || !isRunning()) {
        deleteLater(); // finished before the connection above, or never started
    }
}

bool LoginWorker::abandoned_still_running()
{
    std::lock_guard lock(abandoned_mutex);
    return std::any_of(abandoned_workers.begin(), abandoned_workers.end(),
                       [](const LoginWorker* worker) { return worker->isRunning(); });
}

void LoginWorker::run()
{
    try {
        warm_up_components();
        auto client = std::make_unique<OdooAPI>(server, username, password, database);
        if (!client->authenticate()) {
            if (!abandoned_) {
                emit login_finished(false,
                                    QStringLiteral("\u274C Login failed. Check credentials."));
            }
            return;
        }
        if (abandoned_) {
            return;
        }
        remember_sign_in();
        client_ = std::move(client);
        emit login_finished(true, QString());
    } catch (const std::exception& error) {
        if (!abandoned_) {
            emit login_finished(false,
                                QStringLiteral("\u274C Error: ") % QString::fromUtf8(error.what()));
        }
    } catch (...) {
        if (!abandoned_) {
            emit login_finished(false, QStringLiteral("\u274C Error: unknown failure"));
        }
    }
}

void LoginWorker::remember_sign_in() const
{
    {
        QSettings settings(QStringLiteral("QuorvelClone"), QStringLiteral("Auth"));
        settings.setValue(QStringLiteral("odoo_url"), server);
        settings.setValue(QStringLiteral("odoo_db"), database);
        settings.setValue(QStringLiteral("username"), username);
        settings.sync();
    }
    // Handed to the keychain thread at once; its outcome is of no interest.
    const CredentialStore store;
    if (remember) {
        store.write(CredentialStore::password_entry, password);
    } else {
        store.remove(CredentialStore::password_entry);
    }
}
