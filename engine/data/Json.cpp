// The members of Value and Dictionary that read and write JSON text: the only code that sees JsonCpp.

#include <json/json.h>

#include "engine/base/Log.h"
#include "engine/data/Dictionary.h"

namespace engine {
namespace {

constexpr int MAX_DEPTH = 100;

Value fromJson(const Json::Value& json) {
    switch (json.type()) {
        case Json::nullValue: return {};
        case Json::booleanValue: return json.asBool();
        case Json::intValue: return json.asInt64();
        case Json::uintValue: return json.isInt64() ? Value(json.asInt64()) : Value(json.asDouble());
        case Json::realValue: return json.asDouble();
        case Json::stringValue: return json.asString();
        case Json::arrayValue: {
            std::vector<Value> items;
            items.reserve(json.size());
            for (const Json::Value& item : json) items.push_back(fromJson(item));
            return items;
        }
        case Json::objectValue: {
            Value object = Value::object();
            for (auto member = json.begin(); member != json.end(); ++member) {
                object.set(member.name(), fromJson(*member));
            }
            return object;
        }
    }
    return {};
}

Json::Value toJson(const Value& value) {
    switch (value.type()) {
        case Value::Type::Null: return {};
        case Value::Type::Bool: return value.asBool();
        case Value::Type::Int: return Json::Int64(value.asInt64());
        case Value::Type::Real: return value.asDouble();
        case Value::Type::Text: return value.asString();
        case Value::Type::Array: {
            Json::Value array(Json::arrayValue);
            for (const Value& item : value.items()) array.append(toJson(item));
            return array;
        }
        case Value::Type::Object: {
            Json::Value object(Json::objectValue);
            for (const Member& member : value.members()) object[member.name] = toJson(member.value);
            return object;
        }
    }
    return {};
}

/// Leaves in `value` whatever came before an error.
bool read(std::string_view text, Value& value) {
    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    builder["stackLimit"] = MAX_DEPTH;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value json;
    bool parsed = false;
    try {
        parsed = !text.empty() && reader->parse(text.data(), text.data() + text.size(), &json, nullptr);
    } catch (const Json::Exception&) {
        json = {};
    }
    value = fromJson(json);
    return parsed;
}

}  // namespace

std::optional<Value> Value::parse(std::string_view text) {
    Value value;
    if (read(text, value)) return value;
    // The text may hold a session key, so it is not shown.
    log::warning("malformed JSON of " + std::to_string(text.size()) + " bytes");
    return std::nullopt;
}

std::string Value::styled() const {
    return Json::StyledWriter().write(toJson(*this));
}

std::string Value::compact() const {
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    builder["emitUTF8"] = true;
    return Json::writeString(builder, toJson(*this)) + '\n';
}

Dictionary Dictionary::parseLeniently(std::string_view text, bool* parsed) {
    Value value;
    const bool whole = read(text, value) && value.isObject();
    if (parsed) *parsed = whole;
    return value.asDictionary();
}

}  // namespace engine
