// The members of Value and Dictionary that read and write JSON text: the only code that sees JsonCpp.

#include <json/json.h>

#include <charconv>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/data/Dictionary.h"
#include "engine/data/Utf8.h"

namespace engine {
namespace {

constexpr int MAX_DEPTH = 100;

// Copies a JsonCpp tree into values. It recurses once per level, so the limit that `read` gives
// the parser bounds it too.
Value fromJson(const Json::Value& json) {
    switch (json.type()) {
        case Json::nullValue: return {};
        case Json::booleanValue: return json.asBool();
        case Json::intValue: return json.asInt64();
        // An unsigned number up to 9223372036854775807 stays an integer; a larger one becomes a
        // real and may lose its last digits.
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
        // JsonCpp reads an invalid byte together with whatever follows it.
        case Value::Type::Text: return utf8::valid(value.asString());
        case Value::Type::Array: {
            Json::Value array(Json::arrayValue);
            for (const Value& item : value.items()) array.append(toJson(item));
            return array;
        }
        case Value::Type::Object: {
            Json::Value object(Json::objectValue);
            // Names are cleaned like texts. Should two names become equal by that, they share one
            // member and the later value stays.
            for (const Member& member : value.members()) object[utf8::valid(member.name)] = toJson(member.value);
            return object;
        }
    }
    return {};
}

/// Reads strict JSON straight into values, several times faster than going through JsonCpp's tree; replies with
/// hundreds of cards are common. It gives up on anything outside the strict grammar (comments, trailing commas,
/// unusual escapes, numbers out of range, text after the value, deep nesting), and JsonCpp then reads the text as
/// before, so that what is accepted and what is kept of a broken text stay the same.
class StrictReader {
public:
    // Keeps pointers into `text`, which therefore has to outlive the reader.
    explicit StrictReader(std::string_view text) : at_(text.data()), end_(text.data() + text.size()) {}

    // Succeeds only when one value, with spaces around it, makes up the whole text. After a
    // failure the partly built value is dropped, so the methods below may leave theirs half
    // filled.
    std::optional<Value> read() {
        Value value;
        if (!readValue(value, 0)) return std::nullopt;
        skipSpaces();
        if (at_ != end_) return std::nullopt;
        return value;
    }

private:
    // Well below JsonCpp's own limit, so that JsonCpp decides what happens at the limit.
    static constexpr int DEEPEST = MAX_DEPTH / 2;

    void skipSpaces() {
        while (at_ != end_ && (*at_ == ' ' || *at_ == '\n' || *at_ == '\r' || *at_ == '\t')) ++at_;
    }

    // The length is compared first, so that `memcmp` stays within the text. What follows the word
    // is not looked at: "truex" fails later, where a comma, a closer or the end is expected.
    bool skipWord(std::string_view word) {
        if (static_cast<std::size_t>(end_ - at_) < word.size() || std::memcmp(at_, word.data(), word.size()) != 0)
            return false;
        at_ += word.size();
        return true;
    }

    // `depth` is the number of objects and arrays around this value.
    bool readValue(Value& value, int depth) {
        skipSpaces();
        if (at_ == end_) return false;
        switch (*at_) {
            // The outermost container is read at depth 0, so 50 nested ones are accepted and the
            // 51st sends the whole text to JsonCpp.
            case '{': return depth < DEEPEST && readObject(value, depth + 1);
            case '[': return depth < DEEPEST && readArray(value, depth + 1);
            case '"': {
                std::string text;
                if (!readString(text)) return false;
                value = Value(std::move(text));
                return true;
            }
            case 't': value = true; return skipWord("true");
            case 'f': value = false; return skipWord("false");
            case 'n': value = Value(); return skipWord("null");
            default: return readNumber(value);
        }
    }

