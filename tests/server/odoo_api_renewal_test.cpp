// Re-sign-in when the server ends the session.
#include "tests/server/server_fixture.h"

#include <QThread>
#include <thread>
#include <vector>

namespace {

const QString config_path = QStringLiteral("/api/time-tracking/config");
const QString sign_in_path = QStringLiteral("/web/session/authenticate");

class RenewalTest : public ServerTest {
protected:
    std::unique_ptr<OdooAPI> remembering_client()
    {
        auto client = signed_in_client();
        client->allow_sign_in_again(true);
        return client;
    }
};

// Three threads whose calls fail at the same moment cause one sign-in, and
// each call is answered after being repeated once.
TEST_F(RenewalTest, ConcurrentFailuresSignInOnceAndRepeatTheirCalls)
{
    auto client = remembering_client();
    server.expire_sessions();
    // A slow sign-in keeps the other threads waiting on the one under way.
    server.inject(sign_in_path, FakeFault::delay(300));
    std::vector<std::optional<QJsonObject>> answers(3);
    std::vector<std::thread> threads;
    for (auto& answer : answers) {
        threads.emplace_back([&] { answer = client->get_config(); });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    for (const auto& answer : answers) {
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(answer->value(QStringLiteral("success")), QJsonValue(true));
    }
    EXPECT_EQ(server.requests_to(sign_in_path).size(), 1);
    EXPECT_EQ(server.requests_to(config_path).size(), 6); // each refused once, then answered
    EXPECT_EQ(client->session_state(), SessionState::SignedIn);
    EXPECT_EQ(client->uid, user_id);
}

// Without a remembered password the client asks nobody and sends nothing
// further until the user's password arrives; the next call then signs in.
TEST_F(RenewalTest, WithoutARememberedPasswordTheUserIsAsked)
{
    auto client = signed_in_client();
    server.expire_sessions();
    EXPECT_FALSE(client->get_config());
    EXPECT_EQ(client->session_state(), SessionState::NeedsPassword);
    EXPECT_TRUE(server.requests_to(sign_in_path).isEmpty());
    server.clear_requests();
    EXPECT_FALSE(client->get_config());
    EXPECT_TRUE(server.requests().isEmpty()) << "signed out: nothing is sent";

    client->sign_in_again_with(QStringLiteral("wrong"));
    EXPECT_FALSE(client->renew_session_if_expired());
    EXPECT_EQ(client->session_state(), SessionState::NeedsPassword);
    EXPECT_EQ(client->last_renewal_failure(), SignInFailure::WrongCredentials);

    client->sign_in_again_with(QStringLiteral("secret"));
    EXPECT_EQ(client->session_state(), SessionState::Expired);
    EXPECT_TRUE(client->get_config());
    EXPECT_EQ(client->session_state(), SessionState::SignedIn);
}

// A new session of another uid (the login now is another record) is dropped
// and nothing is sent on it.
TEST_F(RenewalTest, SessionOfAnotherUidIsRefused)
{
    auto client = remembering_client();
    server.recreate_user(QStringLiteral("demo"));
    EXPECT_FALSE(client->get_config());
    EXPECT_EQ(client->session_state(), SessionState::WrongUser);
    EXPECT_EQ(client->uid, user_id);
    server.clear_requests();
    EXPECT_FALSE(client->get_config());
    EXPECT_FALSE(client->renew_session_if_expired());
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_EQ(client->session_state(), SessionState::WrongUser);
}

// The UI thread never waits for a sign-in: its call fails at once, and the
// next thread that renews (the sync worker's pass) signs in.
TEST_F(RenewalTest, TheUiThreadLeavesTheSignInToOthers)
{
    auto client = remembering_client();
    client->keep_sign_in_off_this_thread();
    server.expire_sessions();
    EXPECT_FALSE(client->get_config());
    EXPECT_EQ(client->session_state(), SessionState::Expired);
    EXPECT_TRUE(server.requests_to(sign_in_path).isEmpty());
    server.clear_requests();
    EXPECT_FALSE(client->get_config());
    EXPECT_TRUE(server.requests().isEmpty());

    bool renewed = false;
    std::thread worker([&] { renewed = client->renew_session_if_expired(); });
    worker.join();
    EXPECT_TRUE(renewed);
    EXPECT_TRUE(client->get_config());
    EXPECT_EQ(server.requests_to(sign_in_path).size(), 1);
}

// A client started offline acts for the remembered uid and signs in with the
// first call the server answers; a wrong uid there is refused as well.
TEST_F(RenewalTest, OfflineClientSignsInWhenTheServerAnswers)
{
    for (const bool same_user : {true, false}) {
        SCOPED_TRACE(same_user ? "same uid" : "another uid");
        auto client = make_client();
        client->start_offline(same_user ? user_id : user_id + 100);
        EXPECT_FALSE(client->is_online);
        EXPECT_EQ(client->session_state(), SessionState::Expired);
        ASSERT_TRUE(client->check_connection());
        EXPECT_EQ(client->renew_session_if_expired(), same_user);
        EXPECT_EQ(client->session_state(),
                  same_user ? SessionState::SignedIn : SessionState::WrongUser);
        EXPECT_EQ(client->get_config().has_value(), same_user);
    }
}

} // namespace
