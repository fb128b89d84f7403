#pragma once

#include <QImage>
#include <QSize>

// A deterministic picture of a busy desktop: wallpaper gradient, overlapping
// windows with title bars, lines of text, a code editor, a photo-like area
// with fine noise. Format_RGB32, as the screen grab delivers it.
QImage make_desktop_image(QSize size);
