#pragma once

#include <json/value.h>
#include <json/writer.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace practice {

using Json::Value;

/// A JSON array with `convert(item)` for each item.
template <class Range, class Convert>
Value listOf(const Range& items, Convert convert);

/// Numbers, texts, enums, anything with a `record()`, and containers of these, as JSON.
template <class T>
Value toValue(const T& item) {
    if constexpr (std::is_enum_v<T>) {
        return static_cast<int>(item);
    } else if constexpr (std::is_constructible_v<Value, const T&>) {
        return Value(item);
    } else if constexpr (std::is_same_v<T, std::string_view>) {
        return std::string(item);
    } else if constexpr (requires { item.record(); }) {
        return item.record();
    } else {
        return listOf(item, [](const auto& element) { return toValue(element); });
    }
}

template <class Range, class Convert>
Value listOf(const Range& items, Convert convert) {
    Value array(Json::arrayValue);
    for (const auto& item : items) array.append(convert(item));
    return array;
}

/// A JSON array of the arguments; `list()` is the empty array.
template <class... Items>
Value list(const Items&... items) {
    Value array(Json::arrayValue);
    (array.append(toValue(items)), ...);
    return array;
}

/// A JSON object that is written as a literal: `Record{{"id", 7}, {"user", {{"name", "Ada"}}}, {"gain", gains}}`.
class Record : public Value {
public:
    struct Member {
        template <class T>
        Member(std::string name, const T& item) : key(std::move(name)), value(toValue(item)) {}
        Member(std::string name, Record record) : key(std::move(name)), value(std::move(record)) {}
        Member(std::string name, Value item) : key(std::move(name)), value(std::move(item)) {}

        std::string key;
        mutable Value value;  // Mutable so that it can be moved out of an initializer list.
    };

    Record() : Value(Json::objectValue) {}
    Record(std::initializer_list<Member> members);
    /// Anything but an object gives the empty record.
    Record(Value object);

    /// Adds the members of `more`, replacing those of the same name.
    Record& add(Record more);
};

/// The value that `text` holds, or nothing when it is not JSON.
std::optional<Value> parseJson(std::string_view text);
/// One line of JSON, without a line feed.
std::string compactJson(const Value& value);
/// An integer, a real (truncated) or a text of digits as an int; nothing for anything else or out of range.
std::optional<int> wholeNumber(const Value& value);

}  // namespace practice
