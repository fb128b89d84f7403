#pragma once

// Internal to FakeOdooServer: the HTTP side and the state it guards.

#include "tools/fake_odoo/fake_odoo_data.h"
#include "tools/fake_odoo/fake_odoo_server.h"

#include <condition_variable>
#include <httplib.h>
#include <mutex>
#include <thread>

struct FakeOdooServer::Impl {
    httplib::Server http;
    std::thread thread;
    QString host;
    int port = -1;

    mutable std::mutex state_mutex;
    FakeOdooData data;

    // Ends injected delays early when the server stops.
    std::mutex stop_mutex;
    std::condition_variable stop_wake;
    bool stopping = false;
    bool held_released = false; // under stop_mutex

    mutable std::mutex log_mutex;
    QList<FakeRequest> log;
    QList<QPair<QString, FakeFault>> faults;

    FakeRequest record(const httplib::Request& req);
    std::optional<FakeFault> take_fault(const QString& path);
    void handle(const httplib::Request& req, httplib::Response& res);
    // The Stream fault's answer, made while it is sent.
    void stream_body(httplib::Response& res, const FakeFault& fault);
    // Sends the body `res` holds one byte every `ms_per_byte`.
    void drip_body(httplib::Response& res, int ms_per_byte);
    bool is_stopping();
    void serve(const FakeRequest& request, const httplib::Request& req, httplib::Response& res);
    // Ends the TCP connection of `req` before any byte of its answer: with a
    // FIN, or with a RST when `reset`.
    void sever_connection(const httplib::Request& req, bool reset);
    void handle_post(const FakeRequest& request, const httplib::Request& req,
                     httplib::Response& res);
};
