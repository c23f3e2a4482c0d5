/*
 * Derives the language from the locale variables of the environment, falling back to English.
 */
#include "engine/platform/Language.h"

#include <cstdlib>
#include <string_view>

namespace engine {

Language deviceLanguage() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // A variable that is set but empty counts as unset.
        if (!value || !*value) continue;
        const std::string_view locale = value;
        if (locale.starts_with("zh")) return LANGUAGE_CHINESE;
        if (!locale.starts_with("en") && !locale.starts_with('C') && locale != "POSIX") return LANGUAGE_OTHER;
        // English, C or POSIX settles it; later variables are not read.
        break;
    }
    return LANGUAGE_ENGLISH;
}

}  // namespace engine
