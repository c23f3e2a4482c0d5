#include "widget/Utf8.h"

#include <algorithm>
#include <bit>
#include <optional>

namespace tarnox {
namespace {

/// The text without its first `count` characters.
std::optional<std::string_view> skipCharacters(std::string_view text, int count) {
    for (; count > 0 && !text.empty(); --count) {
        const int leadingOnes = std::countl_one(static_cast<unsigned char>(text.front()));
        if (leadingOnes == 1 || leadingOnes > 4) return std::nullopt;
        text.remove_prefix(std::min(static_cast<std::size_t>(std::max(leadingOnes, 1)), text.size()));
    }
    return text;
}

}  // namespace

int utf8CharCount(std::string_view text) {
    const auto beginsCharacter = [](unsigned char byte) { return byte < 0x80 || (byte >= 0xC0 && byte <= 0xFD); };
    return static_cast<int>(std::ranges::count_if(text, beginsCharacter));
}

std::string utf8Substr(std::string_view text, int start, int count) {
    const auto tail = skipCharacters(text, start);
    if (!tail) return {};
    const auto rest = skipCharacters(*tail, count);
    return rest ? std::string(tail->substr(0, tail->size() - rest->size())) : std::string();
}

}  // namespace tarnox
