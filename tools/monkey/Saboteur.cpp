#include "tools/monkey/Saboteur.h"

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

Value retyped(Dice& dice) {
    const Value strangers[] = {"text", 7, -1, 1.5, true, Value(), practice::list(1, "a"), practice::Record{{"a", 1}}};
    return strangers[dice.below(std::size(strangers))];
}

/// Removes, empties or retypes about `permille` in a thousand of the members and items, at every depth.
void damage(Value& value, int permille, Dice& dice) {
    const auto spoil = [&](Value& part) {
        if (dice.below(1000) >= permille) return damage(part, permille, dice);
        part = dice.chance(50) ? Value(part.type()) : retyped(dice);
    };
    if (value.isArray()) {
        for (Value& item : value) spoil(item);
    } else if (value.isObject()) {
        for (const std::string& name : value.getMemberNames()) {
            // Without these the game rightly stops: it has no server to play on, or goes back into the tutorial.
            if (name == "user_status_values" || name == "recommend_server") continue;
            dice.below(2000) < permille ? void(value.removeMember(name)) : spoil(value[name]);
        }
    }
}

}  // namespace

Saboteur::Saboteur(PracticeServer& server, int seed) : server_(server), dice_{~static_cast<std::uint64_t>(seed)} {}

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
    server_.editReply(PracticeServer::ANY, [permille, seed = dice_.state](practice::Record& data) {
        Dice dice{seed};
        damage(data, permille, dice);
    });
    return "damage " + std::to_string(permille) + " in 1000";
}

void Saboteur::rest() {
    actionsUntilRest_ = 0;
    server_.restore(PracticeServer::ANY);
}

}  // namespace monkey
