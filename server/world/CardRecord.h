#pragma once

#include "server/world/Player.h"

namespace practice {

/// What the step to the next colour costs. Every step takes a sacrifice. A hero may take `stones` hero stones in its
/// place, unless it is a variation; a king needs `seals` king's seals as well.
struct GrowthCost {
    int gold = 0;
    int stones = 0;
    int seals = 0;
};

/// Whether there is a next colour for it.
bool canGrow(const OwnedCard& card);
GrowthCost growthCost(const OwnedCard& card);
/// The ids of the cards that may be sacrificed for this one: other copies that are in no deck, weakest first.
std::vector<int> sacrificesFor(const Player& player, const OwnedCard& card);

/// The "is_evolve" of a card.
enum class Growth { Possible, NoSacrifice, NoSeals, NoGold };
Growth growthOf(const Player& player, const OwnedCard& card);

int salePrice(const OwnedCard& card);
/// Whether it has the stars to be resolved.
bool canResolve(const OwnedCard& card);
/// The gold and the essence of resolving it.
int resolveGold(const OwnedCard& card);
int resolveEssence(const OwnedCard& card);

/// The `CardRecord` of a card that nobody owns, such as a reward on show. Its "id" is the `cid`.
Record cardRecord(int cid, int color = 0);
/// The `CardRecord` of an owned card. "group" is the text of its decks' ids, and "gold" its sale price.
Record cardRecord(const Player& owner, const OwnedCard& card);
/// The records of the cards among some rewards, keyed by the "d" of their `GainItem`.
Record rewardCardRecords(const Gains& gains);

}  // namespace practice
