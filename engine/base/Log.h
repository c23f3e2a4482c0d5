#pragma once

#include <functional>
#include <string_view>

/// The engine's log: single lines on standard error. Safe to call from any thread.
namespace engine::log {

enum class Level {
    Debug,    ///< Shown only when the environment variable TARNOX_DEBUG is set.
    Warning,  ///< Bad outside input, or a facility that the machine lacks.
    Missing,  ///< A resource or a text that was asked for and is not in the pack.
};

void debug(std::string_view line);
void warning(std::string_view line);

/// Reports that the `kind` of resource ("image", "sound", "text") called `name` does not exist.
void missing(std::string_view kind, std::string_view name);

/// Sends the lines to `sink` in place of standard error; an empty sink restores that.
void setSink(std::function<void(Level, std::string_view)> sink);

}  // namespace engine::log
