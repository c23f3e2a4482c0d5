/*
 * Buys diamond packs from the store screen and follows each order from the tapped row through the
 * server's mall/create_order to the payment SDK, then back to the purse and the VIP panel. An
 * order can stop at the server, at a failed payment or at an absent SDK, and each time the store
 * has to become usable again with the purse unchanged. Other tests edit the server's replies
 * before the store opens, to reach the top level or numbers too large for an int. Waits after a
 * purchase let the answer arrive and the covering layers go.
 */
#include <limits>

#include "Helper/NativeCache.h"
#include "Helper/NetConnect.h"
#include "engine/base/Notifications.h"
#include "engine/data/Settings.h"
#include "shop/store/DiamondStoreScene.h"
#include "shop/store/VIPPrivilegeLayer.h"
#include "tests/support/Journey.h"
#include "widget/ShieldLayer.h"

namespace tarnox {
namespace {

using practice::Failure;
using practice::Record;

class Store : public Journey {
protected:
    Player& openStore() { return player.open(TARGET_DIAMOND_STORE); }
    // Buys whichever row is chosen, so a row has to be tapped first.
    Player& buy() { return player.tap(image("Res/btn/common_btn_icon_buy.png")); }
    /// A second tap on the chosen row buys it too.
    Player& buyFirstPack() { return player.tap(firstPack).tap(firstPack); }
    /// Nothing covers the store and its rows take taps again.
    bool isIdle() const {
        return !player.sees(tagged(1012)) && !player.sees(a<ShieldLayer>()) && player.sees(firstPack);
    }

