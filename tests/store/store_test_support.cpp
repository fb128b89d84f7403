#include "store_test_support.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

std::mutex capture_mutex;
std::vector<LogCapture::Line> captured;
QtMessageHandler previous_handler = nullptr;

void capture_handler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    std::lock_guard lock(capture_mutex);
    captured.push_back(
        {QString::fromUtf8(context.category ? context.category : ""), type, message});
}

} // namespace

RawDb::RawDb(const QString& path)
{
    if (sqlite3_open(path.toUtf8().constData(), &db_) != SQLITE_OK) {
        ADD_FAILURE() << "cannot open " << path.toStdString();
    }
    sqlite3_busy_timeout(db_, 5000);
}

RawDb::~RawDb()
{
    sqlite3_close(db_);
}

void RawDb::exec(const QString& sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        ADD_FAILURE() << "SQL failed: " << (error ? error : "?") << " in " << sql.toStdString();
        sqlite3_free(error);
    }
}

QList<QVariantList> RawDb::rows(const QString& sql)
{
    QList<QVariantList> result;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << "prepare failed: " << sqlite3_errmsg(db_) << " in " << sql.toStdString();
        return result;
    }
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        QVariantList row;
        for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
            switch (sqlite3_column_type(stmt, c)) {
            case SQLITE_NULL:
                row.append(QVariant());
                break;
            case SQLITE_INTEGER:
                row.append(QVariant::fromValue<qint64>(sqlite3_column_int64(stmt, c)));
                break;
            case SQLITE_FLOAT:
                row.append(sqlite3_column_double(stmt, c));
                break;
            case SQLITE_BLOB:
                row.append(QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt, c)),
                                      sqlite3_column_bytes(stmt, c)));
                break;
            default:
                row.append(
                    QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c))));
            }
        }
        result.append(row);
    }
    sqlite3_finalize(stmt);
    return result;
}

QVariant RawDb::value(const QString& sql)
{
    const QList<QVariantList> all = rows(sql);
    return all.isEmpty() || all.first().isEmpty() ? QVariant() : all.first().first();
}

LogCapture::LogCapture()
{
    std::lock_guard lock(capture_mutex);
    captured.clear();
    previous_handler = qInstallMessageHandler(capture_handler);
}

LogCapture::~LogCapture()
{
    qInstallMessageHandler(previous_handler);
}

std::vector<LogCapture::Line> LogCapture::lines() const
{
    std::lock_guard lock(capture_mutex);
    return captured;
}

QStringList LogCapture::messages(QtMsgType type) const
{
    QStringList out;
    for (const Line& line : lines()) {
        if (line.type == type) {
            out.append(line.message);
        }
    }
    return out;
}

bool LogCapture::contains(QtMsgType type, const QString& message) const
{
    return messages(type).contains(message);
}

StoreFixture::StoreFixture()
{
    path = dir.filePath(QStringLiteral("store.db"));
    clock = std::make_unique<agent_clock::ManualClock>(local(2026, 3, 10, 8, 0));
    db = std::make_unique<OfflineDatabase>(path);
}

QDateTime StoreFixture::local(int year, int month, int day, int hour, int minute, int second,
                              int ms)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second, ms), Qt::LocalTime);
}

void StoreFixture::at(int hour, int minute, int second) const
{
    clock->set(QDateTime(day, QTime(hour, minute, second), Qt::LocalTime));
}
