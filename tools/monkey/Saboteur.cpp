#include "tools/monkey/Saboteur.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace monkey {
namespace {

using practice::Dice;
using practice::Failure;
using practice::PracticeServer;
using practice::Value;

struct NamedFailure {
    const char* name = nullptr;
    Failure failure;
};

const NamedFailure FAILURES[] = {
    {"drop", Failure::dropped()},         {"cut", Failure::cut()},        {"HTTP 500", Failure::httpStatus(500)},
    {"code 500", Failure::refusal("No")}, {"no data", Failure::noData()}, {"garbage", Failure::garbage()},
};

/// What lengthened arrays and texts may add to one reply, in bytes as written, so that it stays a few megabytes.
constexpr std::size_t ADDED_BYTES_PER_REPLY = 3'000'000;
/// Roughly what a value costs besides its text.
constexpr std::size_t BYTES_PER_VALUE = 8;

const std::vector<int> LONG_ARRAYS{60, 1'000, 20'000};
const std::vector<std::size_t> LONG_TEXTS{300, 5'000, 60'000};
/// The deepest of these makes the whole reply unreadable, the others put containers where single values belong.
const std::vector<int> NESTINGS{2, 3, 8, 8, 20, 20, 40, 40, 40, 300};

const std::vector<Value> HUGE_NUMBERS{
    Json::Int64{std::numeric_limits<std::int32_t>::max()},
    Json::Int64{std::numeric_limits<std::int32_t>::max()} + 1,
    Json::Int64{std::numeric_limits<std::int32_t>::min()},
    Json::Int64{std::numeric_limits<std::uint32_t>::max()} + 1,
    Json::Int64{std::numeric_limits<std::int64_t>::max()},
    Json::Int64{std::numeric_limits<std::int64_t>::min()},
    Json::UInt64{std::numeric_limits<std::uint64_t>::max()},
    1e308,
    -1e308,
    3.5e38,
    // Written as a number too large for a double, which readers take as infinity.
    std::numeric_limits<double>::infinity(),
};

const std::vector<Value> REALS{0.5, -0.5, 1e-300, 2147483647.5, 1e15 + 0.25};

const std::vector<Value> PRINTF_PATTERNS{
    "%s",      "%s%s%s%s%s%s%s%s%s%s", "%n%n%n%n", "%d %x %p %f %c", "%99999999d", "%1$s %3$n", "%.99999f",
    "%ls %lc", "{} {0} {:>99999}",     "%",        "100%",
};

/// Texts that a careless reading takes for numbers, and gets wrong.
const std::vector<Value> NUMBER_TEXTS{
    "-1", "2147483648", "-2147483649", "1e308", "nan", "inf", "0x7fffffff", "99999999999999999999", " 12", "1,5",
};

const std::vector<Value> STRANGERS{
    "text",
    "",
    7,
    -1,
    1.5,
    true,
    Value(),
    practice::list(1, "a"),
    practice::list(),
    practice::Record{{"a", 1}},
    practice::Record{},
};

bool isReal(const Value& value) {
    return value.type() == Json::realValue;
}

bool isNumber(const Value& value) {
    return value.type() == Json::intValue || value.type() == Json::uintValue || isReal(value);
}

/// Roughly how many bytes `value` takes when written, counted up to `limit`.
std::size_t weight(const Value& value, std::size_t limit) {
    std::size_t bytes = BYTES_PER_VALUE;
    if (value.isString()) {
        const char* begin = nullptr;
        const char* end = nullptr;
        value.getString(&begin, &end);
        bytes += static_cast<std::size_t>(end - begin);
    } else if (value.isArray() || value.isObject()) {
        for (const Value& part : value) {
            if (bytes > limit) break;
            bytes += weight(part, limit - bytes);
        }
    }
    return bytes;
}

class Damage {
public:
    Damage(int permille, std::uint64_t seed) : permille_(permille), dice_{seed} {}

    void visit(Value& value) {
        if (value.isArray()) {
            for (Value& item : value) spoilOrVisit(item);
        } else if (value.isObject()) {
            for (const std::string& name : value.getMemberNames()) {
                // Without these the game rightly stops: it has no server to play on, or goes back into the tutorial.
                if (name == "user_status_values" || name == "recommend_server") continue;
                dice_.below(2000) < permille_ ? void(value.removeMember(name)) : spoilOrVisit(value[name]);
            }
        }
    }

private:
    void spoilOrVisit(Value& part) {
        if (dice_.below(1000) >= permille_) return visit(part);
        const int roll = dice_.below(100);
        // A value of no kind that can be spoiled in its own way is swapped for a stranger, as some others are.
        const bool spoilable = isNumber(part) || part.isString() || part.isArray() || part.isObject();
        if (roll < 15 || (roll >= 22 && !spoilable)) {
            part = dice_.pick(STRANGERS);
        } else if (roll < 22) {
            nest(part);
        } else if (isNumber(part)) {
            part = number(part);
        } else if (part.isString()) {
            part = text();
        } else if (part.isArray()) {
            dice_.chance(50) ? part.clear() : lengthen(part);
        } else {
            part.clear();
        }
    }