    // Expects `at_` on the opening brace and leaves it just past the closing one.
    bool readObject(Value& value, int depth) {
        ++at_;
        value = Value::object();
        skipSpaces();
        // An empty object has to be taken here, because the loop demands a name on each round;
        // that is also what refuses the comma in `{"a":1,}`.
        if (at_ != end_ && *at_ == '}') return ++at_, true;
        for (;;) {
            skipSpaces();
            std::string name;
            if (at_ == end_ || *at_ != '"' || !readString(name)) return false;
            skipSpaces();
            if (at_ == end_ || *at_ != ':') return false;
            ++at_;
            Value member;
            if (!readValue(member, depth)) return false;
            // A repeated name keeps its last value, as JsonCpp does.
            value.set(name, std::move(member));
            skipSpaces();
            if (at_ == end_) return false;
            if (*at_ == '}') return ++at_, true;
            if (*at_++ != ',') return false;
        }
    }

    // Expects `at_` on the opening bracket. As in an object, an empty array is handled ahead of
    // the loop, which demands a value after each comma.
    bool readArray(Value& value, int depth) {
        ++at_;
        std::vector<Value> items;
        skipSpaces();
        if (at_ != end_ && *at_ == ']') {
            ++at_;
            value = Value(std::move(items));
            return true;
        }
        for (;;) {
            // The new item is filled in place. The reference stays good because nested arrays
            // collect into vectors of their own.
            if (!readValue(items.emplace_back(), depth)) return false;
            skipSpaces();
            if (at_ == end_) return false;
            if (*at_ == ']') {
                ++at_;
                value = Value(std::move(items));
                return true;
            }
            if (*at_++ != ',') return false;
        }
    }

    // Expects `at_` on the opening quote. Runs of plain bytes are appended in one go, and only an
    // escape interrupts them.
    bool readString(std::string& text) {
        ++at_;
        for (;;) {
            // The run ends at a quote, a backslash or a control byte. The cast to unsigned matters
            // where `char` is signed: bytes of 0x80 and up would otherwise be negative and pass
            // for control bytes.
            const char* plain = at_;
            while (at_ != end_ && *at_ != '"' && *at_ != '\\' && static_cast<unsigned char>(*at_) >= 0x20) ++at_;
            text.append(plain, at_);
            if (at_ == end_ || static_cast<unsigned char>(*at_) < 0x20) return false;
            // Only a quote or a backslash can be here, so whatever is no quote starts an escape.
            if (*at_++ == '"') return true;
            if (at_ == end_) return false;
            switch (*at_++) {
                case '"': text += '"'; break;
                case '\\': text += '\\'; break;
                case '/': text += '/'; break;
                case 'b': text += '\b'; break;
                case 'f': text += '\f'; break;
                case 'n': text += '\n'; break;
                case 'r': text += '\r'; break;
                case 't': text += '\t'; break;
                case 'u': {
                    unsigned code = 0;
                    if (!readHex(code)) return false;
                    // The second half of a surrogate pair cannot stand alone or come first.
                    if (code >= 0xDC00 && code <= 0xDFFF) return false;
                    if (code >= 0xD800 && code <= 0xDBFF) {
                        unsigned low = 0;
                        if (!skipWord("\\u") || !readHex(low) || low < 0xDC00 || low > 0xDFFF) return false;
                        // Joins a surrogate pair: for D83D and DE00 it is 0x10000 + (0x3D << 10) +
                        // 0x200 = 0x1F600.
                        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                    }
                    appendUtf8(text, code);
                    break;
                }
                default: return false;
            }
        }
    }

    bool readHex(unsigned& code) {
        if (end_ - at_ < 4) return false;
        const auto [stop, error] = std::from_chars(at_, at_ + 4, code, 16);
        // `from_chars` stops at the first character that is no hex digit, so "12G4" yields a
        // number but ends early; all four have to be used up.
        if (error != std::errc() || stop != at_ + 4) return false;
        at_ += 4;
        return true;
    }

