/*
 * Adds the diamond packs and the VIP panel to the mall's list and takes orders for the packs. An
 * order raises the total kept in `Purchases`, and the VIP level is worked out from that total, so
 * the total has to be updated first. `vipState` then reports both, in the panel as well as in the
 * reply to an order.
 */
#include <algorithm>
#include <array>

#include "engine/base/Numbers.h"
#include "server/Feature.h"
#include "server/features/Gifts.h"

namespace practice {
namespace {

struct Pack {
    int id;
    const char* name;
    const char* desc;
    const char* icon;
    int diamonds;
};

/// In the order of the host's price list. The last row asks the channel for its own offers.
const Pack PACKS[] = {
    {1, "Handful of diamonds", "60 diamonds", "mall_diamond_1", 60},
    {2, "Pouch of diamonds", "300 diamonds", "mall_diamond_1", 300},
    {3, "Bag of diamonds", "980 diamonds", "mall_diamond_2", 980},
    {4, "Chest of diamonds", "1980 diamonds", "mall_diamond_2", 1980},
    {5, "Crate of diamonds", "3280 diamonds", "mall_diamond_3", 3280},
    {6, "Vault of diamonds", "6480 diamonds", "mall_diamond_3", 6480},
    {7, "More offers", "more", "mall_diamond_3", 0},
};

/// The diamonds bought that each VIP level takes, from level 0.
constexpr std::array<int, MAX_VIP_LEVEL + 1> VIP_THRESHOLDS{0, 60, 300, 980, 1980, 4880, 9880};

std::vector<std::string> privilegesOf(int level) {
    const std::string more = "+" + std::to_string(level) + " ";
    return {more + "of each good a day", more + "strength/power refills", more + "maze resets a day",
            more + "shop refreshes a day", "The VIP " + std::to_string(level) + " pack in the gift box"};
}

struct Purchases {
    static constexpr const char* KEY = "store";
    void fields(Archive& archive) { archive("bought", bought)("orders", orders); }

    // The running total of diamonds from packs, which decides the VIP level; spending diamonds
    // does not lower it.
    int bought = 0;
    int orders = 0;
};

int vipLevelFor(int bought) {
    // Finds the first threshold above the total and steps one back. With 300 bought that is 980 at
    // index 3, so level 2; with 299 it is level 1. The table must rise and start at 0, or a new
    // player would come out at -1.
    const auto* const above = std::ranges::upper_bound(VIP_THRESHOLDS, bought);
    return static_cast<int>(above - VIP_THRESHOLDS.begin()) - 1;
}

Record vipState(Call& call) {
    Player& player = call.player;
    const int level = player.vipLevel;
    // At the top level the next one is the same level, which keeps the lookup in `VIP_THRESHOLDS`
    // in range.
    const int next = std::min(level + 1, MAX_VIP_LEVEL);
    return {{"user_vip_level", level},
            {"next_vip_level", next},
            {"current_diamond", call.player.state<Purchases>().bought},
            {"next_diamond", VIP_THRESHOLDS.at(next)},
            {"is_award", level > 0 && hasVipGift(player, level) ? 1 : 0}};
}

Record vipPanel(Call& call) {
    const int level = call.player.vipLevel;
    // A player without a VIP level is shown the pack of level 1 as a preview.
    const Gains& gift = vipGift(std::max(level, 1));
    Value privileges = list();
    for (int shown = 1; shown <= MAX_VIP_LEVEL; ++shown) privileges.append(toValue(privilegesOf(shown)));
    return vipState(call).add({{"vip_level", level},
                               {"vip_title", level == 0 ? std::string("Reach VIP 1 for this pack")
                                                        : "Your VIP " + std::to_string(level) + " pack"},
                               {"vip_icon", gift},
                               {"vip_card", rewardCardRecords(gift)},
                               {"vip_desc", privileges}});
}

Record packRecord(const Pack& pack) {
    return {{"id", pack.id}, {"name", pack.name}, {"desc", pack.desc}, {"icon", pack.icon}, {"obtain", pack.diamonds}};
}

void addStore(Call& call, Record& data) {
    data["mall"]["prepaid"] = listOf(PACKS, packRecord);
    data["mall"]["vip"] = vipPanel(call);
}

/// The practice SDK takes no money and tells nobody, so an order counts as paid once it is made.
Record createOrder(Call& call) {
    // The last row has no diamonds of its own and is refused like an unknown id. The test for the
    // end comes first, because `pack` may not be read there.
    const auto* const pack = std::ranges::find(PACKS, call.number("mall_id"), &Pack::id);
    require(pack != std::end(PACKS) && pack->diamonds > 0, "That offer is gone.");
    Purchases& purchases = call.player.state<Purchases>();
    purchases.bought = engine::addSaturating(purchases.bought, pack->diamonds);
    // The recharge event counts what was bought.
    call.player.count("recharged_diamonds", pack->diamonds);
    // The level can only rise: a player who is already at VIP 3 and buys a first 60 diamonds stays
    // at 3, though the total alone would give 1.
    call.player.vipLevel = std::max(call.player.vipLevel, vipLevelFor(purchases.bought));
    // The client adds the diamonds by itself when the SDK reports the payment.
    call.grantAfterReply({Gain::diamonds(pack->diamonds)});
    // The counter goes up before it is used, so the first order of player 17 is "P17-1". The uid
    // in front keeps the orders of different players apart.
    const Record order{{"order_id", "P" + std::to_string(call.player.uid) + "-" + std::to_string(++purchases.orders)},
                       {"mall_id", pack->id},
                       {"name", pack->name},
                       {"diamonds", pack->diamonds},
                       {"platform_type", call.number("platform_type")}};
    return {{"order_info", order}, {"user_vip", vipState(call)}};
}

const Feature STORE = Feature().after("mall/mall_list", addStore).command("mall/create_order", createOrder);

}  // namespace
}  // namespace practice
