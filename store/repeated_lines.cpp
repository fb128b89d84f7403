#include "store/repeated_lines.h"

RepeatedLines::RepeatedLines(std::chrono::minutes window, int max_tracked)
    : window_(window), max_tracked_(max_tracked)
{
}

RepeatedLines::Line RepeatedLines::summary(const Seen& seen) const
{
    Line line = seen.line;
    line.message += QStringLiteral(" \u2026 repeated %1 times in the last %2 minutes")
                        .arg(seen.repeats)
                        .arg(window_.count());
    return line;
}

QList<RepeatedLines::Line> RepeatedLines::admit(const Line& line, Clock::time_point now)
{
    QList<Line> out;
    for (auto it = seen_.begin(); it != seen_.end();) {
        if (now - it->since >= window_) {
            if (it->repeats > 0) {
                out.append(summary(*it));
            }
            it = seen_.erase(it);
        } else {
            ++it;
        }
    }
    if (line.type != QtWarningMsg && line.type != QtCriticalMsg) {
        out.append(line); // progress lines differ anyway; only failures repeat
        return out;
    }
    const QString key =
        line.logger + QChar(0x1F) + QString::number(int(line.type)) + QChar(0x1F) + line.message;
    if (auto found = seen_.find(key); found != seen_.end()) {
        ++found->repeats;
        return out;
    }
    if (seen_.size() >= max_tracked_) {
        // Forget the oldest one, with its count said.
        auto oldest = seen_.begin();
        for (auto it = seen_.begin(); it != seen_.end(); ++it) {
            if (it->since < oldest->since) {
                oldest = it;
            }
        }
        if (oldest->repeats > 0) {
            out.append(summary(*oldest));
        }
        seen_.erase(oldest);
    }
    seen_.insert(key, Seen{line, now, 0});
    out.append(line);
    return out;
}
