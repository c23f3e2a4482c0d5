// Whom a skill reaches.

#include <algorithm>

#include "battle/rules/Battle.h"
#include "battle/rules/Wrapping.h"

namespace tarnox {
namespace {

using Targets = Battle::Targets;

// Both ends are included and the cards come in rising slot order, on which the tie rule of
// `highestBy` rests. A first slot beyond the last gives an empty list.
Targets livingIn(const BattleField& field, int firstSlot = FIRST_LANE, int lastSlot = LAST_LANE) {
    Targets cards;
    for (int slot = firstSlot; slot <= lastSlot; ++slot) {
        if (isAlive(field[slot])) cards.push_back(field[slot]);
    }
    return cards;
}

// The king is added whenever his slot is filled, without the test for life that lane cards must
// pass.
Targets withKing(Targets cards, const BattleField& field) {
    if (field[KING_SLOT]) cards.push_back(field[KING_SLOT]);
    return cards;
}

/// A gap opposite ends the run downwards only, so the lanes above it are still reached.
Targets unbrokenRun(const BattleField& field, int opposite) {
    // Both indexes stop one step outside the run, hence the + 1 and - 1 below. If lane 2 is
    // opposite and empty while 3 and 4 are held, `below` stays at 2 and the reach starts at lane
    // 3.
    int below = opposite;
    while (below >= FIRST_LANE && isAlive(field[below])) --below;
    int above = opposite + 1;
    while (above <= LAST_LANE && isAlive(field[above])) ++above;
    return livingIn(field, below + 1, above - 1);
}

/// The lane card with the highest score above 0; the lower lane wins a tie.
Targets highestBy(const BattleField& field, int (*score)(const MBattleCard&)) {
    Targets best;
    int bestScore = 0;
    for (MBattleCard* card : livingIn(field)) {
        // Starting from 0 means that a field without a wounded card gives `TARGET_MOST_WOUNDED` no
        // target at all.
        if (score(*card) <= bestScore) continue;
        bestScore = score(*card);
        best = {card};
    }
    return best;
}

}  // namespace

// The field may be that of either side, since only the actor's slot number is used. An unknown
// rule reaches nobody.
Targets Battle::getTargetCards(int rule, const MBattleCard& actor, const BattleField& field) {
    const int opposite = actor.getFightSlot();
    switch (rule) {
        case TARGET_OPPOSITE: return livingIn(field, opposite, opposite);
        case TARGET_KING: return withKing({}, field);
        // The king is reached only past a living card opposite; an empty lane yields no target,
        // not the king alone.
        case TARGET_OPPOSITE_AND_KING: return isAlive(field[opposite]) ? withKing({field[opposite]}, field) : Targets();
        case TARGET_ALL_LANES: return livingIn(field);
        case TARGET_NEIGHBOURS:
            // The card opposite is included. At the outer lanes the range is cut short so that it
            // never leaves the lanes.
            return livingIn(field, opposite > FIRST_LANE ? opposite - 1 : opposite,
                            opposite < LAST_LANE ? opposite + 1 : opposite);
        case TARGET_UNBROKEN_RUN: return unbrokenRun(field, opposite);
        case TARGET_MOST_WOUNDED:
            return highestBy(field,
                             [](const MBattleCard& card) { return wrapping::subtract(card.getHpMax(), card.getHp()); });
        case TARGET_STRONGEST: return highestBy(field, [](const MBattleCard& card) { return card.getAtk(); });
        case TARGET_ALL_DORMANT: {
            Targets cards = livingIn(field);
            std::erase_if(cards, [](const MBattleCard* card) { return card->getType() != CARD_KIND_DORMANT; });
            return cards;
        }
        default: return {};
    }
}

}  // namespace tarnox
