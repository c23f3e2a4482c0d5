/*
 * Works out what an owned card is worth, what its next colour costs and what can feed that step,
 * and puts it all into the records that describe cards. `Spares` scans the decks and the
 * collection once; `feedFor`, `growthOf` and the record of an owned card then ask it instead of
 * scanning again. It keeps a reference to the player and the counts as of its making, so it must
 * not outlive the player and has to be made anew once cards or decks change.
 */
#include "server/world/CardRecord.h"

#include <algorithm>
#include <utility>

#include "engine/base/Numbers.h"

namespace practice {
namespace {

constexpr int MIN_RESOLVE_STARS = 3;
constexpr int RELIC_WORTH = 10;
constexpr const char* SKILL_KEYS[] = {"skill_a", "skill_b", "skill_c"};

/// Grows with the stars, and with the copies that went into the card.
int worth(const OwnedCard& card) {
    const CardTemplate& kind = card.kind();
    // A three-star hero at colour 1 is worth 3 * 3 * 2 = 18: it sells for 900 gold, or resolves
    // into 180 gold and 36 essence.
    return kind.stars * kind.stars * (card.color + 1) * (kind.type == CardType::Relic ? RELIC_WORTH : 1);
}

/// How many ways the player has to feed the card's next step.
int feedFor(const Spares& spares, const OwnedCard& card) {
    if (!canGrow(card)) return 0;
    const int stones = growthCost(card).stones;
    // Only whole steps count, and a step without a price in stones must not divide by zero. With
    // 13 stones, a three-star hero at colour 1, who takes 6 a step, has two uses.
    const int stoneUses = stones > 0 ? spares.owner().owned(Gain::item(Item::HeroStone)) / stones : 0;
    return engine::addSaturating(spares.countFor(card), stoneUses);
}

}  // namespace

bool canGrow(const OwnedCard& card) {
    return card.color < TOP_COLOR && card.kind().type != CardType::Relic;
}

GrowthCost growthCost(const OwnedCard& card) {
    const CardTemplate& kind = card.kind();
    const int step = card.color + 1;
    const bool isKing = kind.type == CardType::King;
    // At colour 1, a three-star hero pays 100 * 3 * 2 = 600 gold. Zero stones mean that none can
    // replace the sacrifice, as for kings, magic and the step to the top colour.
    return {.gold = 100 * kind.stars * step,
            .stones = kind.type == CardType::Hero && card.color < STRENGTHENED_COLOR ? kind.stars * step : 0,
            .seals = isKing ? step : 0};
}

std::vector<int> sacrificesFor(const Player& player, const OwnedCard& card) {
    const Spares spares(player);
    std::vector<OwnedCard> copies;
    std::ranges::copy_if(player.cards, std::back_inserter(copies), [&](const OwnedCard& other) {
        return other.cid == card.cid && other.id != card.id && !spares.isInDeck(other.id);
    });
    // Stable, so copies of one colour keep the order of the collection.
    std::ranges::stable_sort(copies, {}, &OwnedCard::color);
    std::vector<int> ids;
    std::ranges::transform(copies, std::back_inserter(ids), &OwnedCard::id);
    return ids;
}

Spares::Spares(const Player& owner) : owner_(owner) {
    for (std::size_t index = 0; index < owner.decks.size(); ++index) {
        const Deck& deck = owner.decks[index];
        const std::string number = std::to_string(index + 1);
        std::unordered_map<int, bool> named;
        const auto mark = [&](int cardId) {
            // A deck that holds a card twice is named once.
            if (std::exchange(named[cardId], true)) return;
            std::string& ids = decksOf_[cardId];
            ids += (ids.empty() ? "" : ",") + number;
        };
        mark(deck.king);
        for (const int cardId : deck.cards) mark(cardId);
    }
    // Needs the loop over the decks to be done, since `isInDeck` reads what it gathered.
    for (const OwnedCard& card : owner.cards) {
        if (isInDeck(card.id)) continue;
        ++byKind_[card.cid];
        ++byCopy_[{card.cid, card.id}];
    }
}

int Spares::countFor(const OwnedCard& card) const {
    const auto kind = byKind_.find(card.cid);
    if (kind == byKind_.end()) return 0;
    const auto copy = byCopy_.find({card.cid, card.id});
    // A card in a deck was not counted, so nothing is taken off for it. Of three copies with one
    // in a deck, that one has 2 to feed it and each of the others has 1.
    return kind->second - (copy == byCopy_.end() ? 0 : copy->second);
}

std::string Spares::deckIdsOf(int cardId) const {
    const auto found = decksOf_.find(cardId);
    return found == decksOf_.end() ? std::string() : found->second;
}

Growth growthOf(const Spares& spares, const OwnedCard& card) {
    const GrowthCost cost = growthCost(card);
    // A card that cannot grow ends here too, as `feedFor` gives 0 for it. After that, a lack of
    // seals is told before a lack of gold.
    if (feedFor(spares, card) == 0) return Growth::NoSacrifice;
    const Player& player = spares.owner();
    if (player.owned(Gain::item(Item::KingSeal)) < cost.seals) return Growth::NoSeals;
    return player.gold < cost.gold ? Growth::NoGold : Growth::Possible;
}

Growth growthOf(const Player& player, const OwnedCard& card) {
    return growthOf(Spares(player), card);
}

int salePrice(const OwnedCard& card) {
    return 50 * worth(card);
}

bool canResolve(const OwnedCard& card) {
    return card.kind().stars >= MIN_RESOLVE_STARS;
}

int resolveGold(const OwnedCard& card) {
    return 10 * worth(card);
}

int resolveEssence(const OwnedCard& card) {
    return 2 * worth(card);
}

Record cardRecord(int cid, int color) {
    const OwnedCard card{cid, cid, color};
    const CardTemplate& kind = card.kind();
    const CardStats stats = kind.statsAt(color);
    Record record{{"id", cid},
                  {"cid", cid},
                  {"icon", kind.art()},
                  {"name", kind.name},
                  {"desc", kind.description},
                  {"color", color},
                  {"quality", kind.stars},
                  {"type", kind.type},
                  {"race_id", kind.race},
                  {"race_name", raceName(kind.race)},
                  {"cost", stats.cost},
                  {"atk", stats.attack},
                  {"hp", stats.health + (kind.type == CardType::King ? kingHealth(1) : 0)},
                  {"atk_type", kind.attackType},
                  {"burst", kind.bursts() ? 1 : 0},
                  {"wave", 1},
                  {"gold", salePrice(card)},
                  {"essence", resolveEssence(card)},
                  {"sl_gold", salePrice(card)},
                  {"rs_gold", resolveGold(card)},
                  {"rs_essence", resolveEssence(card)},
                  {"is_resolve", canResolve(card) ? 0 : 1},
                  {"is_evolve", Growth::NoSacrifice},
                  {"material", 0},
                  {"group", ""},
                  {"is_group", 0},
                  {"is_new", 0}};
    // Stops at the first empty skill, so the filled ones must come first. Slot 0 is open at colour
    // 0, slot 2 only from colour 2.
    for (int slot = 0; slot < std::ssize(kind.skills) && kind.skills[slot].kind != SkillKind::None; ++slot) {
        const Skill skill = kind.skills[slot];
        record[SKILL_KEYS[slot]] = skillRecord(color == TOP_COLOR ? improved(skill) : skill, color >= slot);
    }
    return record;
}

Record cardRecord(const Spares& spares, const OwnedCard& card) {
    Record record = cardRecord(card.cid, card.color);
    const Player& owner = spares.owner();
    const CardTemplate& kind = card.kind();
    // Replaces the whole sum, because the plain record already holds the king's health of level 1.
    if (kind.type == CardType::King) record["hp"] = kind.statsAt(card.color).health + kingHealth(owner.level());
    record.add({{"id", card.id},
                {"is_evolve", growthOf(spares, card)},
                {"material", feedFor(spares, card)},
                {"group", spares.deckIdsOf(card.id)},
                {"is_group", spares.isInDeck(card.id) ? 1 : 0}});
    return record;
}

Record cardRecord(const Player& owner, const OwnedCard& card) {
    return cardRecord(Spares(owner), card);
}

Record rewardCardRecords(const Gains& gains) {
    Record records;
    for (const Gain& gain : gains) {
        // Several gains of the same card share a key and leave one record.
        if (gain.type == GainType::Card) records[std::to_string(gain.id)] = cardRecord(gain.id);
    }
    return records;
}

}  // namespace practice
