#pragma once

#include "server/world/Player.h"

namespace practice {

/// What the step to the next colour costs. A card takes a sacrifice or, unless it is a variation, `stones` hero
/// stones; a king takes a sacrifice and `seals` king's seals.
struct GrowthCost {
    int gold = 0;
    int stones = 0;
    int seals = 0;
};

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
