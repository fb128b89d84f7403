#pragma once

#include <chrono>
#include <QHash>
#include <QList>
#include <QString>
#include <QtGlobal>

// Keeps a failure that every sync pass reports from filling the log: a
// warning or error line is written the first time, its repeats within the
// next ten minutes are only counted, and when that time is over one line
// "<message> … repeated N times in the last 10 minutes" sums them up.
class RepeatedLines final {
public:
    using Clock = std::chrono::steady_clock;

    struct Line {
        QString logger;
        QtMsgType type = QtInfoMsg;
        QString message;
    };

    explicit RepeatedLines(std::chrono::minutes window = std::chrono::minutes(10),
                           int max_tracked = 256);

    // The lines to write now for `line` arriving at `now`: summaries of
    // windows that ended, then `line` itself unless it is a repeat.
    QList<Line> admit(const Line& line, Clock::time_point now);

private:
    struct Seen {
        Line line;
        Clock::time_point since;
        int repeats = 0;
    };
    Line summary(const Seen& seen) const;

    std::chrono::minutes window_;
    int max_tracked_;
    QHash<QString, Seen> seen_;
};
