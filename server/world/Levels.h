#pragma once

#include <string>

namespace practice {

constexpr int MAX_LEVEL = 60;

// The client levels up by itself from Configure/LevelUpSettings.plist, which must hold these three columns.

/// A player reaches `level` with more experience than this.
int experienceThreshold(int level);
int kingHealth(int level);
/// How many cards a deck holds besides its king.
int deckSize(int level);

int levelFor(int experience);

/// What opens as a player advances, in the order in which the feature guides must run.
enum class Unlock { AutoBattle, Snatch, Arena, Variation, Resolve, Tower, Guild };

int unlockLevel(Unlock feature);
/// What the player is told while it is locked.
std::string lockedText(Unlock feature);

}  // namespace practice
