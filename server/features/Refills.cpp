#include <algorithm>

#include "engine/base/Numbers.h"
#include "server/Feature.h"

namespace practice {
namespace {

constexpr int REFILL_PRICE = 20;
constexpr int DAILY_REFILLS = 3;

/// One of the two gauges of the bottom bar.
struct Gauge {
    /// Its own key in `user_info`, and how the keys of its refills begin.
    const char* key;
    const char* prefix;
    GainType points;
    Item potion;
    int potionType;
    Item smallPotion;
    int smallPotionType;

    std::string purchase() const { return prefix + std::string("_refills"); }
};

constexpr Gauge GAUGES[] = {
    {"user_strength", "ap", GainType::Strength, Item::StrengthPotion, 4, Item::SmallStrengthPotion, 7},
    {"user_power", "bp", GainType::Power, Item::PowerPotion, 5, Item::SmallPowerPotion, 8},
};

int purchasesLeft(Player& player, const Gauge& gauge) {
    using engine::addSaturating, engine::subtractSaturating;
    return std::max(subtractSaturating(addSaturating(DAILY_REFILLS, player.vipLevel), player.today[gauge.purchase()]),
                    0);
}

void buyRefill(Player& player, const Gauge& gauge) {
    require(purchasesLeft(player, gauge) > 0, "You cannot buy any more refills today.");
    player.spend(Gain::diamonds(REFILL_PRICE));
    player.count(gauge.purchase());
    player.grant(Gain{gauge.points, itemTemplate(gauge.potion).points});
}

/// The client reports a purchase as the use of a potion that it does not have.
Record refill(Call& call) {
    const int type = call.number("potion_type");
    for (const Gauge& gauge : GAUGES) {
        if (type != gauge.potionType && type != gauge.smallPotionType) continue;
        const Item potion = type == gauge.potionType ? gauge.potion : gauge.smallPotion;
        if (potion == gauge.smallPotion || call.player.owned(Gain::item(potion)) > 0) {
            call.player.drink(potion);
            // No `user_info`: in a maze it would give back strength that the client has spent but not yet reported.
            return {};
        }
        buyRefill(call.player, gauge);
        // Only a `user_info` tells the client how many purchases are left, so here the gauge is sent as it reported it.
        const int gaugeNow = call.player.owned({gauge.points});
        return {{"user_info", call.userInfo({{gauge.key, std::min(call.number("potion_value", gaugeNow), gaugeNow)}})}};
    }
    refuse("There is no such potion.");
}

Record refillKeys(Call& call) {
    Record keys;
    for (const Gauge& gauge : GAUGES) {
        const std::string prefix = gauge.prefix;
        keys.add({{prefix + "_num", call.player.owned(Gain::item(gauge.potion))},
                  {prefix + "_point", itemTemplate(gauge.potion).points},
                  {prefix + "_small_num", call.player.owned(Gain::item(gauge.smallPotion))},
                  {prefix + "_small_point", itemTemplate(gauge.smallPotion).points},
                  {prefix + "_price", REFILL_PRICE},
                  {prefix + "_buy_num", purchasesLeft(call.player, gauge)}});
    }
    return keys;
}

const Feature REFILLS = Feature().command("bag/quick_use_potion", refill).userInfo(refillKeys);

}  // namespace
}  // namespace practice
