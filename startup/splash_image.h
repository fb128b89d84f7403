#pragma once

#include <QImage>
#include <QPainterPath>

// The start-up splash: a dark card with the logo (disc, arc, play mark), the
// title, the subtitle, a half-full bar and the footer, on a 540 x 360
// premultiplied ARGB canvas whose corners stay transparent. Drawn at run
// time; it does not use icon.png. `device_pixel_ratio` draws it sharp on
// high-density screens: the image then has that many pixels per unit and
// reports the ratio, so it still shows 540 x 360 units large.
QImage draw_splash_image(qreal device_pixel_ratio = 1.0);

// The card's rounded outline on the canvas (in units): where the splash is
// opaque, for a desktop that cannot show translucent windows.
QPainterPath splash_card_outline();
