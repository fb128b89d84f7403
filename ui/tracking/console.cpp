#include "ui/tracking/console.h"

#include "platform/console_line.h"

void console_line(const QString& line)
{
    print_console_line(line.toStdString());
}
