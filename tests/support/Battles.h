#pragma once

#include "tests/support/Journey.h"

/// For journeys that pass through a battle:
///
///     rigBattle(server, "team/team_battle", Outcome::Win);
///     player.tap(text("Fight"));
///     finishBattle(player);
namespace testkit {

enum class Outcome { Win, Loss };

/// Leaves the losing side of a set-up nothing but its king, with one hit point. Nothing else changes.
void rig(practice::Record& setup, Outcome outcome);

/// Does that to every set-up that `command` answers, until `server.restore(command)`.
void rigBattle(practice::PracticeServer& server, const std::string& command, Outcome outcome);

/// Lets the battle on the screen play itself, by trusteeship and accelerated, until its report is open.
Player& playToReport(Player& player);

/// Taps through the open report, with its chests, its won cards and any new level, until it is gone.
Player& closeReport(Player& player);

/// Both of the above.
Player& finishBattle(Player& player);

}  // namespace testkit
