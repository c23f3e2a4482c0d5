#pragma once

#include "engine/data/Value.h"

namespace engine {

/// A JSON record: `Dictionary{{"id", 3}, {"ids", std::vector{1, 2}}, {"p", {{"name", name}}}}`.
///
/// It is a handle: a copy shares the record, and `clone` makes another. Whatever is put in or taken out (a
/// sub-dictionary, an array item) is an independent copy, at no cost until it is changed. A getter gives its fallback
/// for a missing or wrong-typed member; see `Value` for the conversions.
class Dictionary {
public:
    Dictionary();
    Dictionary(std::initializer_list<Member> members);
    // There are no move operations, so a handle always has a record.
    Dictionary(const Dictionary&);
    Dictionary& operator=(const Dictionary&);
    ~Dictionary();

    /// The record in `text`; an empty one, and a log line, when it is malformed.
    static Dictionary parse(std::string_view text);
    /// As `parse`, but nothing when the text is malformed or no object.
    static std::optional<Dictionary> tryParse(std::string_view text);
    /// Keeps the members that came before an error.
    static Dictionary parseLeniently(std::string_view text, bool* parsed = nullptr);
    /// The record in a JSON resource; an empty one when the file is missing or malformed.
    static Dictionary load(std::string_view resourceName);

    Dictionary clone() const;

    bool has(std::string_view key) const;
    bool empty() const;
    int size() const;
    /// In byte order.
    std::vector<std::string> memberNames() const;
    /// `Null` for a missing member too.
    Value::Type typeOf(std::string_view key) const;

    Value get(std::string_view key) const;
    bool getBool(std::string_view key, bool fallback = false) const;
    int getInt(std::string_view key, int fallback = 0) const;
    std::int64_t getInt64(std::string_view key, std::int64_t fallback = 0) const;
    float getFloat(std::string_view key, float fallback = 0) const;
    double getDouble(std::string_view key, double fallback = 0) const;
    std::string getString(std::string_view key, std::string_view fallback = {}) const;
    /// Empty unless the member is an object.
    Dictionary getDictionary(std::string_view key) const;
    /// Nothing unless the member is an object, for where an empty record and none differ.
    std::optional<Dictionary> findDictionary(std::string_view key) const;

    /// 0 unless the member is an array.
    int getArrayCount(std::string_view key) const;
    /// Empty unless that item is an object.
    Dictionary getArrayItem(std::string_view key, int index) const;
    /// The items of an array member, one for one: an item of another type reads as empty or 0.
    std::vector<Value> getArray(std::string_view key) const;
    std::vector<Dictionary> getRecords(std::string_view key) const;
    std::vector<int> getInts(std::string_view key) const;
    std::vector<std::string> getStrings(std::string_view key) const;

    Dictionary& set(std::string_view key, Value value);
    /// Adds `item` to the array `key`, which it makes if need be.
    Dictionary& append(std::string_view key, Value item);
    /// Sets every member of `other`.
    Dictionary& merge(const Dictionary& other);
    void remove(std::string_view key);
    void clear();

    /// JSON over several indented lines, in ASCII.
    std::string styled() const;
    /// JSON on one line, ended by a line feed.
    std::string compact() const;

    /// Compares the contents.
    bool operator==(const Dictionary& other) const;
    /// Whether both are handles of one record.
    bool sharesRecordWith(const Dictionary& other) const { return record_ == other.record_; }

private:
    friend class Value;

    const Value& member(std::string_view key) const;

    std::shared_ptr<Value> record_;
};

}  // namespace engine
