/*
 * Cuts and counts text by characters, not bytes.
 */
#include "widget/Utf8.h"

#include <algorithm>

#include "engine/data/Utf8.h"

namespace tarnox {
namespace {

/// The text without its first `count` characters.
std::string_view skipCharacters(std::string_view text, int count) {
    // Each step drops at least one byte, so the loop advances even on a reported length of 0.
    for (; count > 0 && !text.empty(); --count)
        text.remove_prefix(std::max<std::size_t>(engine::utf8::characterLength(text), 1));
    return text;
}

}  // namespace

int utf8CharCount(std::string_view text) {
    return engine::utf8::count(text);
}

std::string utf8Substr(std::string_view text, int start, int count) {
    const std::string_view tail = skipCharacters(text, start);
    // For "a你b" from 1, count 1: the tail has 4 bytes, 1 remains after skipping, so 3 are kept.
    return std::string(tail.substr(0, tail.size() - skipCharacters(tail, count).size()));
}

}  // namespace tarnox
