#pragma once

#include "battle/rules/Battle.h"

namespace tarnox {

/// The seconds a player has for a move in a live match.
constexpr int BATTLE_IDLE_MAX_TIME = 30;

/// The rules of a live match. Both clients compute the whole battle and exchange only their placements.
///
/// Send `getMyPushCards`, which holds every placement of the move, dragged or automatic. Put the received pairs into
/// `getEnemyPushCards`, then draw and place for the opponent. The second mover does so before its own first move too.
class BattleOnline : public Battle {
public:
    /// Null when one of the decks has no king.
    static BattleOnline* create(Dictionary setup);

    /// Once the opponent is offline this client plays its side too.
    bool opponentOffline() const { return offline_; }
    void setOpponentOffline(bool offline) { offline_ = offline; }

    bool pushMyHandCardToFight(int handPosition, int slot) override;
    /// Applies the received pairs that are legal, and returns only those.
    const Placements& pushEnemyHandCardToFight() override;

private:
    // The second mover's client makes one more draw before the first half-turn, so its count runs half a round ahead.
    // That brings its mana from the first mover's up to its own, and these make up for the rest.
    bool hasFirstMoversMana() const override { return true; }
    void computeRound() override;
    bool roundCapReached() const override;

    /// The opponent's own client runs the aura only after a draw that brought a card.
    bool enemyAuraIsDue() const override { return !enemy_.drawn.empty(); }

    bool offline_ = false;
};

}  // namespace tarnox
