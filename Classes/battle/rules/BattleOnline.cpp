/*
 * Adapts the shared rules to a live match by recording manual placements, replaying the received
 * ones until the opponent is offline, and correcting the round number for the second mover.
 */
#include "battle/rules/BattleOnline.h"

namespace tarnox {

BattleOnline* BattleOnline::create(Dictionary setup) {
    return make<BattleOnline>(setup);
}

bool BattleOnline::pushMyHandCardToFight(int handPosition, int slot) {
    if (!Battle::pushMyHandCardToFight(handPosition, slot)) return false;
    if (!offline_) mine_.placed[handPosition] = slot;
    return true;
}

const Placements& BattleOnline::pushEnemyHandCardToFight() {
    if (offline_) return Battle::pushEnemyHandCardToFight();
    // Emptying the map first means that only accepted pairs get back into it.
    for (const auto& [handPosition, slot] : std::exchange(enemy_.placed, {})) {
        // `place` itself would replace a card in an occupied slot.
        const bool slotIsFree = slot >= FIRST_LANE && slot <= SIDE_SLOT && !enemy_.field[slot];
        if (slotIsFree && enemy_.place(handPosition, slot)) enemy_.placed[handPosition] = slot;
    }
    return enemy_.placed;
}

void BattleOnline::computeRound() {
    Battle::computeRound();
    if (!getMyFirst()) --curRound_;
}

bool BattleOnline::roundCapReached() const {
    // The second mover sees each of the first mover's half-turns under the number of the round before.
    const bool shownOneLower = !getMyFirst() && !getMyTurn();
    // A shown 39 counts as 40 here, so both clients stop together.
    return curRound_ + (shownOneLower ? 1 : 0) >= ROUND_CAP;
}

}  // namespace tarnox
