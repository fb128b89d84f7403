#pragma once

#include "server/odoo_api.h"
#include "tools/fake_odoo/fake_odoo_server.h"

#include <gtest/gtest.h>
#include <memory>
#include <QLoggingCategory>
#include <QMutex>
#include <QStringList>

// Captures the agent_api log lines written while it lives.
class ApiLogCapture final {
public:
    ApiLogCapture();
    ~ApiLogCapture();
    ApiLogCapture(const ApiLogCapture&) = delete;
    ApiLogCapture& operator=(const ApiLogCapture&) = delete;

    // "LEVEL message" lines, LEVEL one of DEBUG, INFO, WARNING, ERROR.
    QStringList lines() const;
    QStringList lines_starting(const QString& prefix) const;

private:
    QtMessageHandler previous_;
};

// A fake server with one user ("demo"/"secret") and a client for it.
class ServerTest : public ::testing::Test {
protected:
    ServerTest();

    // A client of the fake server, not signed in.
    std::unique_ptr<OdooAPI> make_client(const QString& password = QStringLiteral("secret"));
    // A client that has signed in; the request log is cleared afterwards.
    std::unique_ptr<OdooAPI> signed_in_client();

    FakeOdooServer server;
    qint64 user_id = 0;
};