    // Writes one to four bytes, six bits in each byte after the first: 0xE9 becomes C3 A9, and
    // 0x20AC becomes E2 82 AC. Surrogates do not get here, since `readString` joins or refuses
    // them.
    static void appendUtf8(std::string& text, unsigned code) {
        if (code < 0x80) {
            text += static_cast<char>(code);
        } else if (code < 0x800) {
            text += static_cast<char>(0xC0 | code >> 6);
            text += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            text += static_cast<char>(0xE0 | code >> 12);
            text += static_cast<char>(0x80 | (code >> 6 & 0x3F));
            text += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            text += static_cast<char>(0xF0 | code >> 18);
            text += static_cast<char>(0x80 | (code >> 12 & 0x3F));
            text += static_cast<char>(0x80 | (code >> 6 & 0x3F));
            text += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    static bool isDigit(char c) { return c >= '0' && c <= '9'; }

    // Walks over the number by the JSON grammar first and converts it afterwards, because
    // `from_chars` is laxer: for a double it would also take "1." or "inf".
    bool readNumber(Value& value) {
        const char* start = at_;
        if (at_ != end_ && *at_ == '-') ++at_;
        if (at_ == end_ || !isDigit(*at_)) return false;
        // A leading zero is followed by no digit in strict JSON.
        if (*at_ == '0' && at_ + 1 != end_ && isDigit(at_[1])) return false;
        while (at_ != end_ && isDigit(*at_)) ++at_;
        // A fraction or an exponent makes a real, even of a whole number: "10" is an integer,
        // "10.0" and "1e1" are reals.
        bool real = false;
        if (at_ != end_ && *at_ == '.') {
            real = true;
            ++at_;
            if (at_ == end_ || !isDigit(*at_)) return false;
            while (at_ != end_ && isDigit(*at_)) ++at_;
        }
        if (at_ != end_ && (*at_ == 'e' || *at_ == 'E')) {
            real = true;
            ++at_;
            if (at_ != end_ && (*at_ == '+' || *at_ == '-')) ++at_;
            if (at_ == end_ || !isDigit(*at_)) return false;
            while (at_ != end_ && isDigit(*at_)) ++at_;
        }
        if (!real) {
            std::int64_t integer = 0;
            const auto [stop, error] = std::from_chars(start, at_, integer);
            // Integers beyond 64 bits are left to JsonCpp, which makes reals of them.
            if (error != std::errc() || stop != at_) return false;
            value = integer;
            return true;
        }
        double number = 0;
        const auto [stop, error] = std::from_chars(start, at_, number);
        // A real out of range, such as 1e999, is left to JsonCpp as well.
        if (error != std::errc() || stop != at_) return false;
        value = number;
        return true;
    }

    // The next unread byte. It may equal `end_`, which must not be read, as the text need not end
    // in a null; hence the test before each access.
    const char* at_;
    const char* end_;
};

/// Leaves in `value` whatever came before an error.
bool read(std::string_view text, Value& value) {
    // `value` is assigned only after full success, so the second attempt starts from nothing.
    if (auto strict = StrictReader(text).read()) {
        value = std::move(*strict);
        return true;
    }
    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    builder["stackLimit"] = MAX_DEPTH;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value json;
    bool parsed = false;
    try {
        // A failed parse can leave a partial tree in `json`, and that is what lenient callers get.
        // Empty text skips the parser and counts as malformed, with a null value.
        parsed = !text.empty() && reader->parse(text.data(), text.data() + text.size(), &json, nullptr);
    } catch (const Json::Exception&) {
        // JsonCpp throws when the nesting exceeds the stack limit. Nothing is kept then, unlike
        // after an ordinary syntax error.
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
    // An empty indentation puts everything on one line.
    builder["indentation"] = "";
    builder["emitUTF8"] = true;
    return Json::writeString(builder, toJson(*this)) + '\n';
}

Dictionary Dictionary::parseLeniently(std::string_view text, bool* parsed) {
    Value value;
    // `read` has to run first, as it fills `value` even when it fails. Valid JSON that is no
    // object, such as "[1]", also reports false.
    const bool whole = read(text, value) && value.isObject();
    if (parsed) *parsed = whole;
    return value.asDictionary();
}

}  // namespace engine
