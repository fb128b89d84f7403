// Writes rows into a store in a loop until it is killed, printing the id of
// every row whose insert has returned ("e <id>" or "s <id>"), one per line.
#include "store/database/offline_database.h"

#include <cstdio>
#include <exception>
#include <QByteArray>
#include <QJsonObject>
#include <QString>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: store_writer_child <store file>\n");
        return 2;
    }
    try {
        OfflineDatabase db(QString::fromLocal8Bit(argv[1]));
        const QByteArray image(30 * 1024, '\x5a');
        for (qint64 n = 0;; ++n) {
            const qint64 entry = db.add_entry(
                n % 2 ? QStringLiteral("stop") : QStringLiteral("start"),
                QStringLiteral("local_%1").arg(n / 2), QJsonObject{{QStringLiteral("n"), n}}, 7);
            std::printf("e %lld\n", static_cast<long long>(entry));
            std::fflush(stdout);
            if (n % 3 == 0) {
                const qint64 shot = db.add_screenshot(QStringLiteral("local_%1").arg(n / 2), image,
                                                      QJsonObject{{QStringLiteral("n"), n}}, 7);
                std::printf("s %lld\n", static_cast<long long>(shot));
                std::fflush(stdout);
            }
            if (n % 4 == 0) {
                db.mark_entry_synced(entry, n + 1);
            }
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "store_writer_child: %s\n", e.what());
        return 1;
    }
}
