#pragma once

#include <QList>
#include <QString>

// What /proc tells about one process at one moment, as the footprint benches
// read it from outside (a process may also read itself: pid 0).
struct ThreadStats {
    int tid = 0;
    QString name;           // comm: Qt gives QThreads their object name
    double cpu_seconds = 0; // user + system
    long switches = 0;      // voluntary + involuntary context switches: its wake-ups
};

struct ProcessStats {
    bool ok = false;
    // The files only the owner may read (smaps_rollup, fd) were readable. The
    // agent makes itself not dumpable, which gives them to root: reading them
    // from outside needs root (or CAP_SYS_PTRACE).
    bool owner_fields = false;
    double cpu_seconds = 0; // whole process, user + system
    double rss_mb = 0;
    double rss_anon_mb = 0;  // heap, stacks, anonymous mappings
    double rss_file_mb = 0;  // mapped files: libraries, fonts
    double rss_shmem_mb = 0; // shared memory (the screen grab's segment)
    double hwm_mb = 0;       // resident high-water mark
    double pss_mb = 0;
    double private_dirty_mb = 0;
    // Unique set size: pages no other process maps (Private_Clean + Private_Dirty).
    double uss_mb = 0;
    int threads = 0;
    int fds = 0;
    QList<ThreadStats> thread_list;

    long switches() const;
    // The first thread named `name`; null when there is none.
    const ThreadStats* thread(const QString& name) const;
    const ThreadStats* thread(int tid) const;
};

// Reads /proc/<pid> (pid 0: this process).
ProcessStats read_process_stats(int pid);
