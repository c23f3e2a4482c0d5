#include <algorithm>

#include "engine/base/Numbers.h"
#include "server/Feature.h"
#include "server/features/Broadcasts.h"

namespace practice {
namespace {

constexpr int SACRIFICE_ID = 1;
constexpr int DAILY_CHANCES = 5;
/// The first offering of a day costs this, and each further one this much more.
constexpr int FIRST_COST = 20;
constexpr int COST_STEP = 20;
constexpr int BEST_PRIZE = 500;
/// The altar stands for a week from the day that the player began, and opens again each week.
constexpr Time ALTAR_TIME = 7 * DAY;

int offeredToday(Call& call) {
    return call.player.today["sacrifices"];
}

int chancesLeft(Call& call) {
    return std::max(DAILY_CHANCES - offeredToday(call), 0);
}

int nextCost(Call& call) {
    return engine::addSaturating(FIRST_COST, engine::multiplySaturating(COST_STEP, offeredToday(call)));
}

int secondsLeft(Call& call) {
    const Time age = engine::subtractSaturating(call.world.now, dayOf(call.player.createdAt) * DAY);
    return static_cast<int>(ALTAR_TIME - age % ALTAR_TIME);
}

Record figures(Call& call) {
    return {{"remain_time", secondsLeft(call)},
            {"spend_diamond", nextCost(call)},
            {"num", DAILY_CHANCES},
            {"max_diamond", BEST_PRIZE}};
}

Record showAltar(Call& call) {
    return figures(call).add({{"id", SACRIFICE_ID}, {"user_info", call.userInfo()}});
}

/// The prize is drawn from half the price up to the best prize, and is more often small than large.
Record offer(Call& call) {
    require(call.number("sacrifice_id") == SACRIFICE_ID, "There is no such altar.");
    require(chancesLeft(call) > 0, "The altar takes no more today.");
    const int cost = nextCost(call);
    call.player.spend(Gain::diamonds(cost));
    call.player.count("sacrifices");
    const int low = cost / 2;
    const int prize =
        std::min(low + call.world.dice.below(cost * 2) + call.world.dice.below(BEST_PRIZE - low) / 4, BEST_PRIZE);
    call.player.grant(Gain::diamonds(prize));
    return {{"pig_data", broadcast(call, "won at the altar:", std::to_string(prize) + " diamonds")},
            {"sacrifice_data", figures(call).add({{"gain_diamond", prize}})},
            {"user_info", call.userInfo()}};
}

Record altarKeys(Call& call) {
    return {{"user_sacrifice_show", 1}, {"user_sacrifice_num", chancesLeft(call)}};
}

const Feature SACRIFICE =
    Feature().command("sacrifice/index", showAltar).command("sacrifice/exchange_sacrifice", offer).userInfo(altarKeys);

}  // namespace
}  // namespace practice
