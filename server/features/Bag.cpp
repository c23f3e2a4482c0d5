/*
 * Lists what a player carries and turns two kinds of it into something else: potions are drunk and
 * card fragments become cards. The listing command builds three separate row lists from the same
 * player state, holding only what the player owns at least one of. Both changing commands check
 * the request first and touch the player's stock last, so a refused request costs nothing. The
 * star-based price of a card is shared by the listing, the badge count and the combining, which
 * keeps the three in agreement.
 */
#include <algorithm>

#include "server/Feature.h"

namespace practice {
namespace {

/// How the bag tells potions apart; other items are materials.
enum PotionType { STRENGTH = 0, POWER = 1 };

/// Fragments that make one card, by its stars.
int fragmentsPerCard(const CardTemplate& card) {
    // A three-star card takes 30 fragments.
    return 10 * card.stars;
}

Value potions(const Player& player) {
    Value rows = list();
    for (const ItemTemplate& kind : itemKinds()) {
        // Materials are skipped first, so each kind that is left and is not a strength potion goes
        // out as POWER.
        if (kind.use == ItemTemplate::Use::Material) continue;
        const int owned = player.owned(Gain::item(kind.id));
        if (owned < 1) continue;
        rows.append(Record{{"id", static_cast<int>(kind.id)},
                           {"name", kind.name},
                           {"desc", kind.description},
                           {"icon", kind.icon},
                           {"own_count", owned},
                           {"type", kind.use == ItemTemplate::Use::Strength ? STRENGTH : POWER},
                           {"point", kind.points}});
    }
    return rows;
}

Value materials(const Player& player) {
    Value rows = list();
    for (const ItemTemplate& kind : itemKinds()) {
        const int owned = player.owned(Gain::item(kind.id));
        if (kind.use != ItemTemplate::Use::Material || owned < 1) continue;
        rows.append(Record{{"id", static_cast<int>(kind.id)},
                           {"name", kind.name},
                           {"desc", kind.description},
                           {"icon", kind.icon},
                           {"own_count", owned}});
    }
    return rows;
}

/// A fragment's id is the `cid` of its card.
Value fragments(const Player& player) {
    Value rows = list();
    for (const auto& [cid, owned] : player.fragments) {
        if (owned < 1) continue;
        const CardTemplate& card = cardTemplate(cid);
        rows.append(Record{{"id", cid},
                           {"name", card.name},
                           {"desc", "Combine " + std::to_string(fragmentsPerCard(card)) + " to make the card."},
                           {"icon", card.icon()},
                           {"quality", card.stars},
                           {"own_count", owned},
                           {"magic_card_num", fragmentsPerCard(card)}});
    }
    return rows;
}

// Counts kinds, not cards: 65 fragments of a three-star card would make two cards but add one
// here.
int combinableKinds(const Player& player) {
    return static_cast<int>(std::ranges::count_if(player.fragments, [](const auto& entry) {
        return entry.second >= fragmentsPerCard(cardTemplate(entry.first));
    }));
}

Record listItems(Call& call) {
    return {{"potion", potions(call.player)},
            {"magic_debris", fragments(call.player)},
            {"material", materials(call.player)},
            {"user_info", call.userInfo()}};
}

/// The client raises its gauge by itself, so the reply holds no `user_info`.
Record usePotion(Call& call) {
    const ItemTemplate& kind = itemTemplate(static_cast<Item>(call.number("item_id")));
    // Materials are refused even when the player owns some; only then is the stock looked at.
    require(kind.use != ItemTemplate::Use::Material, "That cannot be drunk.");
    require(call.player.owned(Gain::item(kind.id)) > 0, "You have none of those left.");
    call.player.drink(kind.id);
    return {{"add_val", kind.points}};
}

/// The client lowers the fragment badge by itself, so the reply holds no `user_info`.
Record combineFragments(Call& call) {
    const int cid = call.number("item_id");
    // Checked before the map is indexed, since indexing would add an empty entry for a card whose
    // fragments the player does not have.
    require(call.player.fragments.contains(cid), "You have no such fragments.");
    const CardTemplate& card = cardTemplate(cid);
    const int needed = fragmentsPerCard(card);
    require(call.player.fragments[cid] >= needed, "Too few fragments for a whole card.");
    call.player.fragments[cid] -= needed;
    // An entry goes when it reaches zero: with 30 needed, 45 leaves 15 and 30 leaves no entry, so
    // a kind that has run out is refused as one the player lacks.
    if (call.player.fragments[cid] == 0) call.player.fragments.erase(cid);
    const OwnedCard& made = call.player.addCard(cid);
    return {{"card_info", cardRecord(call.player, made)}};
}

Record bagKeys(Call& call) {
    return {{"bag_debris_num", combinableKinds(call.player)}};
}

const Feature BAG = Feature()
                        .command("bag/user_item_list", listItems)
                        .command("bag/use_potion", usePotion)
                        .command("bag/make_magic_card", combineFragments)
                        .userInfo(bagKeys);

}  // namespace
}  // namespace practice
