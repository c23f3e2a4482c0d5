#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include "server/Json.h"

namespace practice {

/// Moves a struct to or from the state file. The struct names its members once, for both directions:
///
///     void fields(Archive& archive) { archive("floor", floor)("friends", friends); }
///
/// A member may be a number, bool, enum, text, `Value` or such a struct, or a vector, set, optional or map (keyed by
/// text, int or enum) of these. A member that the file lacks keeps its value; one of the wrong type throws.
class Archive {
public:
    /// A stored state that does not fit what the server keeps: `what()` says what is wrong, and where.
    class Misfit : public std::runtime_error {
    public:
        explicit Misfit(const std::string& problem, const std::string& where = {})
            : std::runtime_error(where.empty() ? problem : where + ": " + problem), problem_(problem), where_(where) {}
        /// The same, one level further out.
        Misfit in(const std::string& key) const { return Misfit(problem_, where_.empty() ? key : key + "/" + where_); }

    private:
        std::string problem_;
        std::string where_;
    };

    template <class T>
    static Value save(const T& item) {
        if constexpr (HAS_FIELDS<T>) {
            Value object(Json::objectValue);
            Archive archive(&object, nullptr);
            const_cast<T&>(item).fields(archive);
            return object;
        } else if constexpr (IS_PLAIN<T>) {
            return toValue(item);
        } else if constexpr (requires { item.has_value(); }) {
            return item ? save(*item) : Value();
        } else if constexpr (requires { typename T::mapped_type; }) {
            Value object(Json::objectValue);
            for (const auto& [key, element] : item) object[toValue(key).asString()] = save(element);
            return object;
        } else {
            return listOf(item, [](const auto& element) { return save(element); });
        }
    }

    template <class T>
    static void load(const Value& value, T& item) {
        if constexpr (HAS_FIELDS<T>) {
            expect(value.isObject());
            Archive archive(nullptr, &value);
            item.fields(archive);
        } else if constexpr (IS_PLAIN<T>) {
            item = plain<T>(value);
        } else if constexpr (requires { item.has_value(); }) {
            item.reset();
            if (!value.isNull()) load(value, item.emplace());
        } else if constexpr (requires { typename T::mapped_type; }) {
            // The elements whose keys remain are loaded where they are, so that references to them stay valid.
            expect(value.isObject());
            std::erase_if(item, [&](const auto& entry) { return !value.isMember(toValue(entry.first).asString()); });
            for (auto member = value.begin(); member != value.end(); ++member) {
                within(member.name(), [&] { load(*member, item[plain<typename T::key_type>(member.key())]); });
            }
        } else {
            expect(value.isArray());
            item.clear();
            for (Json::ArrayIndex index = 0; index < value.size(); ++index) {
                typename T::value_type element{};
                within(std::to_string(index), [&] { load(value[index], element); });
                item.insert(item.end(), std::move(element));
            }
        }
    }

    template <class T>
    Archive& operator()(const char* key, T& member) {
        if (target_) {
            (*target_)[key] = save(member);
        } else if (source_->isMember(key)) {
            within(key, [&] { load((*source_)[key], member); });
        }
        return *this;
    }

    /// Runs `check`, and names `key` as the place of any misfit that it finds.
    template <class Check>
    static void within(const std::string& key, Check check) {
        try {
            check();
        } catch (const Misfit& misfit) {
            throw misfit.in(key);
        }
    }

    bool isLoading() const { return source_ != nullptr; }

private:
    template <class T>
    static constexpr bool HAS_FIELDS = requires(T item, Archive archive) {
        item.fields(archive);
    };
    template <class T>
    static constexpr bool IS_PLAIN =
        std::is_scalar_v<T> || std::is_same_v<T, std::string> || std::is_base_of_v<Value, T>;

    Archive(Value* target, const Value* source) : target_(target), source_(source) {}

    static void expect(bool fits) {
        if (!fits) throw Misfit("a stored value has the wrong type");
    }

    template <class T>
    static T plain(const Value& value) {
        if constexpr (std::is_base_of_v<Value, T>) {
            return value;
        } else if constexpr (std::is_enum_v<T> || std::is_same_v<T, int>) {
            const std::optional<int> number = wholeNumber(value);
            expect(number.has_value());
            return static_cast<T>(number.value_or(0));
        } else {
            expect(value.is<T>());
            return value.as<T>();
        }
    }

    Value* target_;
    const Value* source_;
};

}  // namespace practice