    Value number(const Value& part) {
        switch (dice_.below(4)) {
            case 0: return 0;
            case 1: return negative(part);
            case 2: return dice_.pick(HUGE_NUMBERS);
            default: return isReal(part) && dice_.chance(50) ? part.asDouble() + 0.5 : dice_.pick(REALS);
        }
    }

    Value negative(const Value& part) {
        if (isReal(part)) return -part.asDouble() - 1;
        if (part.isInt64() && part.asInt64() > 0 && dice_.chance(60)) return -part.asInt64();
        return -1 - dice_.below(1000);
    }

    Value text() {
        switch (dice_.below(4)) {
            case 0: return "";
            case 1: return longText();
            case 2: return dice_.pick(PRINTF_PATTERNS);
            default: return dice_.pick(NUMBER_TEXTS);
        }
    }

    Value longText() {
        static const std::string PIECE = "WWWWWWWWWW 你好 %s ";
        const std::size_t length = std::min(dice_.pick(LONG_TEXTS), bytesLeft_);
        bytesLeft_ -= length;
        std::string text;
        while (text.size() + PIECE.size() <= length) text += PIECE;
        return text;
    }

    void lengthen(Value& array) {
        visit(array);
        const Value::ArrayIndex existing = array.size();
        const int wanted = dice_.pick(LONG_ARRAYS);
        const Value stranger = dice_.pick(STRANGERS);
        for (Value::ArrayIndex next = existing; next < static_cast<Value::ArrayIndex>(wanted); ++next) {
            const Value& item = existing > 0 ? std::as_const(array)[next % existing] : stranger;
            const std::size_t cost = weight(item, bytesLeft_);
            if (cost > bytesLeft_) break;
            bytesLeft_ -= cost;
            array.append(Value(item));
        }
    }

    void nest(Value& part) {
        for (int depth = dice_.pick(NESTINGS); depth > 0; --depth) {
            Value outer = depth % 2 == 0 ? Value(Json::arrayValue) : Value(Json::objectValue);
            depth % 2 == 0 ? void(outer.append(std::move(part))) : void(outer["a"] = std::move(part));
            part = std::move(outer);
        }
    }

    int permille_;
    Dice dice_;
    std::size_t bytesLeft_ = ADDED_BYTES_PER_REPLY;
};

}  // namespace

void damage(Value& value, int permille, std::uint64_t seed) {
    Damage(permille, seed).visit(value);
}

Saboteur::Saboteur(PracticeServer& server, int seed) : server_(server), dice_{~static_cast<std::uint64_t>(seed)} {
    // The login screen asks for the list of servers once, and without it has no way on, however often the player
    // comes back to it. A rule of its own keeps that list out of the faults meant for every command.
    server_.editReply("server/server_list", [](practice::Record&) {});
}

std::string Saboteur::meddle() {
    if (actionsUntilRest_ > 0) {
        if (--actionsUntilRest_ == 0) rest();
        return {};
    }
    if (!dice_.chance(8)) return {};

    actionsUntilRest_ = 1 + dice_.below(12);
    if (dice_.chance(15)) {
        server_.hold(PracticeServer::ANY);
        return "delay";
    }
    if (dice_.chance(40)) {
        const NamedFailure& pick = FAILURES[dice_.below(std::size(FAILURES))];
        server_.fail(PracticeServer::ANY, pick.failure, 1 + dice_.below(2));
        return pick.name;
    }
    const int permille = dice_.pick(std::vector{5, 30, 150});
    // Each reply is damaged from the same seed, whichever of the server's threads comes first.
    server_.editReply(PracticeServer::ANY,
                      [permille, seed = dice_.state](practice::Record& data) { damage(data, permille, seed); });
    return "damage " + std::to_string(permille) + " in 1000";
}

void Saboteur::rest() {
    actionsUntilRest_ = 0;
    server_.restore(PracticeServer::ANY);
}

}  // namespace monkey
