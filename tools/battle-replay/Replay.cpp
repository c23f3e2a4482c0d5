/*
 * Plays a battle described by a JSON request to its end and gathers the effect logs on the way.
 * The request is checked first, then the clock's seed is fixed, and only after that is the battle
 * created, played and read out. A request that fails a check gives a dictionary with just an
 * "error".
 */
#include "tools/battle-replay/Replay.h"

#include "engine/base/Clock.h"

namespace tarnox {
namespace {

Value toJson(const EffectLog& log) {
    Value steps = Value::array();
    for (const EffectStep& step : log) {
        Value entries = Value::array();
        for (const structEffect& entry : step) entries.append(std::vector{entry.e, entry.o, entry.s, entry.v, entry.t});
        steps.append(std::move(entries));
    }
    return steps;
}

Dictionary failure(const char* reason) {
    return {{"error", reason}};
}

}  // namespace

void playAutomatically(Battle& battle, const std::function<void(const EffectLog&)>& onLog) {
    // An aura is logged only when the player really drew something; an empty draw leaves no entry
    // in the log.
    const auto drawForPlayer = [&] {
        if (!battle.pullMyHandCard().empty()) onLog(battle.ringEffect());
    };
    battle.battleStart();
    battle.pullEnemyHandCard();
    drawForPlayer();
    while (true) {
        if (battle.getMyTurn()) {
            battle.autoPushMyHandCardToFight();
        } else {
            battle.pushEnemyHandCardToFight();
        }
        onLog(battle.fight());
        if (battle.getBattleOver()) return;

        // The turn is asked for again because `fight` may have changed it. The side that draws
        // here is the one that places cards at the top of the loop.
        if (battle.getMyTurn()) {
            drawForPlayer();
        } else {
            battle.pullEnemyHandCard();
        }
    }
}

Dictionary replay(std::string_view request) {
    const std::optional<Dictionary> input = Dictionary::tryParse(request);
    if (!input) return failure("not a JSON object");
    if (input->typeOf("seed") != Value::Type::Int) return failure("\"seed\" must be an integer");
    const std::optional<Dictionary> setup = input->findDictionary("setup");
    if (!setup) return failure("\"setup\" must be an object");

    // The seed must be set before the battle is created, so that creation already runs under it.
    Clock::setFixedSeed(input->getInt64("seed"));
    const Ref<Battle> battle = Battle::create(*setup);
    if (!battle) return failure("each deck needs a king");

    Value logs = Value::array();
    playAutomatically(*battle, [&](const EffectLog& log) { logs.append(toJson(log)); });
    battle->getBattleGain();
    Dictionary params = battle->getBackServerParams();
    // Whether a stage is passed depends on the pack's goals, and a replay should depend on its input alone.
    if (battle->getBattleType() == BATTLE_TYPE_STAGE) params.remove("stage_win");
    return {{"win", battle->getBattleWin()}, {"logs", logs}, {"params", params}};
}

}  // namespace tarnox
