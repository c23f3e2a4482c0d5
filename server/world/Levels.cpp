/*
 * Computes a player's level from experience, what that level gives by formula, and what it opens
 * from a table.
 */
#include "server/world/Levels.h"

#include <algorithm>

namespace practice {
namespace {

struct Opening {
    int level;
    const char* name;
};

/// In the order of `Unlock`.
constexpr Opening OPENINGS[] = {{4, "Auto battle"}, {7, "Artifact snatching"}, {8, "The arena"},      {10, "Variation"},
                                {11, "Resolving"},  {12, "The tower"},         {13, "The guild hall"}};

}  // namespace

// Level 2 lies at 15 + 85 = 100 and level 3 at 60 + 170 = 230. The threshold itself is not enough:
// 100 experience is still level 1, and 101 is level 2.
int experienceThreshold(int level) {
    const int steps = level - 1;
    return 15 * steps * steps + 85 * steps;
}

int kingHealth(int level) {
    return 28 + 2 * level;
}

int deckSize(int level) {
    return std::min(6 + level / 3, 14);
}

int levelFor(int experience) {
    int level = 1;
    while (level < MAX_LEVEL && experience > experienceThreshold(level + 1)) ++level;
    return level;
}

int unlockLevel(Unlock feature) {
    return OPENINGS[static_cast<int>(feature)].level;
}

std::string lockedText(Unlock feature) {
    const Opening& opening = OPENINGS[static_cast<int>(feature)];
    return std::string(opening.name) + " opens at level " + std::to_string(opening.level) + ".";
}

}  // namespace practice
