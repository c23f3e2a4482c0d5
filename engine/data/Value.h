#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class Dictionary;
struct Member;

/// Any JSON value. A copy is independent and cheap: the contents are shared until one side changes them.
///
/// Reading never fails: a value of the wrong type gives the fallback, and a missing item or member is null.
class Value {
public:
    enum class Type : std::uint8_t { Null, Bool, Int, Real, Text, Array, Object };

    Value() = default;
    Value(std::nullptr_t) {}
    template <class T>
    requires std::is_arithmetic_v<T> || std::is_enum_v<T> Value(T number) {
        if constexpr (std::is_floating_point_v<T>) {
            type_ = Type::Real;
            real_ = number;
        } else {
            type_ = std::is_same_v<T, bool> ? Type::Bool : Type::Int;
            integer_ = static_cast<std::int64_t>(number);
        }
    }
    Value(std::string text);
    Value(std::string_view text);
    Value(const char* text);
    Value(std::vector<Value> items);
    template <class T>
    Value(const std::vector<T>& items) : Value(std::vector<Value>(items.begin(), items.end())) {}
    Value(std::initializer_list<Member> members);
    Value(const Dictionary& record);

    Value(const Value&);
    Value(Value&&) noexcept;
    Value& operator=(Value other) noexcept;
    ~Value();

    static Value array() { return Value(std::vector<Value>()); }
    static Value object();

    /// Reads any JSON text; nothing, and a log line, when it is malformed.
    static std::optional<Value> parse(std::string_view text);

    Type type() const { return type_; }
    bool isNull() const { return type_ == Type::Null; }
    bool isNumber() const { return type_ == Type::Int || type_ == Type::Real; }
    bool isText() const { return type_ == Type::Text; }
    bool isArray() const { return type_ == Type::Array; }
    bool isObject() const { return type_ == Type::Object; }

    /// Takes an integer too.
    bool asBool(bool fallback = false) const;
    /// Takes a real too, truncated; a number that does not fit gives the nearest end of the range, and NaN gives 0.
    int asInt(int fallback = 0) const;
    std::int64_t asInt64(std::int64_t fallback = 0) const;
    /// Takes an integer too.
    float asFloat(float fallback = 0) const;
    double asDouble(double fallback = 0) const;
    std::string asString(std::string_view fallback = {}) const;
    /// An independent record; an empty one unless this is an object.
    Dictionary asDictionary() const;
    /// The items of an array; none for any other type.
    std::vector<Value> asArray() const;

    /// The number of items or members.
    int size() const;
    Value operator[](int index) const;
    Value operator[](std::string_view key) const;

    /// Views that last until this value changes or ends. Members come in the byte order of their names.
    std::span<const Value> items() const&;
    std::span<const Member> members() const&;
    void items() const&& = delete;
    void members() const&& = delete;
    const Value* find(std::string_view key) const;

    /// Adds an item, first making this an array if it is none.
    void append(Value item);
    /// Adds or replaces a member, first making this an object if it is none.
    void set(std::string_view key, Value value);
    void remove(std::string_view key);

    /// JSON over several indented lines, in ASCII.
    std::string styled() const;
    /// JSON on one line, ended by a line feed.
    std::string compact() const;

    bool operator==(const Value& other) const;

private:
    template <class T>
    T& ownContents(Type type);

    Type type_ = Type::Null;
    union {
        std::int64_t integer_ = 0;
        double real_;
    };
    std::shared_ptr<void> contents_;
};

/// A name and its value in a JSON object.
struct Member {
    Member(std::string_view name, Value value);

    bool operator==(const Member&) const = default;

    std::string name;
    Value value;
};

}  // namespace engine
