/*
 * Makes cards grow, and sells or resolves them. In `grow`, `payForStep` takes the price; a card at
 * `STRENGTHENED_COLOR` must then pass the throw in `tryVariation`, while below it the step always
 * succeeds, and `choiceFor` describes the card for its next step. Blessings, kept per number of
 * stars, raise the odds of that throw. Selling and resolving share `partWithCards` and differ in
 * the worth of a card. Both paths test their requirements before they take anything.
 */
#include "server/features/Growth.h"

#include <algorithm>
#include <set>
#include <unordered_map>

#include "engine/base/Numbers.h"
#include "server/Feature.h"

namespace practice {
namespace {

constexpr int FULL_BLESSING = 100;
// Both what a failed variation earns and what one purchase adds, so five of either fill the
// blessing.
constexpr int BLESSING_STEP = 20;
// The chance in percent without any blessing. It rises evenly to 100 with a full one.
constexpr int BASE_CHANCE = 30;
/// Cards with this many stars are kept out of sight on the sell screen until the player asks for them.
constexpr int PRECIOUS_STARS = 4;

/// The "is_variation" of a result.
enum class Outcome { Failed, Varied, Strengthened };

/// Growth replies give "group" as a number, and "gold" for the matter at hand.
Record growthRecord(const Spares& spares, const OwnedCard& card, int gold) {
    return cardRecord(spares, card).add({{"group", spares.isInDeck(card.id) ? 1 : 0}, {"gold", gold}});
}

Record growthRecord(const Spares& spares, const OwnedCard& card) {
    return growthRecord(spares, card, growthCost(card).gold);
}

/// How many of the card's next steps the player's hero stones pay for.
int stoneSteps(const Player& player, OwnedCard card) {
    int stones = player.owned(Gain::item(Item::HeroStone));
    int steps = 0;
    // The card is a copy, so raising its color just tries out the next step. If two steps cost 3
    // and 5 stones, 7 stones would pay for one, as 4 are left for the second. A step without a
    // price in stones ends the count.
    for (; growthCost(card).stones > 0 && growthCost(card).stones <= stones; ++card.color, ++steps) {
        stones -= growthCost(card).stones;
    }
    return steps;
}

/// The cards that could grow by a sacrifice at once.
Record badges(Call& call) {
    const Player& player = call.player;
    const Spares spares(player);
    int strengthenings = 0;
    int variations = 0;
    for (const OwnedCard& card : player.cards) {
        if (spares.countFor(card) == 0 || growthOf(spares, card) != Growth::Possible) continue;
        // The color tells which step comes next: at `STRENGTHENED_COLOR` it is a variation,
        // otherwise a strengthening.
        ++(card.color == STRENGTHENED_COLOR ? variations : strengthenings);
    }
    return {{"evolve_num", strengthenings}, {"variation_num", player.isOpen(Unlock::Variation) ? variations : 0}};
}

// ---- The blessing ----

int blessingOf(Player& player, int stars) {
    auto& blessings = player.state<Blessings>();
    // The two parts add up to no more than a full blessing: 60 earned and 60 bought count as 100.
    return std::min(engine::addSaturating(blessings.earned[stars], blessings.bought[stars]), FULL_BLESSING);
}

// The price grows with what was bought since the last try. At 3 stars the first purchase costs 15
// diamonds, the second 30 and the third 45.
int blessingPrice(Player& player, int stars) {
    return engine::multiplySaturating(5 * stars, 1 + player.state<Blessings>().bought[stars] / BLESSING_STEP);
}

Record buyBlessing(Call& call) {
    const int stars = call.number("card_quality");
    call.player.requireOpen(Unlock::Variation);
    // The number comes from the client and picks the entry in the blessings, so it is tested
    // before they are read.
    require(stars >= 1 && stars <= MAX_STARS, "There is no such blessing.");
    require(blessingOf(call.player, stars) < FULL_BLESSING, "The blessing is already full.");
    // Has to come before `bought` is raised, since the price depends on it. The reply then gives
    // the price of the next purchase.
    call.player.spend(Gain::diamonds(blessingPrice(call.player, stars)));
    int& bought = call.player.state<Blessings>().bought[stars];
    bought = engine::addSaturating(bought, BLESSING_STEP);
    return {{"tmp_wishes_val", bought},
            {"tmp_wishes_diamond", blessingPrice(call.player, stars)},
            {"user_info", call.userInfo()}};
}

bool tryVariation(Call& call, int stars) {
    // A blessing of 40 gives 30 + 40 * 70 / 100 = 58 percent. Multiplying before dividing keeps
    // the whole division from dropping the bonus.
    const int chance = BASE_CHANCE + blessingOf(call.player, stars) * (100 - BASE_CHANCE) / FULL_BLESSING;
    const bool varied = call.world.dice.chance(chance);
    auto& blessings = call.player.state<Blessings>();
    // The bought part is used up whatever the result. The earned part grows by a step with each
    // failure and is cleared by a success, so failures alone raise the chance from 30 to 44, 58,
    // 72, 86 and then 100.
    blessings.bought[stars] = 0;
    blessings.earned[stars] = varied ? 0 : std::min(blessings.earned[stars] + BLESSING_STEP, FULL_BLESSING);
    return varied;
}

// ---- Strengthening and variation ----

Record listMainCards(Call& call) {
    const Player& player = call.player;
    const bool variation = call.number("evolve_type") == 1;
    if (variation) player.requireOpen(Unlock::Variation);

    const Spares spares(player);
    Record lists{{"show_card", Record()}, {"hidden_card", Record()}, {"vice_card", Record()}};
    for (const OwnedCard& card : player.cards) {
        // The comparison with `variation` gives each screen its own cards: those at
        // `STRENGTHENED_COLOR` for variation, those of other colors for strengthening.
        const bool due = canGrow(card) && (card.color == STRENGTHENED_COLOR) == variation;
        // Tested in this order, so each card lands in exactly one list: a spare copy comes before
        // stones, and whatever cannot take a step on this screen goes to "vice_card".
        const char* name = due && spares.countFor(card) > 0      ? "show_card"
                           : due && stoneSteps(player, card) > 0 ? "hidden_card"
                                                                 : "vice_card";
        lists[name][std::to_string(card.id)] = growthRecord(spares, card);
    }
    return {{"card_info", lists}, {"user_info", call.userInfo()}};
}

Record materialRecord(Item kind, int needed) {
    const ItemTemplate& item = itemTemplate(kind);
    return {{"icon", item.icon}, {"name", item.name}, {"desc", item.description}, {"type", 2}, {"num", needed}};
}

/// The card with what its next step takes. The deck editor gets the sacrifices' records, and no offer of stones.
Record choiceFor(Call& call, const OwnedCard& card) {
    Player& player = call.player;
    const bool inEditor = call.has("from");
    const GrowthCost cost = growthCost(card);
    const int stars = card.kind().stars;
    // With 0 steps in the editor, the hero stones are left out of the material and "is_material"
    // is 0.
    const int steps = inEditor ? 0 : stoneSteps(player, card);

    const Spares spares(player);
    // The first copy with each id, as `Player::card` finds it, without a search of the collection for each.
    std::unordered_map<int, const OwnedCard*> byId;
    if (inEditor) {
        for (const OwnedCard& owned : player.cards) byId.try_emplace(owned.id, &owned);
    }
    // The editor expects records keyed by card id, the other screen a plain list of ids.
    Value sacrifices = inEditor ? Value(Record()) : list();
    // A card that cannot grow gets no sacrifices, and "material" is then 0.
    for (const int id : canGrow(card) ? sacrificesFor(player, card) : std::vector<int>()) {
        if (inEditor) {
            sacrifices[std::to_string(id)] = growthRecord(spares, *byId.at(id));
        } else {
            sacrifices.append(id);
        }
    }
    Value material = list();
    if (cost.seals > 0) material.append(materialRecord(Item::KingSeal, cost.seals));
    // "num" is the price of the next step in stones, and "count" is how many steps in a row the
    // player's stones would pay for.
    if (steps > 0) material.append(materialRecord(Item::HeroStone, cost.stones).add({{"count", steps}}));

    return {{"main_evolve_card", growthRecord(spares, card).add({{"material", static_cast<int>(sacrifices.size())}})},
            {"vice_evolve_card", sacrifices},
            {"item_evolve", material},
            {"user_data",
             {{"spend_gold", canGrow(card) ? cost.gold : 0},
              {"is_material", steps > 0 ? 1 : 0},
              {"wishes_val", player.state<Blessings>().earned[stars]},
              {"tmp_wishes_val", player.state<Blessings>().bought[stars]},
              {"tmp_wishes_diamond", blessingPrice(player, stars)},
              {"tmp_wishes_tips", blessingOf(player, stars) == FULL_BLESSING ? "The blessing is already full." : ""}}},
            {"user_info", call.userInfo()}};
}

Record chooseMainCard(Call& call) {
    return choiceFor(call, call.player.card(call.number("user_card_id")));
}

// Takes gold and seals, and with them either hero stones or one other card. It refuses by
// `require`, before the first payment.
void payForStep(Call& call, const OwnedCard& card) {
    Player& player = call.player;
    const GrowthCost cost = growthCost(card);
    const bool withStones = call.number("material") == 1;
    const int sacrifice = call.number("vice_card_id");
    const Gains prices{Gain::gold(cost.gold), Gain::item(Item::KingSeal, cost.seals),
                       Gain::item(Item::HeroStone, withStones ? cost.stones : 0)};

    require(canGrow(card), "This card cannot grow any further.");
    if (card.color == STRENGTHENED_COLOR) player.requireOpen(Unlock::Variation);
    // The client names the sacrifice, so it has to be among the cards that `sacrificesFor` allows.
    // For stones, the step must have a price in stones, or it would cost none.
    require(withStones ? cost.stones > 0 : std::ranges::count(sacrificesFor(player, card), sacrifice) > 0,
            "This step takes a spare copy of the card.");
    // All prices are tested before the first is spent, so a player short of seals does not lose
    // the gold. Parts that the step does not need have amount 0 and pass.
    for (const Gain& price : prices) {
        require(player.owned(price) >= price.amount, "You do not have enough: " + price.name() + ".");
    }
    for (const Gain& price : prices) player.spend(price);
    if (!withStones) player.removeCard(sacrifice);
}

/// What the card detail plays. A changed skill goes by the id that it has on the card as it is now.
Record newsOf(const Record& before, const Record& after) {
    const auto change = [](const Value& from, const Value& to) { return Record{{"bef", from}, {"aft", to}}; };
    Record news{
        {"card_atk_hp", {{"hp", change(before["hp"], after["hp"])}, {"atk", change(before["atk"], after["atk"])}}},
        {"unlock_skill", Record()},
        {"change_info", list()}};
    for (const char* slot : {"skill_a", "skill_b", "skill_c"}) {
        const Value& old = before[slot];
        const Value& skill = after[slot];
        // Holds one skill; if several slots changed, the last one stays.
        if (old["is_open"] != skill["is_open"]) news["unlock_skill"] = skill;
        // A slot that keeps its skill id is left out of "change_info", even if it has just opened.
        if (old["id"] == skill["id"]) continue;
        news["change_info"].append(Record{{"id", change(skill["id"], skill["id"])},
                                          {"name", change(old["name"], skill["name"])},
                                          {"desc", change(old["desc"], skill["desc"])}});
    }
    return news;
}

Record grow(Call& call) {
    Player& player = call.player;
    // A copy, because the payment can remove a card from the collection that a reference would
    // point into, and because `newsOf` needs the values from before the step.
    const OwnedCard before = player.card(call.number("main_card_id"));
    payForStep(call, before);

    Outcome outcome = Outcome::Strengthened;
    if (before.color == STRENGTHENED_COLOR) {
        outcome = tryVariation(call, before.kind().stars) ? Outcome::Varied : Outcome::Failed;
    }
    // Looked up after the payment, when the collection no longer changes.
    OwnedCard& card = player.card(before.id);
    // A failed variation leaves the color as it was, but the price and the sacrifice are gone.
    if (outcome != Outcome::Failed) ++card.color;
    return choiceFor(call, card)
        .add(newsOf(cardRecord(player, before), cardRecord(player, card)))
        .add({{"is_variation", outcome}, {"magic_bubble", badges(call)}});
}

// ---- Selling and resolving ----

Record listForSale(Call& call) {
    const Spares spares(call.player);
    Record lists{{"show_card", Record()}, {"hidden_card", Record()}};
    for (const OwnedCard& card : call.player.cards) {
        // Cards in a deck are not offered. `partWithCards` does its own tests on the request, by
        // other rules.
        if (spares.isInDeck(card.id)) continue;
        lists[card.kind().stars >= PRECIOUS_STARS ? "hidden_card" : "show_card"][std::to_string(card.id)] =
            growthRecord(spares, card, salePrice(card));
    }
    return {{"card_info", lists}, {"user_info", call.userInfo()}};
}

Record listForResolving(Call& call) {
    call.player.requireOpen(Unlock::Resolve);
    const Spares spares(call.player);
    Record cards;
    for (const OwnedCard& card : call.player.cards) {
        if (spares.isInDeck(card.id) || !canResolve(card)) continue;
        cards[std::to_string(card.id)] = growthRecord(spares, card, resolveGold(card));
    }
    return {{"card_info", {{"show_card", cards}}}, {"user_info", call.userInfo()}};
}

/// Takes the cards of the request, all or none, for what `worthOf` gives.
Record partWithCards(Call& call, Gains (*worthOf)(const OwnedCard&)) {
    Player& player = call.player;
    const std::vector<int> ids = call.numbers("user_card_idx");
    // Looked up once, so that giving up much of a large collection takes no search of it for each card.
    const std::set<int> leaving(ids.begin(), ids.end());
    std::set<int> kings;
    // The leaders of all decks are protected, not just that of the battle deck.
    for (const Deck& deck : player.decks) kings.insert(deck.king);
    std::unordered_map<int, const OwnedCard*> owned;
    for (const OwnedCard& card : player.cards) owned.try_emplace(card.id, &card);
    // The set drops repeated ids, so for 7, 7 the sizes are 1 and 2. Without this test the loop
    // below would pay twice for one card.
    require(leaving.size() == ids.size(), "A card can only be given up once.");
    Gains gains;
    for (const int id : ids) {
        require(!kings.contains(id), "A deck needs its leader.");
        require(owned.contains(id), "You no longer have that card.");
        // The worth is read while the cards are still there, and `worthOf` may itself refuse, as
        // it does in `resolve`. Both need this to come before the removal.
        std::ranges::copy(worthOf(*owned.at(id)), std::back_inserter(gains));
    }
    require(!std::ranges::all_of(player.battleDeck().cards, [&](int id) { return leaving.contains(id); }),
            "Your battle deck needs at least one card.");

    // The pointers in `owned` must not be used from here on, as the cards they point to may be
    // gone or moved.
    player.removeCards(leaving);
    player.grant(gains);
    return badges(call).add({{"user_info", call.userInfo()}});
}

Record sell(Call& call) {
    return partWithCards(call, [](const OwnedCard& card) { return Gains{Gain::gold(salePrice(card))}; });
}

Record resolve(Call& call) {
    call.player.requireOpen(Unlock::Resolve);
    return partWithCards(call, [](const OwnedCard& card) {
        // Runs for each card before any is removed, so one card that cannot be resolved stops the
        // whole request.
        require(canResolve(card), "That card has too few stars to be resolved.");
        return Gains{Gain::gold(resolveGold(card)), Gain::essence(resolveEssence(card))};
    });
}

Record showHub(Call& call) {
    return {{"user_info", call.userInfo()}};
}

const Feature FEATURE = Feature()
                            .command("card/user_card_strengthen", showHub)
                            .command("card/user_evolve_card", listMainCards)
                            .command("card/choose_evolve_card", chooseMainCard)
                            .command("card/card_evolve_result", grow)
                            .command("card/sale_card_bless", buyBlessing)
                            .command("card/user_sale_card", listForSale)
                            .command("card/user_resolve_card", listForResolving)
                            .command("card/sale_card_result", sell)
                            .command("card/sale_resolve_result", resolve)
                            .userInfo(badges);

}  // namespace
}  // namespace practice
