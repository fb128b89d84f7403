// Links placed where the agent keeps its files: the store, its WAL, shared
// memory and journal, the folder they are in, the log and the settings are
// never used through them, their targets keep their bytes and their rights,
// and the refusal names the link.
#include "core/settings_keys.h"
#include "store/database/offline_database.h"
#include "store/log_setup.h"
#include "store/private_files.h"

#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Another file of the user's, readable by others, that a link points to.
struct Target {
    QString path;
    QByteArray bytes;
    QFile::Permissions permissions;
};

Target make_target(const QDir& dir)
{
    Target target{dir.filePath(QStringLiteral("notes.txt")), "my own notes\n",
                  QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser |
                      QFile::ReadGroup | QFile::ReadOther};
    QFile file(target.path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(target.bytes);
    file.close();
    QFile::setPermissions(target.path, target.permissions);
    return target;
}

void expect_untouched(const Target& target)
{
    QFile file(target.path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), target.bytes) << "written through the link";
    EXPECT_EQ(QFile::permissions(target.path), target.permissions) << "rights changed through it";
}

// Where a link is placed: `link` is made to point at the target file or (for
// a folder) at the target's folder; `use` is what the agent does with the
// path; the answer is the refusal it gave (empty: none).
struct LinkCase {
    const char* name;
    std::function<QString(const QDir& home, const Target& target)> place_link;
    std::function<QString(const QDir& home)> use;
};

void PrintTo(const LinkCase& c, std::ostream* os)
{
    *os << c.name;
}

QString link(const QString& target, const QString& at)
{
    EXPECT_TRUE(QFile::link(target, at)) << at.toStdString();
    return at;
}

QString open_store(const QDir& home)
{
    try {
        OfflineDatabase db(home.filePath(QStringLiteral("data/store.db")));
    } catch (const StoreError& error) {
        return QString::fromUtf8(error.what());
    }
    return QString();
}

QString keep_settings(const QDir& home)
{
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       home.filePath(QStringLiteral("config")));
    QSettings(settings_keys::organisation, settings_keys::auth::group).sync();
    return keep_settings_private(settings_keys::organisation);
}

QString settings_folder(const QDir& home)
{
    return home.filePath(QStringLiteral("config/") + settings_keys::organisation);
}

class LinkedFile : public ::testing::TestWithParam<LinkCase> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home_dir.isValid() && other_dir.isValid());
        home = QDir(home_dir.path());
        ASSERT_TRUE(home.mkpath(QStringLiteral("data")));
        ASSERT_TRUE(home.mkpath(QStringLiteral("config")));
    }
    QTemporaryDir home_dir;
    QTemporaryDir other_dir; // the user's other files
    QDir home;
};

} // namespace

TEST_P(LinkedFile, IsRefusedByNameAndItsTargetIsLeftAlone)
{
    const LinkCase c = GetParam();
    const Target target = make_target(QDir(other_dir.path()));
    const QString placed = c.place_link(home, target);

    const QString refused = c.use(home);

    EXPECT_TRUE(refused.contains(placed)) << refused.toStdString();
    expect_untouched(target);
    EXPECT_EQ(QDir(other_dir.path()).entryList(QDir::Files),
              QStringList{QStringLiteral("notes.txt")})
        << "nothing was made beside the target";
}

INSTANTIATE_TEST_SUITE_P(
    Places, LinkedFile,
    ::testing::Values(
        LinkCase{"store",
                 [](const QDir& home, const Target& target) {
                     return link(target.path, home.filePath(QStringLiteral("data/store.db")));
                 },
                 open_store},
        LinkCase{"store_to_a_missing_file",
                 [](const QDir& home, const Target& target) {
                     return link(target.path + QStringLiteral(".db"),
                                 home.filePath(QStringLiteral("data/store.db")));
                 },
                 open_store},
        LinkCase{"store_wal",
                 [](const QDir& home, const Target& target) {
                     return link(target.path, home.filePath(QStringLiteral("data/store.db-wal")));
                 },
                 open_store},
        LinkCase{"store_shared_memory",
                 [](const QDir& home, const Target& target) {
                     return link(target.path, home.filePath(QStringLiteral("data/store.db-shm")));
                 },
                 open_store},
        LinkCase{"store_journal",
                 [](const QDir& home, const Target& target) {
                     return link(target.path,
                                 home.filePath(QStringLiteral("data/store.db-journal")));
                 },
                 open_store},
        LinkCase{"data_folder",
                 [](const QDir& home, const Target& target) {
                     QDir(home.path()).rmdir(QStringLiteral("data"));
                     return link(QFileInfo(target.path).absolutePath(),
                                 home.filePath(QStringLiteral("data")));
                 },
                 open_store},
        LinkCase{"settings_file",
                 [](const QDir& home, const Target& target) {
                     QDir().mkpath(settings_folder(home));
                     return link(target.path, settings_folder(home) + QStringLiteral("/Auth.conf"));
                 },
                 keep_settings},
        LinkCase{"settings_folder",
                 [](const QDir& home, const Target& target) {
                     return link(QFileInfo(target.path).absolutePath(), settings_folder(home));
                 },
                 keep_settings}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LinkedLog, IsNotWrittenThroughAndSaysSoOnStandardError)
{
    QTemporaryDir home;
    QTemporaryDir other;
    ASSERT_TRUE(home.isValid() && other.isValid());
    for (const bool folder : {false, true}) {
        SCOPED_TRACE(folder ? "linked folder" : "linked file");
        const Target target = make_target(QDir(other.path()));
        const QString placed = folder ? home.filePath(QStringLiteral("logs"))
                                      : home.filePath(QStringLiteral("time_tracking_agent.log"));
        ASSERT_TRUE(QFile::link(folder ? other.path() : target.path, placed));
        const QString log_path = folder ? placed + QStringLiteral("/notes.txt") : placed;

        // Standard error into a file for the length of the call.
        const QString err_path = home.filePath(QStringLiteral("stderr.txt"));
        std::fflush(stderr);
        const int saved = ::dup(STDERR_FILENO);
        ASSERT_NE(std::freopen(QFile::encodeName(err_path).constData(), "w", stderr), nullptr);
        install_agent_log_handler(log_path);
        qCInfo(agent_offline).noquote() << "Server said: hello";
        qInstallMessageHandler(nullptr);
        std::fflush(stderr);
        ::dup2(saved, STDERR_FILENO);
        ::close(saved);

        expect_untouched(target);
        QFile err(err_path);
        ASSERT_TRUE(err.open(QIODevice::ReadOnly));
        const QString said = QString::fromLocal8Bit(err.readAll());
        EXPECT_TRUE(said.contains(placed)) << said.toStdString();
        EXPECT_TRUE(said.contains(QStringLiteral("Server said: hello"))) << said.toStdString();
        QFile::remove(placed);
        QFile::remove(target.path);
    }
}
