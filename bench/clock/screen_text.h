#pragma once

#include <QImage>
#include <QString>

// Reading the agent's window from outside: its pixels off the X server and
// the text tesseract finds in its header.
namespace screen_text {

// The window `window` on `display_name` as an image; null when it cannot be read.
QImage grab_window(const QString& display_name, unsigned long window);
// The text tesseract reads in the top `height` pixels of `image`; `folder`
// takes the picture it reads.
QString read_text(const QImage& image, int height, const QString& folder);
// "Worked Today: Hh Mm" as read off `text`, the letters tesseract takes for
// digits put right; "? (text)" when it is not there.
QString worked_today(const QString& text);

} // namespace screen_text
