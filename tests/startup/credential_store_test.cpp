#include "tests/startup/sign_in_fixture.h"
#include "ui/desktop/credential_store.h"

#include <QCoreApplication>
#include <QThread>
#include <thread>

namespace {

using CredentialStoreTest = SignInFixture;

TEST_F(CredentialStoreTest, WritesReadsAndDeletesEntries)
{
    const QString entry = CredentialStore::password_entry;
    EXPECT_EQ(keychain_read(entry), std::nullopt);
    ASSERT_TRUE(keychain_write(entry, secret));
    EXPECT_EQ(keychain_read(entry), secret);
    ASSERT_TRUE(keychain_write(entry, QStringLiteral("second")));
    EXPECT_EQ(keychain_read(entry), QStringLiteral("second"));
    ASSERT_TRUE(keychain_remove(entry));
    EXPECT_EQ(keychain_read(entry), std::nullopt);
    // Deleting what is not there is no failure.
    EXPECT_TRUE(keychain_remove(entry));
}

TEST_F(CredentialStoreTest, EntriesAndServicesAreSeparate)
{
    ASSERT_TRUE(keychain_write(CredentialStore::password_entry, secret));
    EXPECT_EQ(keychain_read(CredentialStore::database_entry), std::nullopt);

    QObject context;
    std::optional<std::optional<QString>> other;
    CredentialStore(QStringLiteral("time_tracking_other"))
        .read(CredentialStore::password_entry, &context,
              [&](const std::optional<QString>& value) { other = value; });
    ASSERT_TRUE(wait_until([&] { return other.has_value(); }));
    EXPECT_EQ(*other, std::nullopt);
}

// Results come back on the caller's thread, also for jobs handed over by a
// thread that has ended since (the keychain thread outlives it).
TEST_F(CredentialStoreTest, JobsFromShortLivedThreadsFinish)
{
    std::thread([] { CredentialStore().write(CredentialStore::password_entry, secret); }).join();
    ASSERT_TRUE(CredentialStore::wait_until_idle(std::chrono::seconds(10)));

    QObject context;
    QThread* called_on = nullptr;
    std::optional<QString> read;
    bool finished = false;
    std::thread([&] {
        CredentialStore().read(CredentialStore::password_entry, &context,
                               [&](const std::optional<QString>& value) {
                                   called_on = QThread::currentThread();
                                   read = value;
                                   finished = true;
                               });
    }).join();
    ASSERT_TRUE(wait_until([&] { return finished; }));
    EXPECT_EQ(called_on, QCoreApplication::instance()->thread());
    EXPECT_EQ(read, secret);
}

TEST_F(CredentialStoreTest, NoCallbackAfterItsContextIsGone)
{
    bool called = false;
    {
        QObject context;
        CredentialStore().read(CredentialStore::password_entry, &context,
                               [&](const std::optional<QString>&) { called = true; });
    }
    ASSERT_TRUE(CredentialStore::wait_until_idle(std::chrono::seconds(10)));
    QCoreApplication::processEvents();
    EXPECT_FALSE(called);
}

// Without any session bus the store is simply unavailable: every job ends at
// once as a failure.
TEST(CredentialStoreWithoutSecretService, ReportsFailureAndDoesNotHang)
{
    if (!in_child_without_secret_service()) {
        run_self_without_secret_service(QStringLiteral("CredentialStoreWithoutSecretService.*"),
                                        60000);
        return;
    }
    EXPECT_FALSE(keychain_write(CredentialStore::password_entry, QStringLiteral("x")));
    EXPECT_EQ(keychain_read(CredentialStore::password_entry), std::nullopt);
    EXPECT_FALSE(keychain_remove(CredentialStore::password_entry));
    EXPECT_TRUE(CredentialStore::wait_until_idle(std::chrono::seconds(10)));
}

} // namespace
