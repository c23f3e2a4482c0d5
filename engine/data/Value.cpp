/*
 * Implements a JSON value as a type tag, a number held inline and a shared pointer to text, items
 * or members. Copies share those contents, so `append`, `set` and `remove` first call
 * `ownContents`, which separates them. Members stay in a vector sorted by name: `set` keeps the
 * order, and `find` and `operator==` rely on it. An array or object may have null contents, which
 * read as empty.
 */
#include "engine/data/Value.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <utility>

#include "engine/base/Numbers.h"
#include "engine/data/Dictionary.h"

namespace engine {
namespace {

using Items = std::vector<Value>;
using Members = std::vector<Member>;

// Gives the first member whose name is not below `key`: the match if there is one, otherwise the
// place where an insertion keeps the order.
template <class Range>
auto placeOf(Range& members, std::string_view key) {
    return std::lower_bound(members.begin(), members.end(), key,
                            [](const Member& member, std::string_view name) { return member.name.compare(name) < 0; });
}

}  // namespace

Member::Member(std::string_view name, Value value) : name(name), value(std::move(value)) {}

Value::Value(std::string text) : type_(Type::Text), contents_(std::make_shared<std::string>(std::move(text))) {}

Value::Value(std::string_view text) : Value(std::string(text)) {}

// A null pointer becomes empty text, since a string cannot be built from null.
Value::Value(const char* text) : Value(std::string(text ? text : "")) {}

Value::Value(Items items) : type_(Type::Array), contents_(std::make_shared<Items>(std::move(items))) {}

Value::Value(std::initializer_list<Member> members) : type_(Type::Object) {
    // Going through `set` sorts the members and lets the last of several equal names win.
    for (const Member& member : members) set(member.name, member.value);
}

Value::Value(const Dictionary& record) : Value(*record.record_) {}

Value::Value(const Value&) = default;

Value::Value(Value&&) noexcept = default;

Value::~Value() = default;

Value& Value::operator=(Value other) noexcept {
    // `other` is already a separate value, so `v = v["a"]` works although the old contents of `v`
    // are let go. They leave with `other` after the swap.
    type_ = other.type_;
    // Copies the bytes of the union whichever member is in use, so a real arrives unchanged.
    std::memcpy(&integer_, &other.integer_, sizeof integer_);
    contents_.swap(other.contents_);
    return *this;
}

Value Value::object() {
    Value value;
    value.type_ = Type::Object;
    return value;
}

bool Value::asBool(bool fallback) const {
    return type_ == Type::Bool || type_ == Type::Int ? integer_ != 0 : fallback;
}

int Value::asInt(int fallback) const {
    if (type_ == Type::Real) return saturate<int>(real_);
    return type_ == Type::Int ? saturate<int>(integer_) : fallback;
}

std::int64_t Value::asInt64(std::int64_t fallback) const {
    if (type_ == Type::Real) return saturate<std::int64_t>(real_);
    return type_ == Type::Int ? integer_ : fallback;
}

float Value::asFloat(float fallback) const {
    const double number = asDouble(fallback);
    // A number beyond the float range, such as 1e39, gives the fallback, and so does NaN, for
    // which the comparison is false.
    return std::abs(number) <= FLT_MAX ? static_cast<float>(number) : fallback;
}

double Value::asDouble(double fallback) const {
    if (type_ == Type::Int) return static_cast<double>(integer_);
    return type_ == Type::Real ? real_ : fallback;
}

std::string Value::asString(std::string_view fallback) const {
    return isText() && contents_ ? *static_cast<const std::string*>(contents_.get()) : std::string(fallback);
}

Dictionary Value::asDictionary() const {
    Dictionary record;
    if (isObject()) *record.record_ = *this;
    return record;
}

Items Value::asArray() const {
    return Items(items().begin(), items().end());
}

int Value::size() const {
    return static_cast<int>(isArray() ? items().size() : members().size());
}

Value Value::operator[](int index) const {
    return isArray() && index >= 0 && index < size() ? items()[index] : Value();
}

Value Value::operator[](std::string_view key) const {
    const Value* value = find(key);
    return value ? *value : Value();
}

std::span<const Value> Value::items() const& {
    if (!isArray() || !contents_) return {};
    return *static_cast<const Items*>(contents_.get());
}

std::span<const Member> Value::members() const& {
    if (!isObject() || !contents_) return {};
    return *static_cast<const Members*>(contents_.get());
}

const Value* Value::find(std::string_view key) const {
    const auto all = members();
    const auto place = placeOf(all, key);
    return place != all.end() && place->name == key ? &place->value : nullptr;
}

// Makes this value the only owner of a `T` before a change. Another type or null contents start
// again with an empty `T`; contents shared with a copy are duplicated. If two values share [1],
// appending 2 to one finds a use count of 2 and leaves the other at [1]. `type` must be the tag
// that belongs to `T`, because the pointer itself is untyped.
template <class T>
T& Value::ownContents(Type type) {
    if (type_ != type || !contents_) {
        type_ = type;
        contents_ = std::make_shared<T>();
    } else if (contents_.use_count() > 1) {
        contents_ = std::make_shared<T>(*static_cast<const T*>(contents_.get()));
    }
    return *static_cast<T*>(contents_.get());
}

void Value::append(Value item) {
    ownContents<Items>(Type::Array).push_back(std::move(item));
}

void Value::set(std::string_view key, Value value) {
    Members& all = ownContents<Members>(Type::Object);
    const auto place = placeOf(all, key);
    if (place != all.end() && place->name == key) {
        place->value = std::move(value);
    } else {
        all.insert(place, Member(key, std::move(value)));
    }
}

void Value::remove(std::string_view key) {
    // Looking first keeps a missing name from duplicating shared contents or turning another type
    // into an object.
    if (!find(key)) return;
    Members& all = ownContents<Members>(Type::Object);
    // The place is searched for only now, because `ownContents` may have moved the members to a
    // new vector.
    all.erase(placeOf(all, key));
}

bool Value::operator==(const Value& other) const {
    // Integer 1 and real 1.0 are therefore unequal.
    if (type_ != other.type_) return false;
    switch (type_) {
        case Type::Null: return true;
        case Type::Bool:
        case Type::Int: return integer_ == other.integer_;
        case Type::Real: return real_ == other.real_;
        case Type::Text: return asString() == other.asString();
        case Type::Array: return std::ranges::equal(items(), other.items());
        case Type::Object: return std::ranges::equal(members(), other.members());
    }
    return false;
}

}  // namespace engine
