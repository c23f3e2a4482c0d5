/*
 * Plays through the mall: summons, goods for several currencies, and the secret shop with its
 * timed and paid refreshes. Taps go through the real screen while a practice server answers, and
 * the tests edit, hold or fail its replies to reach states that normal play seldom meets. After a
 * purchase the balance in the cache, the server's record and the last spending report are
 * compared, since each is kept apart from the others. Several tests count requests, to prove that
 * a refusal stayed on the client or that a countdown reloaded just once.
 */
#include <limits>

#include "Helper/NativeCache.h"
#include "Helper/NetConnect.h"
#include "cards/CardDetail.h"
#include "engine/base/Notifications.h"
#include "engine/scene/Director.h"
#include "shop/mall/BingoCard.h"
#include "shop/mall/MallBottomBar.h"
#include "shop/mall/MallScene.h"
#include "shop/store/DiamondStoreScene.h"
#include "social/ticker/PigLayer.h"
#include "tests/support/Journey.h"
#include "widget/CUItem.h"
#include "widget/CUPopupLayer.h"
#include "widget/Card.h"
#include "widget/Information.h"
#include "widget/ShieldLayer.h"

namespace tarnox {
namespace {

using practice::Record;

class Mall : public Journey {
protected:
    Player& openMall(int route = TARGET_MALL) { return player.open(route); }
    Player& buy() { return player.tap(image("Res/btn/common_btn_icon_buy.png")); }
    Player& confirm() { return player.tap(image("Res/pop/pop_btn_ok.png")); }
    /// Taps wherever nothing else is: the summon result takes every touch.
    Player& tapAway() { return player.tap(Point(300, 300)); }
    MallScene& mall() { return player.find<MallScene>(); }

    /// The summon offers, or the goods, as the server sends them, for a test to change.
    static void editOffer(Record& data, const char* kind, int index, Record changes) {
        Json::Value& offer = data["mall"][kind][index];
        for (const auto& name : changes.getMemberNames()) offer[name] = changes[name];
    }

    Dictionary lastReport() const { return activity.sdk.reports.at(activity.sdk.reports.size() - 1); }
    // The report expected for one purchase. In these tests form is 3 for diamonds, 2 for tears, 9
    // for the hero stone's currency and 0 for money.
    static Dictionary spendReport(int form, int price) {
        return {{"clicked", 0}, {"who", 5}, {"diamond_form", form}, {"m_consume_diamond", price}};
    }

