/*
 * Builds armies, either from a player's deck or generated from a level and a seed, then orders,
 * rates and serialises them. The king is kept apart from the other cards, and shuffle changes the
 * army in place.
 */
#include "server/world/Army.h"

#include <algorithm>

#include "server/world/CardRecord.h"

namespace practice {
namespace {

CardStats statsOf(const Fighter& fighter) {
    return cardTemplate(fighter.cid).statsAt(fighter.color);
}

}  // namespace

Army Army::of(const Player& player, const Deck& deck) {
    const auto fighter = [&](int id) {
        const OwnedCard& card = player.card(id);
        return Fighter{.cid = card.cid, .color = card.color, .id = id};
    };
    Army army{fighter(deck.king), practice::kingHealth(player.level())};
    std::ranges::transform(deck.cards, std::back_inserter(army.cards), fighter);
    return army;
}

Army Army::generate(int level, int seed, Race theme) {
    // The dice depend on seed and level alone, so the same arguments give the same army as long as
    // the order of the rolls below is kept.
    Dice dice{static_cast<std::uint64_t>(seed) * MAX_LEVEL + static_cast<std::uint64_t>(level)};
    const int topStars = std::min((level + 15) / 10, MAX_STARS);
    // At level 10 the sum runs from 10 to 19, so a color is 0 or 1, rolled anew for each card.
    const auto color = [&] { return std::min((level + dice.below(10)) / 16, TOP_COLOR); };

    Army army{{kingOfCamp(1 + dice.below(CAMP_COUNT), level / 20), color()}, practice::kingHealth(level) * 3 / 4};
    for (int slot = 0; slot < deckSize(level) - 1; ++slot) {
        // Every third card is a humble one, as something must be affordable in the first rounds.
        const int maxStars = slot % 3 == 0 ? std::min(topStars, 2) : topStars;
        const int minStars = std::max(maxStars - 2, 1);
        std::vector<int> choice = fighters(minStars, maxStars, dice.chance(70) ? theme : Race::Any);
        // The theme may have no fighter in this range of stars, so the choice widens to any race.
        if (choice.empty()) choice = fighters(minStars, maxStars);
        army.cards.push_back({dice.pick(choice), color()});
    }
    return army;
}

Army& Army::shuffle(Dice& dice) {
    dice.shuffle(cards.begin(), cards.end());
    // Stable, so cards keep their shuffled order within a wave.
    std::ranges::stable_sort(cards, {}, &Fighter::wave);
    // Costs below 2 count as 2, so the first such card in the shuffled order opens. It comes from
    // the lowest wave, which keeps the waves in order after the swap.
    const auto opener = std::ranges::min_element(
        cards, {}, [](const Fighter& card) { return std::pair(card.wave, std::max(statsOf(card).cost, 2)); });
    if (opener != cards.end()) std::iter_swap(cards.begin(), opener);
    return *this;
}

int Army::might() const {
    int sum = kingHealth + statsOf(king).health;
    for (const Fighter& card : cards) {
        const CardStats stats = statsOf(card);
        sum += 3 * stats.attack + stats.health + 2 * (cardTemplate(card.cid).stars + card.color);
    }
    return sum;
}

Value Army::record() const {
    const auto recordOf = [](const Fighter& fighter) {
        Record record = cardRecord(fighter.cid, fighter.color);
        record.add({{"id", fighter.id ? fighter.id : fighter.cid}, {"wave", fighter.wave}});
        return record;
    };
    Value stack = list(recordOf(king));
    // The king stands first in the stack, and its hit points join the card's health with the
    // king's own, at least 1.
    stack[0]["hp"] = std::max(statsOf(king).health + kingHealth, 1);
    for (const Fighter& card : cards) stack.append(recordOf(card));
    return stack;
}

}  // namespace practice
