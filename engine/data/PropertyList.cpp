/*
 * Reads XML property lists through libplist and serves their nodes with loose conversions between
 * scalars. Parsing checks the nesting in the raw text, lets the library build its tree, copies
 * that into a `Value` and frees it. The keyed getters look up a node and then convert it, and
 * `asString` and `asNumber` settle how booleans, numbers and texts turn into one another.
 */
#include "engine/data/PropertyList.h"

#include <fmt/core.h>
#include <plist/plist.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/data/Files.h"

namespace engine {
namespace {

constexpr int MAX_DEPTH = 64;

/// The library frees a list recursively, so an absurdly deep one must be refused before it is read.
bool isTooDeep(std::string_view xml) {
    int depth = 0;
    for (std::size_t at = xml.find('<'); at != std::string_view::npos; at = xml.find('<', at)) {
        const std::string_view rest = xml.substr(at + 1);
        // Comments, CDATA and processing instructions may hold angle brackets or tag names, so
        // each is skipped up to its own closer.
        const std::string_view closer = rest.starts_with("!--")        ? "-->"
                                        : rest.starts_with("![CDATA[") ? "]]>"
                                        : rest.starts_with('?')        ? "?>"
                                                                       : ">";
        // Without a closer, `find` gives `npos`, the tag is all the remaining text and the loop
        // ends.
        const std::string_view tag = rest.substr(0, rest.find(closer));
        // The depth stops at 0, so a stray closing tag does not offset a later opening one.
        if (tag.starts_with("/dict") || tag.starts_with("/array")) depth = std::max(depth - 1, 0);
        // A self-closing `<dict/>` opens no level. 64 levels pass, and the 65th is refused.
        if ((tag.starts_with("dict") || tag.starts_with("array")) && !tag.ends_with('/') && ++depth > MAX_DEPTH) {
            return true;
        }
        at += 1 + tag.size();
    }
    return false;
}

// Wraps the library's getters, which answer through a pointer. The value starts as zero, for a
// getter that writes nothing.
template <class T>
T scalar(plist_t node, void (*get)(plist_t, T*)) {
    T value{};
    get(node, &value);
    return value;
}

Value convert(plist_t node, int depth);

Value convertDictionary(plist_t node, int depth) {
    Value object = Value::object();
    plist_dict_iter position = scalar(node, plist_dict_new_iter);
    while (true) {
        char* key = nullptr;
        plist_t member = nullptr;
        plist_dict_next_item(node, position, &key, &member);
        // A null member marks the end of the dictionary.
        if (!member) break;
        object.set(key, convert(member, depth + 1));
        // The key is the caller's to free, as is the iterator below, whereas the member still
        // belongs to the tree.
        std::free(key);
    }
    std::free(position);
    return object;
}

Value convert(plist_t node, int depth) {
    // The root has depth 0, so a scalar within 64 nested containers is at depth 64 and still
    // converted.
    if (depth > MAX_DEPTH) return {};
    switch (plist_get_node_type(node)) {
        // The library gives a byte; the comparison makes it a bool, so that it is not stored as a
        // number.
        case PLIST_BOOLEAN: return scalar(node, plist_get_bool_val) != 0;
        case PLIST_UINT: return scalar(node, plist_get_uint_val);
        case PLIST_REAL: return scalar(node, plist_get_real_val);
        case PLIST_STRING: return plist_get_string_ptr(node, nullptr);
        case PLIST_DICT: return convertDictionary(node, depth);
        case PLIST_ARRAY: {
            std::vector<Value> items(plist_array_get_size(node));
            for (std::uint32_t i = 0; i < items.size(); ++i) {
                items[i] = convert(plist_array_get_item(node, i), depth + 1);
            }
            return items;
        }
        // Other kinds, such as dates and raw data, read as null.
        default: return {};
    }
}

}  // namespace

PropertyList PropertyList::load(std::string_view resourceName) {
    const auto xml = Files::read(resourceName);
    return xml ? parse(*xml) : PropertyList();
}

PropertyList PropertyList::parse(std::string_view xml) {
    plist_t root = nullptr;
    if (!isTooDeep(xml)) plist_from_xml(xml.data(), static_cast<std::uint32_t>(xml.size()), &root);
    // The root is null both when the depth check refused the text and when the library could not
    // read it.
    if (!root) {
        log::warning("malformed property list of " + std::to_string(xml.size()) + " bytes");
        return {};
    }
    PropertyList list(convert(root, 0));
    plist_free(root);
    return list;
}

bool PropertyList::empty() const {
    // A scalar is never empty here, not even the text "".
    return value_.isNull() || ((isArray() || isDictionary()) && size() == 0);
}

std::vector<std::string> PropertyList::memberNames() const {
    std::vector<std::string> names;
    for (const Member& member : value_.members()) names.push_back(member.name);
    return names;
}

std::vector<PropertyList> PropertyList::items() const {
    std::vector<PropertyList> all;
    for (const Value& item : value_.items()) all.push_back(PropertyList(item));
    return all;
}

std::string PropertyList::asString(std::string_view fallback) const {
    switch (value_.type()) {
        case Value::Type::Bool: return value_.asBool() ? "1" : "0";
        case Value::Type::Int: return std::to_string(value_.asInt64());
        case Value::Type::Real: return fmt::format("{}", value_.asDouble());
        default: return value_.asString(fallback);
    }
}

// Text always gives a number: "12px" is 12 and "abc" is 0, not the caller's fallback. Null and
// containers pass through unchanged, which leaves the fallback to the conversion that follows.
Value PropertyList::asNumber() const {
    if (value_.type() == Value::Type::Bool) return value_.asBool() ? 1 : 0;
    if (!value_.isText()) return value_;
    const std::string text = value_.asString();
    // `from_chars` accepts neither leading spaces nor a plus sign. For blank text the search gives
    // `npos`, which `min` turns into the size, so the range is empty and the result 0.
    const std::size_t start = std::min(text.find_first_not_of(" \t\r\n+"), text.size());
    double number = 0;
    std::from_chars(text.data() + start, text.data() + text.size(), number);
    return number;
}

int PropertyList::asInt(int fallback) const {
    return asNumber().asInt(fallback);
}

float PropertyList::asFloat(float fallback) const {
    return asNumber().asFloat(fallback);
}

bool PropertyList::asBool(bool fallback) const {
    // The fallback goes in as text, so that one test serves both cases. The comparison below is
    // exact: any text other than "", "0" and "false" is true.
    const std::string text = asString(fallback ? "1" : "0");
    return !text.empty() && text != "0" && text != "false";
}

std::string PropertyList::getString(std::string_view key, std::string_view fallback) const {
    return (*this)[key].asString(fallback);
}

int PropertyList::getInt(std::string_view key, int fallback) const {
    return (*this)[key].asInt(fallback);
}

float PropertyList::getFloat(std::string_view key, float fallback) const {
    return (*this)[key].asFloat(fallback);
}

bool PropertyList::getBool(std::string_view key, bool fallback) const {
    return (*this)[key].asBool(fallback);
}

}  // namespace engine
