#pragma once

#include <QString>

// Text that arrives from the server, cut to what the agent keeps or shows.
namespace server_text {

// Longest name or message kept from a record (task, project and user names,
// descriptions, window titles, error texts).
constexpr int kept_chars = 1024;
// Longest message from a server answer shown to the user.
constexpr int shown_chars = 200;

// `text` cut to `max_chars` characters followed by "…" when longer; a
// surrogate pair is never split.
QString capped(const QString& text, int max_chars = kept_chars);

// `text` as one line for a message: each run of white space (line breaks,
// tabs) becomes one space, other control characters (escapes, bells) are
// dropped, and the result is capped at `max_chars`.
QString one_line(const QString& text, int max_chars = shown_chars);

} // namespace server_text