    NativeCache& cache = playerState();
    // A description of what to look for, not a node, so it can be made before the store is open
    // and used again after the list changes.
    const Look firstPack = text("Handful of diamonds");
};

TEST_F(Store, APaidOrderAddsItsDiamondsOnceAndMovesTheVipPanel) {
    openStore().picture("store/store");
    EXPECT_TRUE(player.sees(text("$0.99")));
    EXPECT_TRUE(player.sees(text("0/60")));
    EXPECT_TRUE(player.sees(text("VIP 1")));
    const Look gift = image("Res/mall/store/store_btn_receive_packs_gray.png");
    const Look firstRow = image("Res/common/common_list_item_680_type_b.png").near(firstPack);
    // Compares the drawn boxes, since both pictures could be found on screen and still overlap.
    EXPECT_FALSE(drawnBox(player.find(gift)).intersects(drawnBox(player.find(firstRow)))) << "the gift is clear of it";
    const int diamonds = cache.getDiamond();

    buyFirstPack();
    // Stops the test if no order came, as the next line reads the first one.
    ASSERT_EQ(activity.sdk.orders.size(), 1U);
    EXPECT_EQ(activity.sdk.orders[0].getInt("mall_id"), 1);
    player.wait(1.2f).picture("store/paid");
    EXPECT_EQ(cache.getDiamond(), diamonds + 60);
    // The 60 diamonds just meet the first target of 60, so the panel moves on to the next target,
    // 300, and keeps the total paid so far.
    EXPECT_TRUE(player.sees(text("60/300")));
    EXPECT_TRUE(player.sees(text("VIP 2")));
    EXPECT_TRUE(player.sees(image("Res/mall/store/store_btn_receive_packs.png")));
    EXPECT_TRUE(isIdle());

    // A repeated answer pays for nothing, nor does one while no order is open.
    Notifications::post("SDK_BUY_SUCCESS");
    player.wait(0.5f);
    EXPECT_EQ(cache.getDiamond(), diamonds + 60);
    EXPECT_EQ(server.player().diamonds, cache.getDiamond());

    // The next pack is one more order, which the server counts towards the next level.
    player.tap(text("Pouch of diamonds")).tap(text("Pouch of diamonds")).wait(1.2f);
    // The second pack holds 300: 60 + 300 = 360. That passes the target of 300, so the panel now
    // counts towards 980.
    EXPECT_EQ(cache.getDiamond(), diamonds + 360);
    EXPECT_TRUE(player.sees(text("360/980")));
}

TEST_F(Store, AnOrderThatTheServerRefusesOrTheHostFailsEndsWithoutDiamonds) {
    openStore();
    const int diamonds = cache.getDiamond();
    // Chooses the row once. It stays chosen through the failures, so each later attempt needs just
    // the buy button.
    player.tap(firstPack);
    for (const Failure& failure : {Failure::refusal("The store is closed."), Failure::httpStatus(500)}) {
        server.fail("mall/create_order", failure);
        buy().wait(1.2f);
        EXPECT_TRUE(isIdle());
    }
    // Both attempts ended at the server, so the SDK was not asked for any payment.
    EXPECT_TRUE(activity.sdk.orders.empty());

    // From here the server accepts the order and the payment itself fails.
    activity.sdk.paymentSucceeds = false;
    buy();
    EXPECT_TRUE(player.sees(textOf("Mall_buyFailed")));
    player.wait(1.2f);
    EXPECT_TRUE(isIdle());

    // Now there is no SDK to pay with, which has to give the same message as a failed payment.
    activity.sdk.present = false;
    buy();
    EXPECT_TRUE(player.sees(textOf("Mall_buyFailed")));
    player.wait(1.2f).picture("store/failed");
    EXPECT_TRUE(isIdle());
    EXPECT_EQ(cache.getDiamond(), diamonds);
    // Two orders refused by the server and two that it accepted but that were not paid.
    EXPECT_EQ(server.requests("mall/create_order").size(), 4U);
}

TEST_F(Store, TheMoreOffersRowOnlyTellsTheSdk) {
    Settings::setString("SERVER_ID", "7");  // As the server list stores it.
    openStore().scrollTo(text("Click to get more offer"));
    EXPECT_TRUE(player.sees(text("MORE")));
    EXPECT_TRUE(player.sees(text("More Offer")));
    // The first tap chooses the row and the second acts on it. With the buy button that makes two
    // reports.
    player.tap(text("MORE")).tap(text("MORE"));
    buy();
    ASSERT_EQ(activity.sdk.reports.size(), 2U);
    // The server id is stored as the text "7" but is reported as the number 7.
    EXPECT_EQ(activity.sdk.reports[0], Dictionary({{"clicked", 7}, {"who", 3}}));
    EXPECT_TRUE(activity.sdk.orders.empty());
    EXPECT_TRUE(server.requests("mall/create_order").empty());
}

// The top level is recognised by a next level equal to the current one. Both replies carry these
// levels, so both are edited; otherwise the order would answer with the practice server's own
// levels.
TEST_F(Store, AtTheTopLevelThereIsNoNextLevelToReach) {
    server.editReply("mall/mall_list", [](Record& data) {
        data["mall"]["vip"]["user_vip_level"] = 6;
        data["mall"]["vip"]["next_vip_level"] = 6;
        data["mall"]["vip"]["next_diamond"] = 0;
    });
    server.editReply("mall/create_order", [](Record& data) {
        data["user_vip"]["user_vip_level"] = 6;
        data["user_vip"]["next_vip_level"] = 6;
    });
    openStore();
    EXPECT_FALSE(player.sees(text("VIP 7")));
    EXPECT_FALSE(player.sees(textContaining("more diamonds")));
    buyFirstPack().wait(1.2f);
    EXPECT_FALSE(player.sees(textContaining("more diamonds")));
}

TEST_F(Store, NumbersBeyondAnyIntegerShowTheLargestTotalAndTheLastFrame) {
    server.editReply("mall/mall_list", [](Record& data) {
        // Both totals lie beyond 2147483647, the largest int, and are shown as that number instead
        // of wrapping round. The level is just as far out of range and gets the frame of VIP 3.
        data["mall"]["vip"]["current_diamond"] = 1e308;
        data["mall"]["vip"]["next_diamond"] = 5e9;
        data["mall"]["vip"]["user_vip_level"] = 2147483647;
    });
    openStore().picture("store/beyond-any-integer");
    EXPECT_TRUE(player.sees(text("2147483647/2147483647")));
    EXPECT_TRUE(player.sees(textContaining("more diamonds")));
    EXPECT_TRUE(player.sees(image("Res/mall/store/store_frame_VIP_3.png")));
}

TEST_F(Store, APackOfMoreDiamondsThanAPurseCanHoldFillsItToTheLargestTotal) {
    // Edits the first entry of the price list, the pack that buyFirstPack() buys.
    server.editReply("mall/mall_list", [](Record& data) { data["mall"]["prepaid"][0]["obtain"] = 2147483647; });
    openStore();
    // With an empty purse the sum would be exactly the largest int. At least one diamond is needed
    // for the addition to go past it.
    ASSERT_GT(cache.getDiamond(), 0);
    buyFirstPack().wait(1.2f);
    EXPECT_EQ(cache.getDiamond(), std::numeric_limits<int>::max());
    EXPECT_TRUE(isIdle());
}

TEST_F(Store, ThePrivilegesListEveryLevelAndARewardCardShowsItsDetail) {
    openStore();
    player.tap(image("Res/btn/store_btn_icon_VIP_privilege.png")).picture("store/privileges");
    EXPECT_TRUE(player.sees(a<VIPPrivilegeLayer>()));
    EXPECT_TRUE(player.sees(text("+1 of each good a day")));
    // Scrolling down to the level 6 pack shows that the list reaches that far.
    player.scrollTo(text("The VIP 6 pack in the gift box"));
    player.tap(image("Res/btn/main_btn_back.png"));
    EXPECT_TRUE(player.sees(a<DiamondStoreScene>()));
}

}  // namespace
}  // namespace tarnox