    NativeCache& cache = playerState();
    const Look daily = text("Daily summon");
    const Look grand = text("Grand summon");
};

TEST_F(Mall, AFreeSummonPlaysTheVideoRevealsTheCardAndCanBeRepeatedForDiamonds) {
    openMall().picture("mall/summons");
    EXPECT_TRUE(player.sees(textOf("Mall_freeTime")));
    const int diamonds = cache.getDiamond();

    player.tap(daily);
    buy();
    // A free summon asks no question, whereas one paid in diamonds has to be confirmed first.
    EXPECT_FALSE(player.sees(a<CUPopupLayer>()));
    EXPECT_EQ(server.lastRequest("mall/lucky_card").number("mall_id"), 1);
    ASSERT_EQ(activity.videos, std::vector<int>{2});
    player.wait(0.6f).picture("mall/summon-reveal");
    EXPECT_EQ(cache.getDiamond(), diamonds);
    // The report gives the offer's usual price of 280 although this summon was free and the
    // balance did not move.
    EXPECT_EQ(lastReport(), spendReport(3, 280));

    tapAway().picture("mall/summon-list");
    EXPECT_TRUE(player.sees(image("Res/mall/list_card_result.png")));
    player.tap(image("Res/btn/btn_icon_summon_again.png")).picture("mall/summon-again-question");
    EXPECT_TRUE(player.sees(text("280")));
    confirm().wait(0.6f);
    // Summoning again from the result list plays no second video, so the count stays at one.
    EXPECT_EQ(activity.videos.size(), 1U);
    EXPECT_EQ(cache.getDiamond(), diamonds - 280);
    EXPECT_EQ(server.player().diamonds, cache.getDiamond());

    tapAway().tap(image("Res/btn/main_btn_back.png"));
    EXPECT_FALSE(player.sees(a<BingoCard>()));
    // The seconds are left out because they run on during the test; the minutes show a six-hour
    // wait that has just begun.
    EXPECT_TRUE(player.sees(textContaining("Free in 05:59:")));
}

TEST_F(Mall, TenCardsTakeTenTapsAndTheRareOnesShineInTheirLight) {
    server.editReply("mall/mall_list", [](Record& data) { editOffer(data, "card", 1, {{"card_five", 0}}); });
    server.editReply("mall/lucky_card", [](Record& data) {
        // The first two cards are given fixed qualities, so that their frames and their light do
        // not depend on the draw.
        data["card_info"][0]["quality"] = 5;
        data["card_info"][1]["quality"] = 4;
    });
    openMall();
    EXPECT_TRUE(player.sees(textOf("string_nowMustStar", 5)));
    EXPECT_TRUE(player.sees(textOf("string_nTimesMustStar", 4, 9)));

    player.tap(grand);
    buy().picture("mall/grand-question");
    confirm().wait(0.6f).picture("mall/legend");
    // The frame's number is one below the quality: quality 5 has mall_card_4, and quality 4 below
    // has mall_card_3. Both shine.
    EXPECT_TRUE(player.sees(image("Res/mall/mall_card_4.png")));
    EXPECT_TRUE(player.sees(image("Res/mall/mall_light.png")));
    tapAway().wait(0.6f);
    EXPECT_TRUE(player.sees(image("Res/mall/mall_card_3.png")));
    EXPECT_TRUE(player.sees(image("Res/mall/mall_light.png")));

    // Starts at 1 for the tap that went from the first card to the second. Nine more bring up the
    // list, so ten cards take ten taps. Without the list the loop would stop at 11 and fail the
    // check.
    int taps = 1;
    for (; !player.sees(image("Res/btn/btn_icon_summon_again.png")) && taps <= 10; ++taps) tapAway().wait(0.6f);
    EXPECT_EQ(taps, 10);
    EXPECT_FALSE(player.sees(image("Res/mall/mall_light.png")));
    player.picture("mall/ten-cards").scrollTo(image("Res/mall/list_card_legend.png"));
    EXPECT_EQ(lastReport(), spendReport(3, 2500));
}

TEST_F(Mall, ASummonOfMoreCardsThanTheGrandOneShowsTenOfThem) {
    server.editReply("mall/lucky_card", [](Record& data) {
        // The daily summon's one card is copied 5000 times. The result must still end after ten
        // taps and list ten cards.
        for (int copy = 0; copy < 5000; ++copy) data["card_info"].append(data["card_info"][0]);
    });
    openMall().tap(daily);
    buy().wait(0.6f);
    int taps = 0;
    for (; !player.sees(image("Res/btn/btn_icon_summon_again.png")) && taps <= 11; ++taps) tapAway().wait(0.6f);
    EXPECT_EQ(taps, 10);
    EXPECT_EQ(player.count(a<CUItem>().inside(a<BingoCard>())), 10);
}

TEST_F(Mall, GoodsGrowDearerWithEachOneBoughtUntilTheDaysLimit) {
    openMall().tap(textOf("string_buyItem")).picture("mall/goods");
    // The last row must not disappear behind the bar at the bottom of the screen.
    expectNoRowUnder(player.find(a<MallBottomBar>()));
    const int diamonds = cache.getDiamond();
    const Look potion = text("Strength potion");
    EXPECT_TRUE(player.sees(textOf("Widget_buy_times", 3, 3)));

    player.tap(potion);
    buy();
    EXPECT_TRUE(player.sees(text("20")));
    confirm().tap(image("Res/pop/pop_btn_isee.png"));
    EXPECT_EQ(cache.getDiamond(), diamonds - 20);
    EXPECT_TRUE(player.sees(textOf("Widget_buy_times", 2, 3)));
    EXPECT_TRUE(player.sees(text("30")));
    // A silent reload knows of that purchase already, and neither counts it twice.
    mall().refreshMall();
    player.wait(0.5f);
    EXPECT_TRUE(player.sees(textOf("Widget_buy_times", 2, 3)));
    EXPECT_TRUE(player.sees(text("30")));

    // A second tap on the chosen row buys it.
    player.tap(potion).tap(potion).picture("mall/goods-dearer");
    EXPECT_TRUE(player.sees(text("30").inside(a<CUPopupLayer>())));
    confirm().tap(image("Res/pop/pop_btn_isee.png"));
    // 20 for the first and 30 for the second.
    EXPECT_EQ(cache.getDiamond(), diamonds - 50);
    EXPECT_EQ(server.player().diamonds, cache.getDiamond());
    EXPECT_EQ(server.player().items[practice::Item::StrengthPotion], 7);
    // The report names the base price, whatever the purchase cost.
    EXPECT_EQ(lastReport(), spendReport(3, 20));

    player.tap(potion);
    buy().tap(image("Res/pop/pop_btn_ok.png")).tap(image("Res/pop/pop_btn_isee.png"));
    EXPECT_TRUE(player.sees(textOf("Widget_buy_times", 0, 3)));
    // A fourth attempt is answered by the client alone, so the requests stay at three.
    player.tap(potion);
    buy();
    EXPECT_TRUE(player.sees(textOf("Mall_upVIPLevelCanBuymore")));
    EXPECT_EQ(server.requests("mall/buy_item").size(), 3U);
}

TEST_F(Mall, GoodsBoughtEarlierInTheDayCountAgainstItsLimit) {
    // Two bought earlier leave one of three, and the price starts at 20 + 2 * 10 = 40.
    server.player().today["mall_item_101"] = 2;
    openMall().tap(textOf("string_buyItem"));
    const Look potion = text("Strength potion");
    EXPECT_TRUE(player.sees(textOf("Widget_buy_times", 1, 3)));

    player.tap(potion);
    buy();
    EXPECT_TRUE(player.sees(text("40").inside(a<CUPopupLayer>())));
    confirm().tap(image("Res/pop/pop_btn_isee.png"));
    EXPECT_TRUE(player.sees(textOf("Widget_buy_times", 0, 3)));
    // None is left today, so no purchase is offered for the server to refuse.
    player.tap(potion);
    buy();
    EXPECT_TRUE(player.sees(textOf("Mall_upVIPLevelCanBuymore")));
    EXPECT_FALSE(player.sees(a<CUPopupLayer>()));
    EXPECT_EQ(server.requests("mall/buy_item").size(), 1U);
}

TEST_F(Mall, GoodsForOtherCurrenciesAreBoughtAtOnceAndEachCurrencyFallsByItsOwnPrice) {
    openMall().tap(textOf("string_buyItem"));
    const int prick = cache.getPrick();
    const int tears = cache.getGoddess();
    const int diamonds = cache.getDiamond();

    player.tap(text("Hero stone"));
    // The next popup is already the result: only prices in diamonds are asked about first.
    buy().tap(image("Res/pop/pop_btn_isee.png"));
    EXPECT_EQ(cache.getPrick(), prick - 30);
    EXPECT_EQ(lastReport(), spendReport(9, 30));
    player.tap(text("King's seal"));
    buy().tap(image("Res/pop/pop_btn_isee.png"));
    EXPECT_EQ(cache.getGoddess(), tears - 60);
    EXPECT_EQ(lastReport(), spendReport(2, 60));
    EXPECT_EQ(cache.getDiamond(), diamonds);
    // The total on screen must follow the cache as soon as the purchase is done.
    EXPECT_TRUE(player.sees(text(std::to_string(tears - 60))));

    player.tap(textOf("Mall_summon")).tap(text("Tear summon"));
    buy().wait(0.6f);
    tapAway().tap(image("Res/btn/main_btn_back.png"));
    // 60 for the seal and 100 for the summon, both paid in tears.
    EXPECT_EQ(cache.getGoddess(), tears - 160);
    EXPECT_EQ(lastReport(), spendReport(2, 100));
}

TEST_F(Mall, APlayerShortOfDiamondsIsLedToTheStoreAndNothingIsBought) {
    // Far below the 2500 of the grand summon, so the question leads to the store and no summon is
    // requested.
    server.player().diamonds = 100;
    openMall().tap(grand);
    buy().picture("mall/short-of-diamonds");
    EXPECT_TRUE(player.sees(textOf("Mall_buy_diamond_confirm_content")));
    confirm();
    EXPECT_TRUE(player.sees(a<DiamondStoreScene>()));
    EXPECT_TRUE(server.requests("mall/lucky_card").empty());
    player.tap(image("Res/btn/main_btn_back.png"));
    EXPECT_TRUE(player.sees(a<MallScene>()));
}

TEST_F(Mall, APurchaseFinishesAsItWasSentThoughASilentReloadReplacedTheRowsMeanwhile) {
    openMall().tap(grand);
    buy();
    // The reload is asked for but its reply held back, so the rows are replaced after the purchase
    // was sent and before it is finished. Its id and price must be those of the row chosen then;
    // reading them again from the new rows would not do.
    server.hold("mall/mall_list");
    mall().refreshMall();
    confirm();
    server.release("mall/mall_list");
    player.waitFor(a<BingoCard>());
    EXPECT_EQ(server.lastRequest("mall/lucky_card").number("mall_id"), 2);
    EXPECT_EQ(lastReport(), spendReport(3, 2500));
    EXPECT_EQ(cache.getDiamond(), server.player().diamonds);
}

TEST_F(Mall, TheFreeDrawCountdownReloadsOnceOnItsOwnTab) {
    server.editReply("mall/mall_list", [](Record& data) {
        editOffer(data, "card", 0, {{"free_num", 0}, {"free_remain_time", 3}});
    });
    openMall();
    // The edited reply served for the opening only. The reload has to get the real list, or it
    // would start another three-second countdown.
    server.restore("mall/mall_list");
    EXPECT_TRUE(player.sees(textOf("Mall_canFree", 0, 0, 3)));
    player.picture("mall/free-countdown");
    // The countdown's line stands clear of its row's foot.
    const Node& freeIn = player.find(textOf("Mall_canFree", 0, 0, 3));
    const Rect line = inkOf(freeIn);
    // The middle of the line must be at least one line height above the lowest point drawn for its
    // row.
    EXPECT_GE(line.center().y - drawnBox(*freeIn.getParent()).minY(), line.size.height);
    // Moves the server alone, so that the draw is free by the time of the reload. The countdown on
    // screen goes on by itself, from 3 to 2.
    server.advanceTime(practice::DAY);
    player.wait(1.2f);
    EXPECT_TRUE(player.sees(textOf("Mall_canFree", 0, 0, 2)));

    // Run out on another tab, it waits for its own.
    player.tap(textOf("string_buyItem")).wait(5);
    EXPECT_EQ(server.requests("mall/mall_list").size(), 1U);
    player.tap(textOf("Mall_summon")).wait(2.5f);
    EXPECT_EQ(server.requests("mall/mall_list").size(), 2U);
    EXPECT_TRUE(player.sees(textOf("Mall_freeTime")));
    // A countdown that has run out must not go on asking: the count stays at the opening and one
    // reload.
    player.wait(3);
    EXPECT_EQ(server.requests("mall/mall_list").size(), 2U);
}

TEST_F(Mall, CountdownsAsLongAsAReplyCanHoldShowTheirWholeTime) {
    // As a float, the time is one second longer than any int.
    static constexpr int LONGEST = std::numeric_limits<int>::max();
    server.editReply("mall/mall_list", [](Record& data) {
        editOffer(data, "card", 0, {{"free_num", 0}, {"free_remain_time", LONGEST}});
    });
    server.editReply("shop/shop_list", [](Record& data) { data["user"]["remain_time"] = LONGEST; });
    openMall().wait(1.2f);
    // 596523 hours are 2147482800 seconds, and the 847 left of the int's maximum are 14 minutes
    // and 7 seconds.
    EXPECT_TRUE(player.sees(textOf("Mall_canFree", 596523, 14, 7)));
    player.tap(textOf("string_mystery")).wait(1.2f).picture("mall/longest-countdown");
    EXPECT_TRUE(player.sees(text(tr("Mall_refreshCountdown") + "596523:14:07")));
}

TEST_F(Mall, AnEmptySummonShowsAnEmptyListAndAPotionClosesOnTheNextTap) {
    // With no card to reveal, the result goes straight to its list, where summoning again is still
    // offered.
    server.replaceReply("mall/lucky_card", {{"card_info", practice::list()}, {"pig_data", practice::list()}});
    openMall().tap(grand);
    buy();
    confirm().wait(0.5f);
    EXPECT_TRUE(player.sees(image("Res/btn/btn_icon_summon_again.png")));
    player.tap(image("Res/btn/main_btn_back.png"));
    server.restore("mall/lucky_card");

    player.scrollTo(text("Potion draw")).tap(text("Potion draw"));
    buy();
    confirm().wait(0.6f).picture("mall/potion");
    EXPECT_TRUE(player.sees(image("Res/mall/mall_card_1.png")));
    // A potion has no result list, so one tap closes the whole result.
    tapAway();
    EXPECT_FALSE(player.sees(a<BingoCard>()));
}

TEST_F(Mall, AGuaranteedLegendIsAnnouncedOnTheTicker) {
    server.player().diamonds = 30000;
    // Nine summons are sent straight to the server, so that the one made on screen is the tenth,
    // which is sure to bring a legend. At 2500 each, ten cost 25000 of the 30000 diamonds given.
    for (int draw = 0; draw < 9; ++draw) server.send("mall/lucky_card", {{"mall_id", 2}});
    openMall();
    // The ticker has to be on the scene before the summon, so that it is there to show the
    // announcement.
    PigLayer::addPigLayer(runningScene());
    player.tap(grand);
    buy();
    confirm();
    player.waitFor(textContaining("has summoned")).picture("mall/announced");
    EXPECT_TRUE(player.sees(text(server.player().nickname)));
}

TEST_F(Mall, TapsWaitForTheVideoToEnd) {
    // The video now plays until the test itself posts its end.
    activity.endsVideos = false;
    openMall().tap(daily);
    buy().wait(1);
    // Taps made during the video must have no effect: no card is shown and there is no way back
    // yet.
    tapAway().tapQuickly(Point(300, 300)).wait(1);
    EXPECT_FALSE(player.sees(a<Card>()));
    EXPECT_FALSE(player.sees(image("Res/btn/main_btn_back.png").inside(a<BingoCard>())));
    // Covered and uncovered while the video plays, it still hears the end.
    Director::shared().pushScene(Scene::create());
    player.wait(0.2f);
    Director::shared().popScene();
    player.wait(0.2f);
    Notifications::post("VIDEO_COMPLETION");
    player.wait(0.6f);
    EXPECT_TRUE(player.sees(a<Card>()));
    // One card needs one tap to reach the list, which also shows that the earlier taps were not
    // saved up.
    tapAway();
    EXPECT_TRUE(player.sees(image("Res/btn/btn_icon_summon_again.png")));
}

TEST_F(Mall, PastItsLimitAnItemOffersTheStoreAndMoneyChangesNoCurrency) {
    // The reply names no totals and the price is in money, so no balance may change; the purchase
    // is still reported, with form 0.
    server.replaceReply("mall/buy_item", {{"user_info", Record()}});
    server.editReply("mall/mall_list", [](Record& data) {
        editOffer(data, "item", 0, {{"price_type", 5}, {"free_max", 1}, {"free_num", 1}});
    });
    openMall().tap(textOf("string_buyItem"));
    const int diamonds = cache.getDiamond();
    player.tap(text("Strength potion"));
    buy().tap(image("Res/pop/pop_btn_isee.png"));
    EXPECT_EQ(lastReport(), spendReport(0, 20));
    EXPECT_EQ(cache.getDiamond(), diamonds);

    // A maximum of 0 brings up a popup that leads to the store, while goods with a used-up maximum
    // above 0 only get a message in the other tests.
    server.editReply("mall/mall_list", [](Record& data) { editOffer(data, "item", 0, {{"free_max", 0}}); });
    mall().refreshMall();
    player.wait(0.5f).tap(text("Strength potion"));
    buy().picture("mall/past-the-limit");
    // This key and the Mall_upVIPLevelCanBuymore of the other tests differ in the case of one
    // letter, so a search or a rename has to keep them apart.
    EXPECT_TRUE(player.sees(textOf("Mall_upVIPLevelCanBuyMore")));
    EXPECT_TRUE(player.sees(textOf("Mall_todayGiveOut")));
    player.tap(image("Res/pop/pop_btn_go.png"));
    EXPECT_TRUE(player.sees(a<DiamondStoreScene>()));
    EXPECT_EQ(server.requests("mall/buy_item").size(), 1U);
}

TEST_F(Mall, DuringTheTutorialASecondTapOnARowDoesNotBuy) {
    // The grand summon would betray a purchase by its question and the free daily one by its
    // request, so both rows are tapped twice and both signs are checked.
    server.player().progress.guide = 3;
    openMall().tap(grand).tap(grand);
    EXPECT_FALSE(player.sees(a<CUPopupLayer>()));
    player.tap(daily).tap(daily);
    EXPECT_TRUE(server.requests("mall/lucky_card").empty());
}

TEST_F(Mall, EmptyListsShowNoRows) {
    server.replaceReply("mall/mall_list", {{"mall", {{"card", practice::list()}, {"item", practice::list()}}}});
    openMall();
    EXPECT_FALSE(player.sees(a<CUItem>()));
    player.tap(textOf("string_buyItem"));
    // With no row there is no selection, and the button asks for one instead of buying.
    buy();
    EXPECT_TRUE(player.sees(textOf("string_pleaseSelect")));
}

// Adds the essence that the wares are paid with. The mall's own helpers work here too, since the
// secret shop is one of its tabs.
class SecretShop : public Mall {
protected:
    SecretShop() { server.player().essence = 5000; }

