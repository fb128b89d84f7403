#pragma once

#include <QLatin1String>

// The one palette and typography of the agent's user interface. Every view
// takes its colours from these tokens (or from white and the translucent forms
// below), so a colour change happens in one place.
namespace theme {

// Palette tokens, as #RRGGBB.
inline constexpr QLatin1String brand{"#163945"};            // sidebar, header, primary fill
inline constexpr QLatin1String brand_edge{"#102B34"};       // sidebar's right border
inline constexpr QLatin1String brand_light{"#2D5E6E"};      // end of every teal gradient
inline constexpr QLatin1String accent{"#5DE3A6"};           // profile button, idle play, focus
inline constexpr QLatin1String accent_edge{"#45CD90"};      // profile button border
inline constexpr QLatin1String accent_hover{"#73ECAE"};     // profile button under the mouse
inline constexpr QLatin1String accent_pressed{"#48D696"};   // primary button pressed
inline constexpr QLatin1String stop_red{"#EF476F"};         // play/stop button while tracking
inline constexpr QLatin1String text_primary{"#172B4D"};     // default text, tooltip background
inline constexpr QLatin1String text_muted{"#6B778C"};       // captions, empty states
inline constexpr QLatin1String text_soft{"#505F79"};        // pill buttons, rank badges
inline constexpr QLatin1String text_secondary{"#42526E"};   // neutral buttons, durations
inline constexpr QLatin1String nav_idle{"#B3BAC5"};         // sidebar glyphs at rest
inline constexpr QLatin1String border{"#DFE1E6"};           // inputs, cards, menus, splitter
inline constexpr QLatin1String border_hover{"#C1C7D0"};     // borders under the mouse
inline constexpr QLatin1String hairline{"#EBECF0"};         // light borders, hover rows
inline constexpr QLatin1String surface_grey{"#F4F5F7"};     // scroll track, neutral buttons
inline constexpr QLatin1String surface_pane{"#FAFBFC"};     // project pane, card hover
inline constexpr QLatin1String go_green{"#00D084"};         // task play glyph
inline constexpr QLatin1String go_green_pressed{"#00875A"}; // task play pressed
inline constexpr QLatin1String focus_blue{"#0052CC"};       // task card border under the mouse
inline constexpr QLatin1String rank_first_bg{"#E8FCF3"};    // first rank badge background
inline constexpr QLatin1String notice_surface{"#FFF7E6"};   // problem bars in the window
inline constexpr QLatin1String notice_edge{"#FFC400"};      // their lower border
inline constexpr QLatin1String white{"#FFFFFF"};

// Translucent forms, as style-sheet colours.
inline constexpr QLatin1String white_60{"rgba(255, 255, 255, 0.6)"};  // header secondary text
inline constexpr QLatin1String white_85{"rgba(255, 255, 255, 0.85)"}; // teal card caption
inline constexpr QLatin1String white_20{"rgba(255, 255, 255, 0.2)"};  // sidebar divider
inline constexpr QLatin1String white_10{"rgba(255, 255, 255, 0.1)"};  // sidebar button hover
inline constexpr QLatin1String accent_20{"rgba(93, 227, 166, 0.2)"};  // selected sidebar button
inline constexpr QLatin1String accent_10{"rgba(93, 227, 166, 0.1)"};  // selected project row

// Drop-shadow alphas (of 255) used with black, and with brand.
inline constexpr int shadow_alpha_light = 15;
inline constexpr int shadow_alpha_medium = 20;
inline constexpr int shadow_alpha_strong = 40;
inline constexpr int shadow_alpha_brand = 60;

// Typography: Segoe UI first, then the fallbacks in order (style-sheet form).
inline constexpr QLatin1String font_family{"Segoe UI"};
inline constexpr QLatin1String font_stack{"\"Segoe UI\", Roboto, \"Helvetica Neue\", sans-serif"};
inline constexpr QLatin1String symbol_font_family{"Segoe UI Symbol"};
inline constexpr int base_font_point_size = 12;

} // namespace theme
