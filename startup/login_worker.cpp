#include "startup/login_worker.h"

#include "core/settings_keys.h"
#include "server/odoo_api.h"
#include "startup/sign_in_messages.h"
#include "startup/warm_up.h"
#include "store/private_files.h"
#include "ui/desktop/credential_store.h"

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

void LoginWorker::set_remembered_password(std::optional<QString> remembered)
{
    remembered_password_ = std::move(remembered);
}

void LoginWorker::set_proxy(const ProxyChoice& proxy)
{
    proxy_ = proxy;
}

void LoginWorker::run()
{
    try {
        warm_up_components();
        auto client = std::make_unique<OdooAPI>(server, username, password, database, proxy_);
        const SignInResult result = client->sign_in();
        if (!result.ok()) {
            qCWarning(agent_api).noquote() << QStringLiteral("Sign-in failed: ") + result.detail;
        }
        if (!result.ok() && result.failure == SignInFailure::Unreachable) {
            if (const std::optional<qint64> known_uid = offline_uid()) {
                if (abandoned_) {
                    return;
                }
                qCInfo(agent_api).noquote()
                    << QStringLiteral("Signed in offline; the session follows when the server "
                                      "answers");
                client->start_offline(*known_uid);
                client_ = std::move(client);
                emit login_finished(true, QString());
                return;
            }
        }
        if (!result.ok()) {
            // Offline, a wrong password is refused as the server would refuse it.
            const SignInFailure shown =
                result.failure == SignInFailure::Unreachable && signed_in_here_before()
                    ? SignInFailure::WrongCredentials
                    : result.failure;
            if (!abandoned_) {
                emit login_finished(false, sign_in_failure_message(shown, database, result.detail));
            }
            return;
        }
        if (abandoned_) {
            return;
        }
        client->allow_sign_in_again(remember);
        remember_sign_in(*client->uid);
        client_ = std::move(client);
        emit login_finished(true, QString());
    } catch (const std::exception& error) {
        if (!abandoned_) {
            emit login_finished(false, tr("\u274C Error: %1").arg(QString::fromUtf8(error.what())));
        }
    } catch (...) {
        if (!abandoned_) {
            emit login_finished(false, tr("\u274C Error: unknown failure"));
        }
    }
}

bool LoginWorker::signed_in_here_before() const
{
    const QSettings settings(settings_keys::organisation, settings_keys::auth::group);
    bool valid_uid = false;
    const qint64 uid = settings.value(settings_keys::auth::uid).toLongLong(&valid_uid);
    return remembered_password_ && !remembered_password_->isEmpty() && valid_uid && uid > 0 &&
           settings.value(settings_keys::auth::odoo_url).toString() == server &&
           settings.value(settings_keys::auth::odoo_db).toString() == database &&
           settings.value(settings_keys::auth::username).toString() == username;
}

std::optional<qint64> LoginWorker::offline_uid() const
{
    if (!signed_in_here_before() || *remembered_password_ != password) {
        return std::nullopt;
    }
    const QSettings settings(settings_keys::organisation, settings_keys::auth::group);
    return settings.value(settings_keys::auth::uid).toLongLong();
}

void LoginWorker::remember_sign_in(qint64 uid) const
{
    proxy_.store(); // the route that reached the server, kept with its connection
    {
        QSettings settings(settings_keys::organisation, settings_keys::auth::group);
        settings.setValue(settings_keys::auth::odoo_url, server);
        settings.setValue(settings_keys::auth::odoo_db, database);
        settings.setValue(settings_keys::auth::username, username);
        // For a later sign-in while the server is away.
        settings.setValue(settings_keys::auth::uid, uid);
        settings.sync();
    }
    keep_settings_private(settings_keys::organisation);
    // Handed to the keychain thread at once; its outcome is of no interest.
    const CredentialStore store;
    if (remember) {
        store.write(CredentialStore::password_entry, password);
    } else {
        store.remove(CredentialStore::password_entry);
    }
}
