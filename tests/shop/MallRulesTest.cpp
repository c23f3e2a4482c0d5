/*
 * Tests the practice server's shop rules on their own, with no client screen: commands go in as
 * requests and the replies and the player's record are compared. Prices, daily limits, free draws,
 * guaranteed cards and refreshes are followed over several requests, and advanceTime stands for
 * the hours or days between them. The order of the requests matters, since a purchase changes what
 * the next list says.
 */
#include <gtest/gtest.h>

#include "server/PracticeServer.h"

namespace practice {
namespace {

class MallRules : public ::testing::Test {
protected:
    // Enough diamonds for any test here, so a refusal comes from the rule under test and not from
    // an empty purse.
    MallRules() { server.player().diamonds = 100000; }

    // For requests that must succeed. A failed check names the command and the server's message,
    // but lets the test go on with whatever data came back.
    Value data(const std::string& command, Record params = {}) {
        const Record reply = server.send(command, std::move(params));
        EXPECT_EQ(reply["code"], 200) << command << ": " << reply["msg"].asString();
        return reply["data"];
    }
    // Gives 1 for a refusal and 0 otherwise, so that several calls can be added up in one
    // expectation.
    int refusals(const std::string& command, Record params = {}) {
        return server.send(command, std::move(params))["code"] == 500 ? 1 : 0;
    }
    // Asks for the list anew at each call, so it shows the state after whatever was done just
    // before.
    Value offer(int index) { return data("mall/mall_list")["mall"]["card"][index]; }

    PracticeServer server{{.veteran = true}};
};

TEST_F(MallRules, AFreeDrawComesEverySixHoursAndTheBadgeCountsIt) {
    EXPECT_EQ(data("user/main")["user_info"]["shop_num"], 1);
    const int diamonds = server.player().diamonds;
    // The client takes one off the badge by itself after a summon.
    EXPECT_EQ(data("mall/lucky_card", {{"mall_id", 1}})["user_info"]["shop_num"], 1);
    EXPECT_EQ(server.player().diamonds, diamonds);
    EXPECT_EQ(offer(0)["free_num"], 0);
    // The server's clock is the wall's, and a second may tick between the draw and the list.
    EXPECT_NEAR(offer(0)["free_remain_time"].asInt(), 6 * HOUR, 1);

    // The free draw is used up, so this one costs 280; six hours later the offer is free again
    // with no time left to wait.
    data("mall/lucky_card", {{"mall_id", 1}});
    EXPECT_EQ(server.player().diamonds, diamonds - 280);
    server.advanceTime(6 * HOUR);
    EXPECT_EQ(offer(0)["free_num"], 1);
    EXPECT_EQ(offer(0)["free_remain_time"], 0);
}

TEST_F(MallRules, TheTenthGrandSummonBringsTheCardThatItsCountdownPromised) {
    // card_five counts down from 9 to 1 over nine summons and reaches 0 before the tenth, which
    // must hold a card of quality 5. After it the count starts again at 9.
    for (int left = 9; left > 0; --left) {
        ASSERT_EQ(offer(1)["card_five"], left);
        EXPECT_EQ(data("mall/lucky_card", {{"mall_id", 2}})["card_info"].size(), 10U);
    }
    EXPECT_EQ(offer(1)["card_five"], 0);
    int legends = 0;
    const Value cards = data("mall/lucky_card", {{"mall_id", 2}})["card_info"];
    for (const Value& card : cards) legends += card["quality"] == 5;
    EXPECT_GE(legends, 1);
    EXPECT_EQ(offer(1)["card_five"], 9);
    // In the result, a card is named by its template, whose icon it shows.
    const Value card = data("mall/lucky_card", {{"mall_id", 3}})["card_info"][0];
    EXPECT_EQ(card["id"], card["cid"]);
}

TEST_F(MallRules, GoodsRiseInPriceAndStopAtTheDaysLimit) {
    const int diamonds = server.player().diamonds;
    for (int bought = 0; bought < 3; ++bought) {
        // A screen opens at the day's price; its reloads keep that price, and it adds the rise itself.
        EXPECT_EQ(data("mall/mall_list", {{"clientid", "10015"}})["mall"]["item"][0]["price"], 20 + 10 * bought);
        EXPECT_EQ(data("mall/mall_list", {{"clientid", "61324"}})["mall"]["item"][0]["price"], 20 + 10 * bought);
        data("mall/buy_item", {{"mall_id", 101}});
        EXPECT_EQ(data("mall/mall_list", {{"clientid", "61324"}})["mall"]["item"][0]["free_num"], 2 - bought);
    }
    // Three purchases at 20, 30 and 40. A fourth is refused, and the next day three are on offer
    // again.
    EXPECT_EQ(server.player().diamonds, diamonds - 20 - 30 - 40);
    EXPECT_EQ(refusals("mall/buy_item", {{"mall_id", 101}}), 1);
    server.advanceTime(DAY);
    EXPECT_EQ(data("mall/mall_list")["mall"]["item"][0]["free_num"], 3);
    EXPECT_EQ(refusals("mall/buy_item", {{"mall_id", 999}}) + refusals("mall/lucky_card", {{"mall_id", 999}}), 2);
}

TEST_F(MallRules, TheSecretShopSellsEachWareOnceAndRenewsItsList) {
    const Value first = data("shop/shop_list")["shop"][0];
    // The list has six wares. The one sold drops out and leaves five, and its id cannot be bought
    // twice.
    data("shop/exchange_goods", {{"shop_id", first["id"]}});
    EXPECT_EQ(refusals("shop/exchange_goods", {{"shop_id", first["id"]}}), 1);
    EXPECT_EQ(data("shop/shop_list")["shop"].size(), 5U);

    // Three refreshes by hand are allowed and the fourth is refused. A refresh also fills the sold
    // ware's place, so the list is back to six.
    for (int refresh = 0; refresh < 3; ++refresh) data("shop/manually_refresh");
    EXPECT_EQ(refusals("shop/manually_refresh"), 1);
    const Value renewed = data("shop/shop_list");
    EXPECT_EQ(renewed["user"]["refresh_num"], 0);
    EXPECT_EQ(renewed["shop"].size(), 6U);
    server.advanceTime(2 * HOUR);
    // Two hours later the list renews itself, which shows in the new id of its first ware.
    EXPECT_NE(data("shop/shop_list")["shop"][0]["id"], renewed["shop"][0]["id"]);
}

TEST_F(MallRules, AnOrderPaysAfterItsReplyAndRaisesTheVipLevel) {
    const int diamonds = server.player().diamonds;
    const Value order = data("mall/create_order", {{"mall_id", 2}});
    // The order adds 300 diamonds and lifts the player to level 2. The VIP figures in the reply
    // already count it: 300 so far, with 980 for the next level.
    EXPECT_EQ(order["user_vip"]["user_vip_level"], 2);
    EXPECT_EQ(order["user_vip"]["current_diamond"], 300);
    EXPECT_EQ(order["user_vip"]["next_diamond"], 980);
    EXPECT_EQ(order["order_info"]["mall_id"], 2);
    EXPECT_EQ(server.player().diamonds, diamonds + 300);
    EXPECT_EQ(server.player().vipLevel, 2);
    // The last row asks the channel for its own offers, and is no pack.
    EXPECT_EQ(refusals("mall/create_order", {{"mall_id", 7}}), 1);
}

}  // namespace
}  // namespace practice
