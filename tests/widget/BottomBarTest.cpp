/*
 * Plays with the bottom bar on a test page and checks the popups it opens, the requests it sends
 * and the state it leaves on client and server. A test first sets up the practice server's player
 * or overrides what it reports, then shows the bar, then taps. Where a button leads to another
 * screen, a stub takes that screen's place, so that only the bar's part of the journey is tested.
 */
#include <limits>

#include "tests/widget/KitPage.h"
#include "widget/BottomBar.h"
#include "widget/LockNode.h"

namespace tarnox {
namespace {

using practice::Item;

const Look OK = image("Res/pop/pop_btn_ok.png");
const Look STRENGTH = image("Res/bar/strength_gauge.png");
const Look POWER = image("Res/bar/power_gauge.png");

class Bar : public KitJourney {
protected:
    // With an empty bag a refill has to be bought, unless the test puts potions in.
    Bar() {
        server.player().items.clear();
        server.player().strength = 10;
        server.player().power = 5;
    }

    BottomBar& showBar(BARTYPE kind = BAR_NORMAL) { return *openPage().addChild(BottomBar::create({}, kind)); }

    /// Replaces the route's screen by one that only says its name.
    void stubRoute(TARGETSCENES route, const std::string& command) {
        // The reply carries the command's own name, and the stub shows whatever name it is given.
        // Seeing that text proves both that the request was answered and that its data reached the
        // new screen.
        server.replaceReply(command, {{"name", command}});
        Routes::add(route, [](Dictionary data) {
            Scene* scene = Scene::create();
            addLabel(*scene, data.getString("name"), verdana(20), {.at = screenCenter()});
            return scene;
        });
    }

