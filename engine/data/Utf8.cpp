/*
 * Splits bytes into UTF-8 characters with one strict check, `characterLength`, on which the other
 * functions build. `count` and `valid` walk forward from the front, while `lastCharacterStart`
 * probes back from the end.
 */
#include "engine/data/Utf8.h"

#include <algorithm>

namespace engine::utf8 {
namespace {

constexpr std::string_view REPLACEMENT = "\xEF\xBF\xBD";

bool within(unsigned char byte, unsigned char low, unsigned char high) {
    return byte >= low && byte <= high;
}

}  // namespace

std::size_t characterLength(std::string_view text) {
    if (text.empty()) return 0;
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    // The second byte's range depends on the lead, which rules out overlong forms, surrogates and numbers past
    // U+10FFFF; every later byte is a plain continuation.
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (within(lead, 0xC2, 0xDF)) {
        length = 2;
    } else if (within(lead, 0xE0, 0xEF)) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (within(lead, 0xF0, 0xF4)) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // The size is tested first, so `byte(1)` is not read past the end, and a character cut short
    // gives 0. ED A0 80 gives 0 too, because A0 is above the `high` of 9F.
    if (text.size() < length || !within(byte(1), low, high)) return 0;
    for (std::size_t at = 2; at < length; ++at) {
        if (!within(byte(at), 0x80, 0xBF)) return 0;
    }
    return length;
}

int count(std::string_view text) {
    int characters = 0;
    // Steps at least one byte, or an invalid byte would loop for ever. E2 82 41 counts as 3.
    for (; !text.empty(); ++characters) text.remove_prefix(std::max<std::size_t>(characterLength(text), 1));
    return characters;
}

std::size_t lastCharacterStart(std::string_view text) {
    // A tail counts only if one character fills it. For "a" and E2 82 AC, two bytes fail, three
    // match, and the result is 1.
    for (std::size_t length = 2; length <= 4 && length <= text.size(); ++length) {
        if (characterLength(text.substr(text.size() - length)) == length) return text.size() - length;
    }
    return text.empty() ? 0 : text.size() - 1;
}

std::string valid(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    while (!text.empty()) {
        const std::size_t length = characterLength(text);
        if (length == 0) {
            result += REPLACEMENT;
            text.remove_prefix(1);
        } else {
            result += text.substr(0, length);
            text.remove_prefix(length);
        }
    }
    return result;
}

}  // namespace engine::utf8
