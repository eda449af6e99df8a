#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Text read from a file (or quoted from one by a library), made safe to put in a log line:
// control characters become escapes (`\n`, `\t`, `\x1b`, `\u009b`), a backslash is doubled,
// bytes that are not UTF-8 become U+FFFD, and text longer than `maxBytes` is cut at a
// character boundary and ends in "...".
std::string LogText(std::string_view text, std::size_t maxBytes = 240);

} // namespace engine
