#include "process_stats.h"

#include <QDir>
#include <QFile>
#include <unistd.h>

namespace {

QByteArray read_all(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The number after "key:" in a /proc "key: value kB" listing.
double field_kb(const QByteArray& text, const QByteArray& key)
{
    for (const QByteArray& line : text.split('\n')) {
        if (line.startsWith(key)) {
            return line.mid(key.size()).trimmed().split(' ').first().toDouble();
        }
    }
    return 0;
}

// utime + stime of a stat line, in seconds.
double stat_cpu_seconds(const QByteArray& stat)
{
    static const double ticks = static_cast<double>(sysconf(_SC_CLK_TCK));
    // Fields after the parenthesised name: utime and stime are the 12th and 13th.
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    return fields.size() > 12 ? (fields[11].toDouble() + fields[12].toDouble()) / ticks : 0;
}

} // namespace

long ProcessStats::switches() const
{
    long total = 0;
    for (const ThreadStats& t : thread_list) {
        total += t.switches;
    }
    return total;
}

const ThreadStats* ProcessStats::thread(const QString& name) const
{
    for (const ThreadStats& t : thread_list) {
        if (t.name == name) {
            return &t;
        }
    }
    return nullptr;
}

const ThreadStats* ProcessStats::thread(int tid) const
{
    for (const ThreadStats& t : thread_list) {
        if (t.tid == tid) {
            return &t;
        }
    }
    return nullptr;
}

ProcessStats read_process_stats(int pid)
{
    ProcessStats stats;
    const QString base =
        pid > 0 ? QStringLiteral("/proc/%1").arg(pid) : QStringLiteral("/proc/self");
    const QByteArray status = read_all(base + QStringLiteral("/status"));
    if (status.isEmpty()) {
        return stats;
    }
    stats.ok = true;
    stats.rss_mb = field_kb(status, "VmRSS:") / 1024.0;
    stats.rss_anon_mb = field_kb(status, "RssAnon:") / 1024.0;
    stats.rss_file_mb = field_kb(status, "RssFile:") / 1024.0;
    stats.rss_shmem_mb = field_kb(status, "RssShmem:") / 1024.0;
    stats.hwm_mb = field_kb(status, "VmHWM:") / 1024.0;
    stats.threads = static_cast<int>(field_kb(status, "Threads:"));
    const QByteArray rollup = read_all(base + QStringLiteral("/smaps_rollup"));
    stats.owner_fields = !rollup.isEmpty() && QDir(base + QStringLiteral("/fd")).isReadable();
    stats.pss_mb = field_kb(rollup, "Pss:") / 1024.0;
    stats.private_dirty_mb = field_kb(rollup, "Private_Dirty:") / 1024.0;
    stats.uss_mb = stats.private_dirty_mb + field_kb(rollup, "Private_Clean:") / 1024.0;
    stats.cpu_seconds = stat_cpu_seconds(read_all(base + QStringLiteral("/stat")));
    stats.fds =
        static_cast<int>(QDir(base + QStringLiteral("/fd"))
                             .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System)
                             .size());
    for (const QString& task :
         QDir(base + QStringLiteral("/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString dir = base + QStringLiteral("/task/") + task;
        const QByteArray task_status = read_all(dir + QStringLiteral("/status"));
        ThreadStats t;
        t.tid = task.toInt();
        t.name = QString::fromUtf8(read_all(dir + QStringLiteral("/comm")).trimmed());
        t.cpu_seconds = stat_cpu_seconds(read_all(dir + QStringLiteral("/stat")));
        t.switches = static_cast<long>(field_kb(task_status, "voluntary_ctxt_switches:") +
                                       field_kb(task_status, "nonvoluntary_ctxt_switches:"));
        stats.thread_list.append(t);
    }
    return stats;
}
