// A store that cannot be written: the window says so, and refuses an offline
// start that nothing would keep. The full disk is a small tmpfs, the
// read-only store a file of another user; both need root (mounting, and
// dropping the right to override file permissions), and are skipped without.
#include "store/database/offline_database.h"
#include "tests/support/file_override.h"
#include "tests/ui/window/window_fixture.h"
#include "ui/window/notice_bar.h"
#include "ui/window/status_notices.h"

#include <linux/capability.h>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <sys/mount.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

class StoreFailureTest : public WindowFixture {
protected:
    void TearDown() override
    {
        destroy_window();
        if (mounted_) {
            umount(mount_point().toUtf8().constData());
        }
        set_file_override(true);
        WindowFixture::TearDown();
    }
    QString mount_point() const { return temp.filePath(QStringLiteral("disk")); }
    bool mount_small_disk()
    {
        QDir().mkpath(mount_point());
        mounted_ = geteuid() == 0 &&
                   mount("tmpfs", mount_point().toUtf8().constData(), "tmpfs", 0, "size=2m") == 0;
        return mounted_;
    }
    void fill_disk()
    {
        QFile filler(QDir(mount_point()).filePath(QStringLiteral("filler")));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size() && filler.flush()) {
        }
    }
    NoticeBar* write_failure_bar() { return named<NoticeBar>(QStringLiteral("WriteFailureBar")); }
    void expect_refused_start()
    {
        window().start_task_tracking(task(3, QStringLiteral("Write report")));
        EXPECT_FALSE(window().is_tracking());
        NoticeBar* bar = write_failure_bar();
        ASSERT_NE(bar, nullptr);
        EXPECT_FALSE(bar->isHidden());
        EXPECT_TRUE(
            bar->message_label->text().startsWith(StatusNotices::write_failure_message(QString())))
            << bar->message_label->text().toStdString();
    }

    bool mounted_ = false;
};

TEST_F(StoreFailureTest, FullDiskShowsTheBarAndRefusesAnOfflineStart)
{
    if (!mount_small_disk()) {
        GTEST_SKIP() << "mounting a tmpfs needs root";
    }
    make_window(offline_client(), QDir(mount_point()).filePath(QStringLiteral("store.db")));
    fill_disk();
    expect_refused_start();
    EXPECT_TRUE(write_failure_bar()->message_label->text().contains(QStringLiteral("full")))
        << write_failure_bar()->message_label->text().toStdString();
}

TEST_F(StoreFailureTest, ReadOnlyStoreShowsTheBarAndRefusesAnOfflineStart)
{
    const QString path = temp.filePath(QStringLiteral("store.db"));
    {
        OfflineDatabase created(path);
    }
    if (geteuid() != 0 || chown(path.toUtf8().constData(), 65534, 65534) != 0 ||
        !set_file_override(false)) {
        GTEST_SKIP() << "making a file read-only for this process needs root";
    }
    make_window(offline_client(), path);
    expect_refused_start();
    EXPECT_TRUE(write_failure_bar()->message_label->text().contains(QStringLiteral("readonly")))
        << write_failure_bar()->message_label->text().toStdString();
}

} // namespace
