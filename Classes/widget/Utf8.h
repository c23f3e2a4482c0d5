#pragma once

#include <string>
#include <string_view>

namespace tarnox {

/// The number of bytes that can begin a character.
int utf8CharCount(std::string_view text);

/// Up to `count` characters from character `start` on. Empty when a character on the way begins with an invalid byte.
std::string utf8Substr(std::string_view text, int start, int count);

}  // namespace tarnox
