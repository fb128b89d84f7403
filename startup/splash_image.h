#pragma once

#include <QImage>

// The start-up splash: a dark card with the logo (disc, arc, play mark), the
// title, the subtitle, a half-full bar and the footer, on a 540 x 360
// premultiplied ARGB canvas whose corners stay transparent. Drawn at run
// time; it does not use icon.png.
QImage draw_splash_image();
