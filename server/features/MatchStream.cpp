/*
 * Finds where objects end by counting open brackets, and keeps the unfinished object and its state
 * between calls, so an object may arrive split at any byte. Going the other way, framed puts a
 * length before a text.
 */
#include "server/features/MatchStream.h"

#include <cstdio>
#include <utility>

namespace practice {

std::optional<std::vector<std::string>> MatchStream::feed(std::string_view bytes) {
    std::vector<std::string> objects;
    for (const char byte : bytes) {
        if (depth_ == 0 && byte != '{') continue;
        object_ += byte;
        if (object_.size() > LONGEST) return std::nullopt;
        // Brackets inside a text must not move depth_: {"a":"}"} ends at its second closing brace.
        if (inText_) {
            if (escaped_) {
                escaped_ = false;
            } else if (byte == '\\') {
                escaped_ = true;
            } else if (byte == '"') {
                inText_ = false;
            }
        } else if (byte == '"') {
            inText_ = true;
        } else if (byte == '{' || byte == '[') {
            ++depth_;
        } else if ((byte == '}' || byte == ']') && --depth_ == 0) {
            objects.push_back(std::exchange(object_, {}));
        }
    }
    return objects;
}

std::string framed(std::string_view text) {
    char prefix[8];
    std::snprintf(prefix, sizeof prefix, "%06zu", text.size() + 6);
    return prefix + std::string(text);
}

}  // namespace practice
