#pragma once

#include "engine/data/Value.h"

namespace engine {

/// A read-only node of an XML property list: a dictionary, an array or a scalar.
///
/// Any scalar reads as text, integer, float or bool ("12" is 12, and 12 is "12"). Whatever is missing reads as empty,
/// so look-ups chain: `list["levels"][3].getInt("exp")`.
class PropertyList {
public:
    PropertyList() = default;

    /// Empty when the resource is missing; empty, with a log line, when it is malformed.
    static PropertyList load(std::string_view resourceName);
    static PropertyList parse(std::string_view xml);

    /// Whether this is missing, or a dictionary or array with nothing in it.
    bool empty() const;
    bool isArray() const { return value_.isArray(); }
    bool isDictionary() const { return value_.isObject(); }
    /// The number of items or members.
    int size() const { return value_.size(); }

    bool has(std::string_view key) const { return value_.find(key) != nullptr; }
    /// In byte order.
    std::vector<std::string> memberNames() const;
    std::vector<PropertyList> items() const;
    PropertyList operator[](std::string_view key) const { return PropertyList(value_[key]); }
    PropertyList operator[](int index) const { return PropertyList(value_[index]); }

    /// The fallback stands in for whatever is no scalar.
    std::string asString(std::string_view fallback = {}) const;
    int asInt(int fallback = 0) const;
    float asFloat(float fallback = 0) const;
    /// False for "", "0", "false" and 0.
    bool asBool(bool fallback = false) const;

    std::string getString(std::string_view key, std::string_view fallback = {}) const;
    int getInt(std::string_view key, int fallback = 0) const;
    float getFloat(std::string_view key, float fallback = 0) const;
    bool getBool(std::string_view key, bool fallback = false) const;

private:
    explicit PropertyList(Value value) : value_(std::move(value)) {}

    Value asNumber() const;

    Value value_;
};

}  // namespace engine
