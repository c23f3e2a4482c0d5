#include "engine/data/Dictionary.h"

#include "engine/data/Files.h"

namespace engine {
namespace {

template <class Convert>
auto convertItems(const Value& array, Convert convert) {
    std::vector<decltype(convert(array))> converted;
    converted.reserve(array.items().size());
    for (const Value& item : array.items()) converted.push_back(convert(item));
    return converted;
}

}  // namespace

Dictionary::Dictionary() : record_(std::make_shared<Value>(Value::object())) {}

Dictionary::Dictionary(std::initializer_list<Member> members) : record_(std::make_shared<Value>(members)) {}

Dictionary::Dictionary(const Dictionary&) = default;

Dictionary& Dictionary::operator=(const Dictionary&) = default;

Dictionary::~Dictionary() = default;

Dictionary Dictionary::parse(std::string_view text) {
    return tryParse(text).value_or(Dictionary());
}

std::optional<Dictionary> Dictionary::tryParse(std::string_view text) {
    const auto value = Value::parse(text);
    if (!value || !value->isObject()) return std::nullopt;
    return value->asDictionary();
}

Dictionary Dictionary::load(std::string_view resourceName) {
    const auto text = Files::read(resourceName);
    return text ? parse(*text) : Dictionary();
}

Dictionary Dictionary::clone() const {
    return record_->asDictionary();
}

const Value& Dictionary::member(std::string_view key) const {
    static const Value absent{};
    const Value* value = record_->find(key);
    return value ? *value : absent;
}

bool Dictionary::has(std::string_view key) const {
    return record_->find(key) != nullptr;
}

bool Dictionary::empty() const {
    return size() == 0;
}

int Dictionary::size() const {
    return record_->size();
}

std::vector<std::string> Dictionary::memberNames() const {
    std::vector<std::string> names;
    for (const Member& each : record_->members()) names.push_back(each.name);
    return names;
}

Value::Type Dictionary::typeOf(std::string_view key) const {
    return member(key).type();
}

Value Dictionary::get(std::string_view key) const {
    return member(key);
}

bool Dictionary::getBool(std::string_view key, bool fallback) const {
    return member(key).asBool(fallback);
}

int Dictionary::getInt(std::string_view key, int fallback) const {
    return member(key).asInt(fallback);
}

std::int64_t Dictionary::getInt64(std::string_view key, std::int64_t fallback) const {
    return member(key).asInt64(fallback);
}

float Dictionary::getFloat(std::string_view key, float fallback) const {
    return member(key).asFloat(fallback);
}

double Dictionary::getDouble(std::string_view key, double fallback) const {
    return member(key).asDouble(fallback);
}

std::string Dictionary::getString(std::string_view key, std::string_view fallback) const {
    return member(key).asString(fallback);
}

Dictionary Dictionary::getDictionary(std::string_view key) const {
    return member(key).asDictionary();
}

std::optional<Dictionary> Dictionary::findDictionary(std::string_view key) const {
    const Value& value = member(key);
    return value.isObject() ? std::optional(value.asDictionary()) : std::nullopt;
}

int Dictionary::getArrayCount(std::string_view key) const {
    return static_cast<int>(member(key).items().size());
}

Dictionary Dictionary::getArrayItem(std::string_view key, int index) const {
    return member(key)[index].asDictionary();
}

std::vector<Value> Dictionary::getArray(std::string_view key) const {
    return member(key).asArray();
}

std::vector<Dictionary> Dictionary::getRecords(std::string_view key) const {
    return convertItems(member(key), [](const Value& item) { return item.asDictionary(); });
}

std::vector<int> Dictionary::getInts(std::string_view key) const {
    return convertItems(member(key), [](const Value& item) { return item.asInt(); });
}

std::vector<std::string> Dictionary::getStrings(std::string_view key) const {
    return convertItems(member(key), [](const Value& item) { return item.asString(); });
}

Dictionary& Dictionary::set(std::string_view key, Value value) {
    record_->set(key, std::move(value));
    return *this;
}

Dictionary& Dictionary::append(std::string_view key, Value item) {
    Value array = get(key);
    // With the record's share given up, the array grows in place.
    set(key, nullptr);
    array.append(std::move(item));
    return set(key, std::move(array));
}

Dictionary& Dictionary::merge(const Dictionary& other) {
    const Value source = other;
    for (const Member& each : source.members()) set(each.name, each.value);
    return *this;
}

void Dictionary::remove(std::string_view key) {
    record_->remove(key);
}

void Dictionary::clear() {
    *record_ = Value::object();
}

std::string Dictionary::styled() const {
    return record_->styled();
}

std::string Dictionary::compact() const {
    return record_->compact();
}

bool Dictionary::operator==(const Dictionary& other) const {
    return *record_ == *other.record_;
}

}  // namespace engine
