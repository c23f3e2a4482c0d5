#pragma once

#include "Helper/Prelude.h"
#include "engine/data/Format.h"
#include "engine/platform/Language.h"

namespace tarnox {

/// Small things that every screen needs.
class CUTools {
public:
    /// The interface text of `key`, valid for the rest of the run; a key that the table lacks stands for itself.
    /// The language matters only for the call that loads the table, and English means the device's language.
    static const std::string& GetLanguage(std::string_view key, int language = LANGUAGE_CHINESE);

    /// The short form of a count: "1 234", "1 234k", "123M".
    static std::string Conversion(int count);

    /// The base URL of the web pages of the player's download channel.
    static std::string GetChannelURL();
};

/// The interface text of `key`, with its placeholders filled in if arguments are given: `tr("Widget_level", level)`.
template <class... Args>
std::string tr(std::string_view key, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
        return CUTools::GetLanguage(key);
    } else {
        return engine::format(CUTools::GetLanguage(key), args...);
    }
}

}  // namespace tarnox
