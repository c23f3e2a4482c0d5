#include "server/Feature.h"

namespace practice {
namespace {

/// The client computes the battle; the server believes the outcome, but pays only what it staked, and only once.
Record takeResult(Call& call) {
    std::optional<Stakes>& open = call.player.battle;
    require(open && static_cast<int>(open->type) == call.number("battle_type"), "That battle is already over.");
    BattleOutcome outcome{*std::exchange(open, std::nullopt), call.number("stage_win") == 1};
    settleBattle(call, outcome);
    return {{"user_info", call.userInfo()}};
}

const Feature BATTLE_RESULT = Feature().command("battle/battle_result", takeResult);

}  // namespace
}  // namespace practice
