#include "ui/tracking/console.h"

#include <cstdio>

void console_line(const QString& line)
{
    const QByteArray text = line.toUtf8();
    std::fwrite(text.constData(), 1, static_cast<std::size_t>(text.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}
