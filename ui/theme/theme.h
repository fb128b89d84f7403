#pragma once

#include <QLatin1String>

// The one palette and typography of the agent's user interface. Every view
// takes its colours from these tokens (or from white and the translucent forms
// below), so a colour change happens in one place.
namespace theme {

// A Latin-1 literal as a constant expression. QLatin1String's constructor from
// a bare pointer measures it with strlen, which only GCC evaluates at compile
// time; clang and MSVC need the length given.
template <int N> constexpr QLatin1String latin1(const char (&text)[N])
{
    return QLatin1String(text, N - 1);
}

// Palette tokens, as #RRGGBB.
inline constexpr QLatin1String brand = latin1("#163945");        // sidebar, header, primary fill
inline constexpr QLatin1String brand_edge = latin1("#102B34");   // sidebar's right border
inline constexpr QLatin1String brand_light = latin1("#2D5E6E");  // end of every teal gradient
inline constexpr QLatin1String accent = latin1("#5DE3A6");       // profile button, idle play, focus
inline constexpr QLatin1String accent_edge = latin1("#45CD90");  // profile button border
inline constexpr QLatin1String accent_hover = latin1("#73ECAE"); // profile button under the mouse
inline constexpr QLatin1String accent_pressed = latin1("#48D696"); // primary button pressed
inline constexpr QLatin1String stop_red = latin1("#EF476F");     // play/stop button while tracking
inline constexpr QLatin1String text_primary = latin1("#172B4D"); // default text, tooltip background
inline constexpr QLatin1String text_muted = latin1("#6B778C");   // captions, empty states
inline constexpr QLatin1String text_soft = latin1("#505F79");    // pill buttons, rank badges
inline constexpr QLatin1String text_secondary = latin1("#42526E"); // neutral buttons, durations
inline constexpr QLatin1String nav_idle = latin1("#B3BAC5");       // sidebar glyphs at rest
inline constexpr QLatin1String border = latin1("#DFE1E6");         // inputs, cards, menus, splitter
inline constexpr QLatin1String border_hover = latin1("#C1C7D0");   // borders under the mouse
inline constexpr QLatin1String hairline = latin1("#EBECF0");       // light borders, hover rows
inline constexpr QLatin1String surface_grey = latin1("#F4F5F7");   // scroll track, neutral buttons
inline constexpr QLatin1String surface_pane = latin1("#FAFBFC");   // project pane, card hover
inline constexpr QLatin1String go_green = latin1("#00D084");       // task play glyph
inline constexpr QLatin1String go_green_pressed = latin1("#00875A"); // task play pressed
inline constexpr QLatin1String focus_blue = latin1("#0052CC"); // task card border under the mouse
inline constexpr QLatin1String rank_first_bg = latin1("#E8FCF3");  // first rank badge background
inline constexpr QLatin1String notice_surface = latin1("#FFF7E6"); // problem bars in the window
inline constexpr QLatin1String notice_edge = latin1("#FFC400");    // their lower border
inline constexpr QLatin1String white = latin1("#FFFFFF");

// Translucent forms, as style-sheet colours.
inline constexpr QLatin1String white_60 =
    latin1("rgba(255, 255, 255, 0.6)"); // header secondary text
inline constexpr QLatin1String white_85 = latin1("rgba(255, 255, 255, 0.85)"); // teal card caption
inline constexpr QLatin1String white_20 = latin1("rgba(255, 255, 255, 0.2)");  // sidebar divider
inline constexpr QLatin1String white_10 =
    latin1("rgba(255, 255, 255, 0.1)"); // sidebar button hover
inline constexpr QLatin1String accent_20 =
    latin1("rgba(93, 227, 166, 0.2)"); // selected sidebar button
inline constexpr QLatin1String accent_10 =
    latin1("rgba(93, 227, 166, 0.1)"); // selected project row

// Drop-shadow alphas (of 255) used with black, and with brand.
inline constexpr int shadow_alpha_light = 15;
inline constexpr int shadow_alpha_medium = 20;
inline constexpr int shadow_alpha_strong = 40;
inline constexpr int shadow_alpha_brand = 60;

// Typography: Segoe UI first, then the fallbacks in order (style-sheet form).
inline constexpr QLatin1String font_family = latin1("Segoe UI");
inline constexpr QLatin1String font_stack =
    latin1("\"Segoe UI\", Roboto, \"Helvetica Neue\", sans-serif");
inline constexpr QLatin1String symbol_font_family = latin1("Segoe UI Symbol");
inline constexpr int base_font_point_size = 12;

} // namespace theme
