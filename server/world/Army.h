#pragma once

#include "server/world/Dice.h"
#include "server/world/Player.h"

namespace practice {

struct Fighter {
    int cid = 0;
    int color = 0;
    /// An opponent draws no card of a later wave while it holds one of this.
    int wave = 1;
    /// The id of the owned card, if it is one.
    int id = 0;
};

/// One side of a battle.
struct Army {
    /// A player's battle deck, or another deck of theirs, in slot order.
    static Army of(const Player& player) { return of(player, player.battleDeck()); }
    static Army of(const Player& player, const Deck& deck);
    /// An opponent that a player of this level usually beats; the same for the same arguments. A race makes up most of
    /// its cards.
    static Army generate(int level, int seed, Race theme = Race::Any);

    /// Mixes the order of drawing within each wave, but puts a cheap card first so that the battle starts at once.
    Army& shuffle(Dice& dice);
    /// One number for how strong it is, to decide battles that nobody plays.
    int might() const;
    /// The array of `CardRecord` that a set-up holds: the king, then the cards.
    Value record() const;

    Fighter king;
    /// What the king has on top of its card's health.
    int kingHealth = 0;
    std::vector<Fighter> cards;
};

}  // namespace practice
