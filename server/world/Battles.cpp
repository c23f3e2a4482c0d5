/*
 * Opens battles and settles them, whether they were played or only decided. The stakes get their
 * chests first, so that the chests on show are the ones that can be won; they then wait in the
 * player's `battle`, or go straight into an outcome. Settling lets the listeners of the battle's
 * type change that outcome before anything is granted from it.
 */
#include "server/world/Battles.h"

#include "server/Feature.h"

namespace practice {
namespace {

enum ReportLayout { PLAIN_REPORT = 0, VERSUS_REPORT = 2 };

bool isVersus(BattleType type) {
    return type == BattleType::ArenaTicket || type == BattleType::Snatch || type == BattleType::Arena;
}

/// Never experience: the report would add that of all three chests.
void fillChests(Stakes& stakes, Dice& dice) {
    // Chests that the stakes bring along are kept.
    if (!isVersus(stakes.type) || !stakes.chests.empty()) return;
    // The gold runs from 100 to 300 in steps of 50, so a roll of 3 gives 250. The shuffle decides
    // the prize, since settling grants the front chest.
    stakes.chests = {Gain::gold(100 + 50 * dice.below(5)), Gain::item(Item::HeroStone), Gain::diamonds(5)};
    dice.shuffle(stakes.chests.begin(), stakes.chests.end());
}

Value wonCards(const Gains& wins) {
    Value cards = list();
    for (const Gain& gain : wins) {
        // One record for each card gain, whatever its amount.
        if (gain.type == GainType::Card) cards.append(cardRecord(gain.id));
    }
    return cards;
}

Record versusExtras(const Player& player, const Stakes& stakes) {
    if (!isVersus(stakes.type)) return {};
    return {
        {"pvp_gain", stakes.chests},
        {"button", {{"team_lock", player.isOpen(Unlock::Tower) ? 0 : 1}, {"team_tips", lockedText(Unlock::Tower)}}}};
}

}  // namespace

Record openBattle(Call& call, Stakes stakes, const Army& enemy, std::optional<Army> own) {
    if (!own) own = Army::of(call.player).shuffle(call.world.dice);
    fillChests(stakes, call.world.dice);
    Record rewards{{"gain_wins", stakes.wins}, {"gain_losts", stakes.losses}, {"card", wonCards(stakes.wins)}};
    rewards.add(versusExtras(call.player, stakes));
    Record setup{{"battle_type", stakes.type},
                 {"my_card_stack", *own},
                 {"enemy_card_stack", enemy},
                 {"stage_gain", std::move(rewards)}};
    // Moved only now, as the records above still read the stakes.
    call.player.battle = std::move(stakes);
    return setup;
}

Record decideBattle(Call& call, Stakes stakes, bool won) {
    fillChests(stakes, call.world.dice);
    BattleOutcome outcome{std::move(stakes), won};
    // Settled before the report is built, which thus shows rewards that a listener changed.
    settleBattle(call, outcome);
    Record result{{"iswin", won},
                  {"result_type", isVersus(outcome.type) ? VERSUS_REPORT : PLAIN_REPORT},
                  {"gain", won ? outcome.wins : outcome.losses},
                  {"get_card", won ? wonCards(outcome.wins) : list()},
                  {"onlyPopSelf", 1}};
    result.add(versusExtras(call.player, outcome));
    return result;
}

void settleBattle(Call& call, BattleOutcome& outcome) {
    const auto [first, last] = Feature::all().battleEnded.equal_range(outcome.type);
    for (auto listener = first; listener != last; ++listener) listener->second(call, outcome);

    call.player.count("battles");
    if (outcome.won) call.player.count("wins");
    // A copy, so that the chest added below stays out of the `wins` that `decideBattle` reports.
    Gains rewards = outcome.won ? outcome.wins : outcome.losses;
    if (outcome.won && !outcome.chests.empty()) rewards.push_back(outcome.chests.front());
    for (const Gain& reward : rewards) {
        if (reward.type == GainType::Experience) {
            call.grantAfterReply({reward});
        } else {
            call.player.grant(reward);
        }
    }
}

}  // namespace practice
