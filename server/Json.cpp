#include "server/Json.h"

#include <json/reader.h>

#include <charconv>
#include <limits>
#include <memory>

namespace practice {

Record::Record(std::initializer_list<Member> members) : Record() {
    for (const Member& member : members) (*this)[member.key] = std::move(member.value);
}

Record::Record(Value object) : Value(object.isObject() ? std::move(object) : Value(Json::objectValue)) {}

Record& Record::add(Record more) {
    for (auto member = more.begin(); member != more.end(); ++member) (*this)[member.name()] = std::move(*member);
    return *this;
}

std::optional<Value> parseJson(std::string_view text) {
    Json::CharReaderBuilder builder;
    builder["failIfExtra"] = true;
    builder["stackLimit"] = 100;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    try {
        Value value;
        if (reader->parse(text.data(), text.data() + text.size(), &value, nullptr)) return value;
    } catch (const Json::Exception&) {
        // The reader throws on deep nesting, which is just another unreadable text.
    }
    return std::nullopt;
}

std::string compactJson(const Value& value) {
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    builder["emitUTF8"] = true;
    return Json::writeString(builder, value);
}

std::optional<int> wholeNumber(const Value& value) {
    if (value.isNumeric()) {
        const double number = value.asDouble();
        if (number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()) {
            return static_cast<int>(number);
        }
    } else if (value.isString()) {
        const std::string text = value.asString();
        int number = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        if (error == std::errc() && end == text.data() + text.size()) return number;
    }
    return std::nullopt;
}

}  // namespace practice
