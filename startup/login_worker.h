#pragma once

#include "server/proxy_choice.h"

#include <atomic>
#include <memory>
#include <optional>
#include <QString>
#include <QThread>

class OdooAPI;

// Signs in on its own thread: warms up the components of the main window,
// builds the one OdooAPI client and authenticates. On success it remembers
// the connection and the user name in the settings (QuorvelClone / Auth) and
// hands the password to the credential store (set when `remember`, deleted
// otherwise). The result arrives as login_finished; the signed-in client is
// then taken with take_client().
//
// When the server cannot be reached, a login that signed in here before with
// "Remember me" signs in offline if the password equals the remembered one:
// the client then acts for the remembered uid and signs in once the server
// answers (see OdooAPI::start_offline).
class LoginWorker final : public QThread {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LoginWorker)

public:
    LoginWorker(QString server, QString database, QString username, QString password, bool remember,
                QObject* parent = nullptr);
    ~LoginWorker() override;

    const QString server;
    const QString database;
    const QString username;
    const QString password;
    const bool remember;

    // The password the credential store holds, for a sign-in without the
    // server. Before start().
    void set_remembered_password(std::optional<QString> remembered);
    // The proxy the client takes; stored with the connection after a
    // sign-in. Before start(); the stored choice unless set.
    void set_proxy(const ProxyChoice& proxy);

    // The signed-in client, once login_finished(true, ...) has arrived.
    std::unique_ptr<OdooAPI> take_client();

    // Drops the result of a sign-in nobody waits for any more: the worker
    // then persists nothing and emits nothing, and deletes itself when its
    // run ends (it may still be blocked in the server call). Call on the
    // thread that owns the worker, then forget the pointer.
    void abandon();
    // True while an abandoned worker is still running.
    static bool abandoned_still_running();

signals:
    // Success, and the message shown to the user on failure (empty on success).
    void login_finished(bool success, const QString& message);

protected:
    void run() override;

private:
    void remember_sign_in(qint64 uid) const;
    // The uid of this login's earlier remembered sign-in on this machine,
    // when the typed password is the remembered one.
    std::optional<qint64> offline_uid() const;
    // A remembered sign-in of this login exists (whatever the password typed).
    bool signed_in_here_before() const;

    std::optional<QString> remembered_password_;
    ProxyChoice proxy_ = ProxyChoice::stored();
    std::atomic<bool> abandoned_{false};
    std::unique_ptr<OdooAPI> client_;
};
