#pragma once

#include <cstddef>
#include <string>
#include <string_view>

/// UTF-8 as texts from servers, players and files may hold it: any byte that begins no well-formed character counts
/// as a character of its own, so that nothing after it is ever taken along with it.
namespace engine::utf8 {

/// The bytes of the character at the front of `text`: 1 to 4, or 0 when its first byte begins no well-formed one.
std::size_t characterLength(std::string_view text);

/// The number of characters, each invalid byte counting as one.
int count(std::string_view text);

/// Where the last character begins; 0 for an empty text.
std::size_t lastCharacterStart(std::string_view text);

/// `text` with each invalid byte replaced by U+FFFD.
std::string valid(std::string_view text);

}  // namespace engine::utf8
