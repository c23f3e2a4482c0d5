#pragma once

#include "server/world/Army.h"

namespace practice {

class Call;

/// A battle that has ended. A feature may still change its rewards.
struct BattleOutcome : Stakes {
    /// For a stage, whether its condition was met too.
    bool won = false;
};

/// Remembers the stakes until battle/battle_result and gives the `BattleSetup`, without `user_info`. The feature adds
/// the keys of its type. `own` is the player's battle deck, shuffled, unless it is given.
Record openBattle(Call& call, Stakes stakes, const Army& enemy, std::optional<Army> own = std::nullopt);

/// Ends a battle that nobody plays, like one that was reported, and gives the `BattleResult` for the report.
Record decideBattle(Call& call, Stakes stakes, bool won);

/// Tells the features and grants the rewards; the experience only after the reply, since the report adds it.
void settleBattle(Call& call, BattleOutcome& outcome);

}  // namespace practice
