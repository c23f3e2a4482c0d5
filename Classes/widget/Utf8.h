#pragma once

#include <string>
#include <string_view>

namespace tarnox {

// Texts from servers and players may hold any bytes; each invalid one counts as a character of its own, as it is drawn.

int utf8CharCount(std::string_view text);

/// Up to `count` characters from character `start` on.
std::string utf8Substr(std::string_view text, int start, int count);

}  // namespace tarnox
