#pragma once

#include <map>
#include <unordered_map>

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

/// What of a player's collection may be sacrificed, and which cards its decks hold, gathered in one pass. A listing
/// that asked the whole collection again for each of its cards would take the square of the collection's size.
class Spares {
public:
    explicit Spares(const Player& owner);

    const Player& owner() const { return owner_; }
    /// As many as `sacrificesFor` gives.
    int countFor(const OwnedCard& card) const;
    bool isInDeck(int cardId) const { return decksOf_.contains(cardId); }
    /// The ids of the decks that hold the card, as "1,3".
    std::string deckIdsOf(int cardId) const;

private:
    const Player& owner_;
    std::unordered_map<int, std::string> decksOf_;
    /// Cards in no deck: by `cid`, and by `cid` and id together, since a copy never feeds itself.
    std::unordered_map<int, int> byKind_;
    std::map<std::pair<int, int>, int> byCopy_;
};

/// The "is_evolve" of a card.
enum class Growth { Possible, NoSacrifice, NoSeals, NoGold };
Growth growthOf(const Spares& spares, const OwnedCard& card);
Growth growthOf(const Player& player, const OwnedCard& card);

int salePrice(const OwnedCard& card);
/// Whether it has the stars to be resolved.
bool canResolve(const OwnedCard& card);
/// The gold and the essence of resolving it.
int resolveGold(const OwnedCard& card);
int resolveEssence(const OwnedCard& card);

/// The `CardRecord` of a card that nobody owns, such as a reward on show. Its "id" is the `cid`.
Record cardRecord(int cid, int color = 0);
/// The `CardRecord` of an owned card. "group" is the text of its decks' ids, and "gold" its sale price. A listing
/// passes the owner's `Spares`, made once for all of its cards.
Record cardRecord(const Spares& spares, const OwnedCard& card);
Record cardRecord(const Player& owner, const OwnedCard& card);
/// The records of the cards among some rewards, keyed by the "d" of their `GainItem`.
Record rewardCardRecords(const Gains& gains);

}  // namespace practice