    // Drinking a potion and buying a refill both go through this command, so it serves the tests
    // of either.
    practice::Request lastRefill() const { return server.lastRequest("bag/quick_use_potion"); }
};

TEST_F(Bar, DrinksTheSmallPotionFirstAndThenTheLargeOne) {
    // The single small potion is gone after the first refill, so the next offer must be the large
    // one, of which two of three remain.
    server.player().items = {{Item::SmallStrengthPotion, 1}, {Item::StrengthPotion, 3}};
    showBar();
    playerState().setDrawCardCount(1);
    playerState().setCardNestCount(12);
    playerState().setBagDebrisCount(3);
    playerState().setMailCount(120);
    player.tap(STRENGTH).tap(image("Res/pop/pop_btn_cancel.png"));
    EXPECT_TRUE(server.requests("bag/quick_use_potion").empty());

    player.tap(STRENGTH).waitFor(textOf("Widget_sure_use_ap_small")).picture("widget/bar-refill").tap(OK);
    // The client's strength began at 10, so the label must show 10 plus the small potion's points.
    const int afterSmall = 10 + playerState().getSApPoint();
    EXPECT_EQ(lastRefill().number("potion_type"), POTION_SMALL_AP);
    EXPECT_EQ(lastRefill().number("potion_value"), 10);
    EXPECT_TRUE(player.sees(text(std::to_string(afterSmall))));

    player.tap(STRENGTH).waitFor(textOf("Widget_sure_use_ap")).tap(OK);
    EXPECT_EQ(playerState().getApNum(), 2);
    EXPECT_EQ(playerState().getStrength(), afterSmall + playerState().getApPoint());
    // The client does its own sum; it has to agree with the server's.
    EXPECT_EQ(playerState().getStrength(), server.player().strength);
}

TEST_F(Bar, BuysWithDiamondsAndThenIsFull) {
    server.player().diamonds = 100;
    // One point short of full, so that a refill is still on offer and a single one fills the
    // gauge.
    server.player().power = server.player().powerMax - 1;
    showBar(BAR_ARENA).setTicket(7);
    // A negative value makes the bar offer the refill by itself; the gauge is not tapped here.
    playerState().setPower(-1);
    player.waitFor(textOf("Widget_sure_buy_use_bp")).settle().picture("widget/bar-arena").tap(OK);
    EXPECT_EQ(lastRefill().number("potion_value"), server.player().power);
    EXPECT_EQ(playerState().getDiamond(), 100 - playerState().getBpPrice());
    EXPECT_EQ(playerState().getDiamond(), server.player().diamonds);

    // Now that the gauge is full, a tap brings a passing message and no popup.
    player.tap(POWER).picture("widget/toast");
    EXPECT_TRUE(player.sees(textOf("Widget_bp_full")));
    EXPECT_FALSE(player.sees(a<CUPopupLayer>()));
}

TEST_F(Bar, AbsurdCountsFromTheServerAddUpToTheNearestOne) {
    server.player().items = {{Item::SmallStrengthPotion, 1}};
    // The two add up to -2147483887, which is below the smallest int. The refill must get through
    // to the server all the same.
    server.overrideUserInfo({{"user_strength", std::numeric_limits<int>::min()}, {"ap_small_point", -239}});
    showBar();
    ASSERT_EQ(playerState().getStrength(), std::numeric_limits<int>::min());
    player.tap(STRENGTH).waitFor(textOf("Widget_sure_use_ap_small")).tap(OK);
    EXPECT_EQ(lastRefill().number("potion_type"), POTION_SMALL_AP);
}

TEST_F(Bar, SendsAPlayerWithoutDiamondsToTheShop) {
    server.player().diamonds = 1;
    showBar();
    stubRoute(TARGET_MALL, "mall/mall_list");
    // The first OK accepts the purchase, which one diamond cannot pay for; the second accepts the
    // way to the shop. No refill may be requested on the way.
    player.tap(POWER).tap(OK).waitFor(textOf("Widget_buy_diamod")).tap(OK).waitFor(text("mall/mall_list"));
    EXPECT_TRUE(server.requests("bag/quick_use_potion").empty());
}

TEST_F(Bar, OffersTheStoreAboveTheFirstScreenWhenThePurchasesAreUsedUp) {
    // No purchases left and no potions in the bag: the popup then has a button that leads on
    // instead of an OK.
    server.overrideUserInfo({{"ap_buy_num", 0}});
    showBar();
    stubRoute(TARGET_DIAMOND_STORE, "mall/mall_list");
    player.tap(STRENGTH).picture("widget/bar-vip").tap(image("Res/pop/pop_btn_go.png")).waitFor(text("mall/mall_list"));
    // The store itself is one of the two, so exactly one scene lies beneath it.
    EXPECT_EQ(Director::shared().getSceneCount(), 2);
}

TEST_F(Bar, OnlyTheBarOnTheStageOffersARefillEvenWithoutTheGauge) {
    showBar();
    // This bar stands on a scene pushed over the first bar's page, so two bars exist when the
    // strength turns negative. Only one popup may come of it.
    player.show(BottomBar::createUnusual({}));
    playerState().setStrength(-1);
    player.settle();
    EXPECT_EQ(player.count(textOf("Widget_sure_buy_use_ap")), 1);
}

TEST_F(Bar, SurvivesAMaximumOfZeroAndTakesNoTapsWhileSwitchedOff) {
    server.overrideUserInfo({{"user_strength_max", 0}});
    showBar(BAR_GAUGES_ONLY).setTouchEnabel(false);
    player.tap(POWER);
    EXPECT_FALSE(player.sees(a<CUPopupLayer>()));
    // The bar that is switched off lets the touch through to the page below.
    EXPECT_EQ(page->touches, 1);
}

TEST_F(Bar, ARouteThatFailsGivesTheScreenBack) {
    showBar();
    stubRoute(TARGET_CARD, "card/user_card_group");
    const Look cards = image("Res/bar/cards.png");
    for (const auto& failure :
         {practice::Failure::refusal("Not now"), practice::Failure::noData(), practice::Failure::httpStatus(500)}) {
        // Each failure is used up by the tap that follows, so the tap after the loop gets the
        // stub's reply.
        server.fail("card/user_card_group", failure);
        player.tap(cards);
    }
    player.tap(cards).waitFor(text("card/user_card_group"));
    // Three failures and one success: every tap led to a request, so no failure left the screen
    // locked.
    EXPECT_EQ(server.requests("card/user_card_group").size(), 4u);

    Director::shared().popScene();
    player.settle().tap(NOWHERE);
    // The page must also take touches again once the route's screen has been popped.
    EXPECT_EQ(page->touches, 1);
}

TEST_F(Bar, TheBackButtonReturnsOnlyWhereThereIsAHubToReturnTo) {
    openPage();
    int returns = 0;
    page->addChild(BottomBar::create({page.get(), [&] { ++returns; }}));
    stubRoute(TARGET_MAIN, "user/main");

    Seams::hooks().hubExists = [] { return true; };
    // The second tap comes while the first still holds the lock, so it must not return a second
    // time.
    player.tap(image("Res/btn/main_btn_back.png")).tap(image("Res/btn/main_btn_back.png"));
    EXPECT_EQ(returns, 1);

    // Nothing really left the page, so the lock has to be lifted by hand before the next tap can
    // work.
    LockNode::unlock();
    Seams::hooks().hubExists = [] { return false; };
    player.tap(image("Res/btn/main_btn_back.png"));
    EXPECT_EQ(returns, 1);
    // Without a hub the callback is left alone and the bar follows the route to the main screen,
    // which takes the page down.
    EXPECT_FALSE(page);
}

}  // namespace
}  // namespace tarnox
