/*
 * Reads parameters leniently, falling back or skipping when a value has the wrong type.
 */
#include "server/Request.h"

namespace practice {

int Request::number(const std::string& key, int fallback) const {
    return wholeNumber(params_[key]).value_or(fallback);
}

std::string Request::text(const std::string& key, const std::string& fallback) const {
    const Value& value = params_[key];
    // asString would throw on an array or object, so those do not reach it and give the fallback.
    return value.isString() || value.isNumeric() ? value.asString() : fallback;
}

std::vector<int> Request::numbers(const std::string& key) const {
    std::vector<int> result;
    if (!params_[key].isArray()) return result;
    for (const Value& item : params_[key]) {
        if (const auto number = wholeNumber(item)) result.push_back(*number);
    }
    return result;
}

}  // namespace practice
