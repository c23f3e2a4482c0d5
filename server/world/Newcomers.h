#pragma once

#include "server/world/World.h"

namespace practice {

/// A new human player with the starting deck, before the choice of camp and nickname.
Player& addBeginner(World& world);
/// Gives a beginner what weeks of play would have: the guides done, every feature open, cards and riches.
void makeVeteran(Player& player);
/// Two dozen opponents, friends and guild mates, from level 3 to level 49.
void addComputerPlayers(World& world);

}  // namespace practice
