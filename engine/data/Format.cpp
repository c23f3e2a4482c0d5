/*
 * Runs printf patterns through fmt, and turns any format error into a log line and the unchanged
 * pattern. Arguments arrive tagged by kind and go into fmt's run-time store; the pattern's widths
 * are checked before fmt sees it.
 */
#include "engine/data/Format.h"

#include <fmt/args.h>
#include <fmt/printf.h>

#include "engine/base/Log.h"

namespace engine::detail {
namespace {

/// A width or precision that is huge, or comes from an argument, could ask for gigabytes.
bool hasModestWidths(std::string_view pattern) {
    constexpr int MAX_DIGITS = 3;
    bool inConversion = false;
    int digits = 0;
    for (const char c : pattern) {
        // The second sign of "%%" toggles back, so the digits after it are plain text.
        if (c == '%') {
            inConversion = !inConversion;
        } else if (std::string_view("0123456789$#+-. *").find(c) == std::string_view::npos) {
            inConversion = false;
        }
        // Counts digits in a row: "%999d" passes, "%1000d" is refused, and the point in
        // "%100.200f" starts a new count.
        digits = inConversion && c >= '0' && c <= '9' ? digits + 1 : 0;
        if (digits > MAX_DIGITS || (inConversion && c == '*')) return false;
    }
    return true;
}

}  // namespace

std::string format(std::string_view pattern, std::initializer_list<FormatArgument> arguments) {
    fmt::dynamic_format_arg_store<fmt::printf_context> store;
    for (const FormatArgument& argument : arguments) {
        switch (argument.kind) {
            case FormatArgument::Kind::Integer: store.push_back(argument.integer); break;
            case FormatArgument::Kind::Real: store.push_back(argument.real); break;
            case FormatArgument::Kind::Text: store.push_back(fmt::string_view(argument.text)); break;
        }
    }
    std::string problem = "width out of range";
    try {
        if (hasModestWidths(pattern)) return fmt::vsprintf(fmt::string_view(pattern), store);
    } catch (const fmt::format_error& error) {
        problem = error.what();
    }
    log::warning("cannot format \"" + std::string(pattern) + "\": " + problem);
    return std::string(pattern);
}

}  // namespace engine::detail