    /// The reply's wares, as the server has them now.
    Json::Value wares() { return server.send("shop/shop_list")["data"]["shop"]; }
    // Looks up the name in a fresh list at each call, so after a sale the same index can mean
    // another ware.
    Look row(int index) { return text(wares()[index]["name"].asString()); }
    const Look refresh = image("Res/btn/btn_icon_refresh.png");
};

TEST_F(SecretShop, ACardIconShowsTheCardAndAnExchangeBringsTheListAgain) {
    openMall(TARGET_MALL_MYSTERY).wait(1.2f).picture("mall/secret-shop");
    const Look countdown = text(tr("Mall_refreshCountdown") + "01:59:59");
    EXPECT_TRUE(player.sees(countdown));
    // The countdown stands in the strip's gap, where no row shows.
    const Node& bar = player.find(a<MallBottomBar>());
    expectNoRowUnder(bar);
    // The top of the countdown's text may not reach above the top of the bar.
    EXPECT_LE(inkOf(player.find(countdown)).maxY(), bar.worldBoundingBox().maxY());
    const Json::Value first = wares()[0];
    const int essence = cache.getEssence();

    // The icon opens the card without selecting its row, so buying straight afterwards still asks
    // for a selection.
    player.tap(tagged(CUItem::TAG_CARD_ICON).near(text(first["name"].asString()))).picture("mall/secret-shop-card");
    EXPECT_TRUE(player.sees(a<CardDetail>()));
    tapAway();
    buy();
    EXPECT_TRUE(player.sees(textOf("string_pleaseSelect")));

    player.tap(text(first["name"].asString()));
    buy();
    EXPECT_EQ(server.lastRequest("shop/exchange_goods").number("shop_id"), first["id"].asInt());
    player.waitFor(textOf("Mall_exchangeSuccess"));
    EXPECT_EQ(cache.getEssence(), essence - first["price"].asInt());
    // The opening and the reload after the exchange.
    EXPECT_EQ(server.requests("shop/shop_list").size(), 2U);
    EXPECT_EQ(wares().size(), 5U);
}

TEST_F(SecretShop, ARefusedExchangeOrAFailedRefetchLeavesNoShield) {
    openMall(TARGET_MALL_MYSTERY);
    server.fail("shop/exchange_goods", practice::Failure::refusal("Not enough essence."));
    player.tap(row(0));
    buy();
    EXPECT_TRUE(player.sees(text("Not enough essence.")));
    // A shield left behind after the refusal would keep the taps that follow from reaching the
    // shop.
    EXPECT_FALSE(player.sees(a<ShieldLayer>()));

    server.fail("shop/shop_list", practice::Failure::httpStatus(500));
    player.tap(row(1));
    buy().wait(1);
    // The first exchange was refused and the second went through although the list after it
    // failed, so one of the six wares is gone. Changing the tab then proves that the screen still
    // takes taps.
    EXPECT_EQ(wares().size(), 5U);
    EXPECT_FALSE(player.sees(a<ShieldLayer>()));
    player.tap(textOf("Mall_summon"));
    EXPECT_TRUE(player.sees(daily));
}

TEST_F(SecretShop, AListWithoutThePlayersTotalsLeavesThemAsTheyWere) {
    server.editReply("shop/shop_list", [](Record& data) {
        // A missing field read as a number gives 0, so a screen that did not check for it would
        // wipe the totals in the cache.
        data["user"].removeMember("diamond");
        data["user"].removeMember("essence");
        data.removeMember("user_info");
    });
    openMall();
    const int diamonds = cache.getDiamond();
    const int essence = cache.getEssence();
    player.tap(textOf("string_mystery"));
    EXPECT_TRUE(player.sees(row(0)));
    EXPECT_EQ(cache.getDiamond(), diamonds);
    EXPECT_EQ(cache.getEssence(), essence);
    EXPECT_TRUE(player.sees(text(std::to_string(diamonds))));
}

TEST_F(SecretShop, APaidRefreshCostsDiamondsUntilNoneIsLeft) {
    openMall(TARGET_MALL_MYSTERY);
    const int diamonds = cache.getDiamond();
    EXPECT_TRUE(player.sees(text("3").inside(a<Information>())));
    for (int left = 3; left > 0; --left) {
        player.tap(refresh);
        EXPECT_TRUE(player.sees(text("to refresh secrect shop items?")));
        confirm();
    }
    // Three refreshes at 20 each. The fourth tap brings a message instead of the question, and no
    // request.
    EXPECT_EQ(cache.getDiamond(), diamonds - 60);
    EXPECT_EQ(server.player().diamonds, cache.getDiamond());
    player.picture("mall/secret-shop-refreshed").tap(refresh);
    EXPECT_TRUE(player.sees(textOf("Mall_todayGiveOut")));
    EXPECT_EQ(server.requests("shop/manually_refresh").size(), 3U);
    EXPECT_TRUE(player.sees(text("0").inside(a<Information>())));
}

TEST_F(SecretShop, TheListIsRenewedWhenItsCountdownEndsOnItsTabAndItsReplyBringsTheTabBack) {
    // The two seconds run out during the four spent on the summons tab, where no reload may start.
    server.editReply("shop/shop_list", [](Record& data) { data["user"]["remain_time"] = 2; });
    openMall(TARGET_MALL_MYSTERY);
    server.restore("shop/shop_list");
    player.tap(textOf("Mall_summon")).wait(4);
    EXPECT_EQ(server.requests("shop/shop_list").size(), 1U);

    // Longer than the two hours a list lasts, so the server has a new one ready with a full
    // countdown.
    server.advanceTime(3 * practice::HOUR);
    // The reply is held while the player goes to the goods. When it arrives, it must bring the
    // secret shop back in front.
    server.hold("shop/shop_list");
    player.tap(textOf("string_mystery")).wait(1.2f);
    ASSERT_TRUE(server.waitFor("shop/shop_list", 2));
    player.tap(textOf("string_buyItem"));
    EXPECT_TRUE(player.sees(text("Strength potion")));
    server.release("shop/shop_list");
    player.waitFor(refresh);
    EXPECT_FALSE(player.sees(text("Strength potion")));
    // The new countdown may or may not have had its first tick when the refresh button is found,
    // so either form of the two hours is accepted.
    EXPECT_TRUE(player.sees(text(tr("Mall_refreshCountdown") + "01:59:59")) ||
                player.sees(textOf("UnFight_refresh_time2", 2, 0, 0)));
}

}  // namespace
}  // namespace tarnox
