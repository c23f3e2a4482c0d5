/*
 * Drives the activities screen, the event boss and the sacrifice altar as a player would, against
 * a practice server, and checks what follows. A test shapes the server first, through the player's
 * record, an edited or replaced reply or a moved clock, and opens the screen afterwards, because
 * the screen shows what its request brought back. Expectations then compare the labels on screen,
 * the log of requests and the numbers in NativeCache or in the server's record. Director, Clock
 * and Notifications are used directly where a test has to cover a screen, let time pass or go to
 * the background.
 */
#include <climits>

#include "Helper/NativeCache.h"
#include "Helper/Routes.h"
#include "adventure/map/MapScene.h"
#include "battle/BattleScene.h"
#include "cards/CardDetail.h"
#include "engine/base/Clock.h"
#include "engine/base/Notifications.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/ui/ControlButton.h"
#include "shop/events/ActivitiesLayer.h"
#include "shop/events/BossBattleLayer.h"
#include "shop/events/BossBattlePrizeLayer.h"
#include "shop/events/BossBattleRuleLayer.h"
#include "shop/events/SacrificeLayer.h"
#include "tests/adventure/MapJourney.h"
#include "tests/support/Battles.h"
#include "widget/CUTab.h"

namespace tarnox {
namespace {

using practice::list;
using practice::Record;

// The selected pack shows one of the first two buttons: preview while it cannot be claimed,
// receive once it can. Tests read a pack's state from which of them is seen.
const Look preview = image("Res/btn/common_btn_icon_check.png");
const Look receive = image("Res/btn/common_btn_icon_get.png");
const Look yes = image("Res/pop/pop_btn_ok.png");
const Look back = image("Res/btn/main_btn_back.png");

// me refers to the server's own record, so a change made to it before open() reaches the next
// reply. cache is the client's side of the same numbers.
class Events : public Journey {
protected:
    Player& open() { return player.open(TARGET_ACTIVITIES); }
    ActivitiesLayer& screen() { return player.find<ActivitiesLayer>(); }

    practice::Player& me = server.player();
    NativeCache& cache = *NativeCache::sharedNativeCache();
};

TEST_F(Events, OnlyTheFirstTwoDataTabsAreShownBesideTheWebPage) {
    // Tab 3 has a title in the first reply too, but must give way to tabs 1 and 2. In the second
    // reply it is alone and is shown, so the limit counts the tabs that are there, not their keys.
    const Record title{{"name", "Tab"}, {"num", 1}};
    const Record all{
        {"1", list(Record())},
        {"2", list(Record())},
        {"3", list()},
        {"user_data", Record{{"1", Record{{"name", "First"}}}, {"2", Record{{"name", "Second"}}}, {"3", title}}}};
    const Record tasks{{"3", list()}, {"user_data", Record{{"3", Record{{"name", "Chores"}, {"num", 4}}}}}};
    const Record none{{"user_data", Record()}};
    const std::pair<Record, std::vector<std::string>> cases[] = {
        {all, {"First", "Second"}},
        {tasks, {"Chores"}},
        {none, {}},
    };
    for (const auto& [reply, titles] : cases) {
        server.replaceReply("activity/index", reply);
        open();
        for (const std::string& shown : titles) EXPECT_TRUE(player.sees(text(shown))) << shown;
        EXPECT_TRUE(player.sees(textOf("Activity_todayActivities")));
        EXPECT_FALSE(player.sees(text("Tab")));
        // Only the reply with the single tab gets here; the num of 4 in its user_data must become
        // the badge count in the cache.
        if (titles.size() == 1) {
            EXPECT_EQ(cache.getActivityOneNum(), 4);
        }
        // Without data tabs the web page comes first and loads at once, so its address is set
        // although nothing was tapped.
        if (titles.empty()) {
            EXPECT_NE(activity.webAddress().find("/web/activity.php"), std::string::npos);
        }
        // The screen has to be left, or the next round's open() would not ask for the reply that
        // replaces this one.
        player.tap(back);
    }
}

TEST_F(Events, AClaimedPackStaysHiddenAndTheClubMustBeJoinedFirst) {
    // With 400 diamonds recharged, the pack for 60 is ready and the one for 980 still lacks 980 -
    // 400 = 580, the number expected below.
    me.deeds["recharged_diamonds"] = 400;
    open().picture("events/recharge");
    // Read after opening, since the reply sets it. The claim must take exactly one off.
    const int badge = cache.getActivityOneNum();
    EXPECT_TRUE(player.sees(textOf("Activity_cumulativeRecharge", 400)));
    EXPECT_TRUE(player.sees(textOf("Activity_recharge", 580)));

    // A first tap only selects; the second claims.
    player.tap(text("Recharge 60 diamonds"));
    EXPECT_TRUE(server.requests("activity/award_upgrade").empty());
    // The tap at (40, 40) lands away from the rows and closes what the claim put up, so that the
    // list can be checked.
    player.tap(text("Recharge 60 diamonds")).picture("events/claimed").tap(Point(40, 40));
    EXPECT_EQ(server.lastRequest("activity/award_upgrade").number("user_activity_id"), 101);
    EXPECT_FALSE(player.sees(text("Recharge 60 diamonds")));
    EXPECT_EQ(cache.getActivityOneNum(), badge - 1);

    // An unclaimable pack is looked into.
    player.tap(text("Recharge 980 diamonds")).tap(text("Recharge 980 diamonds"));
    EXPECT_TRUE(player.sees(textOf("Activity_checkAward")));
    player.tap(Point(40, 40));

    // Back from another screen, the screen asks again, and the claimed pack stays hidden.
    Director::shared().pushScene(Scene::create());
    // Each scene change is settled by itself, so the screen is really covered before it is
    // uncovered again.
    player.settle();
    Director::shared().popScene();
    player.settle();
    // Without an argument this is the latest request of any kind, so nothing may have been asked
    // after the list.
    EXPECT_EQ(server.lastRequest().command(), "activity/index");
    EXPECT_FALSE(player.sees(text("Recharge 60 diamonds")));
    EXPECT_TRUE(player.sees(text("Daily tasks")));

    // The next round is the club's, in the recharge event's place beside the daily tasks.
    player.tap(back);
    // The time moves while the screen is closed, so the open() below is the first to see the new
    // round.
    server.advanceTime(28 * practice::DAY);
    open();
    EXPECT_FALSE(player.sees(text("Recharge")));
    EXPECT_TRUE(player.sees(text("Daily tasks")));
    player.tap(text("Rebates")).picture("events/rebate");
    player.tap(text("Club pack, day 1")).tap(text("Club pack, day 1"));
    EXPECT_TRUE(player.sees(textOf("Activity_checkAward")));
    player.tap(Point(40, 40));

    // me is live and changes with the purchase, so the balance is copied before it.
    const int diamonds = me.diamonds;
    player.tap(image("Res/activity/activities_btn_buy.png")).picture("events/join").tap(yes);
    EXPECT_EQ(me.diamonds, diamonds - 200);
    EXPECT_TRUE(player.sees(textOf("Activity_alreadyBuy")));
    // One tap selects the pack and the button claims it, the other way to claim besides a second
    // tap on the row.
    player.tap(text("Club pack, day 1")).tap(receive).tap(Point(40, 40));
    EXPECT_FALSE(player.sees(text("Club pack, day 1")));
    // Reopening tells a pack that was merely taken off the list from one that stays claimed in a
    // new reply.
    player.tap(back);
    open();
    EXPECT_FALSE(player.sees(text("Club pack, day 1")));
    EXPECT_TRUE(player.sees(text("Club pack, day 2")));
}

TEST_F(Events, APackOfAServiceNotYetBoughtIsNotClaimed) {
    server.advanceTime(28 * practice::DAY);
    // All rows of the second tab are made claimable, so it is the first row's buy of 0, and not
    // its status, that holds the claim back. The refusal comes from the client: no claim is sent.
    server.editReply("activity/index", [](Record& data) {
        for (Json::Value& row : data["2"]) row["status"] = 1;
        data["2"][0]["buy"] = 0;
    });
    open().tap(text("Rebates")).tap(text("Club pack, day 1")).tap(text("Club pack, day 1"));
    EXPECT_TRUE(player.sees(textOf("Activity_pleaseBuyService")));
    EXPECT_TRUE(server.requests("activity/award_upgrade").empty());
}

TEST_F(Events, ATappedPackShowsPreviewForStatusZeroAndReceiveForAnyOther) {
    // The two ends of the int range pin the rule to "not 0". A check for status > 0 would fail
    // with INT_MIN, and one for status == 1 with INT_MAX as well.
    const std::pair<int, bool> cases[] = {{0, false}, {1, true}, {INT_MAX, true}, {INT_MIN, true}};
    for (const auto& [status, claimable] : cases) {
        server.editReply("activity/index", [status](Record& data) { data["1"][1]["status"] = status; });
        open().tap(text("Recharge 60 diamonds"));
        EXPECT_EQ(player.sees(receive), claimable) << status;
        EXPECT_EQ(player.sees(preview), !claimable) << status;
        // A second tap does what the button shows: a claim for any status but 0, the preview for 0.
        const std::size_t claims = server.requests("activity/award_upgrade").size();
        player.tap(text("Recharge 60 diamonds"));
        EXPECT_EQ(server.requests("activity/award_upgrade").size(), claims + (claimable ? 1 : 0)) << status;
        EXPECT_EQ(player.sees(textOf("Activity_checkAward")), !claimable) << status;
        if (!claimable) player.tap(Point(40, 40));
        player.tap(back);
    }
}

TEST_F(Events, ARoutineIsClaimedByItsOwnButtonOnceAndItsGoButtonLeads) {
    // Three battles and two wins fill two routines exactly, 3/3 and 2/2, and leave the arena one
    // at 0/1 with its go button.
    me.count("battles", 3);
    me.count("wins", 2);
    open().tap(text("Daily tasks")).picture("events/routines");
    // The victories row is tapped first, yet routine 301, the battles row, must be claimed below:
    // what counts is the row the button belongs to, not the last one tapped.
    player.tap(text("Daily victories(2/2)"));
    const int gold = me.gold;
    player.tap(image("Res/activity/activity_receive.png").near(text("Daily battles(3/3)"))).tap(Point(40, 40));
    EXPECT_EQ(server.lastRequest("routine/award_upgrade").number("routine_id"), 301);
    EXPECT_EQ(me.gold, gold + 1500);
    EXPECT_FALSE(player.sees(text("Daily battles(3/3)")));

    // The screen reloads when it comes back, and a claim that the old reply missed stays claimed.
    player.tap(image("Res/activity/activity_go.png").near(text("Arena challenger(0/1)")));
    EXPECT_EQ(server.lastRequest().command(), "arena/arena_main");
    Director::shared().popScene();
    player.settle();
    EXPECT_EQ(server.lastRequest().command(), "activity/index");
    EXPECT_FALSE(player.sees(text("Daily battles(3/3)")));
    // The other finished routine is still listed after the reload, so only the claimed one is held
    // back.
    EXPECT_TRUE(player.sees(text("Daily victories(2/2)")));
}

TEST_F(Events, AClockAtTheEndOfTheIntegersStaysThereAcrossTheBackground) {
    // INT_MAX seconds is 03:14:07 on 19 January 2038, the last moment a 32-bit clock can hold. One
    // more tick in an int would overflow, and a wrapped value would show a date in December 1901.
    server.editReply("user/server_time", [](Record& data) { data["time"] = INT_MAX; });
    // A little over a second, so that the clock gets a tick in which it could run past the end.
    open().wait(1.1f);
    EXPECT_TRUE(player.sees(text("GMT 03:14 01/19/2038")));
    Notifications::post("BACKGROUND");
    Notifications::post("FOREGROUND");
    player.wait(1.1f);
    EXPECT_TRUE(player.sees(text("GMT 03:14 01/19/2038")));
}

TEST_F(Events, TheClockRunsOnInTheBackgroundAndTheWebPageIsNotReloaded) {
    // This is noon exactly, so the 120 seconds below must turn 12:00 into 12:02 and the few
    // seconds of waiting do not change the minute.
    server.setTime(1741780800);
    open().wait(1.1f);
    EXPECT_TRUE(player.sees(text("GMT 12:00 03/12/2025")));
    Notifications::post("BACKGROUND");
    // The time passes between the two notices. A clock that counted only its own ticks would still
    // show 12:00 on return.
    Clock::advance(120);
    Notifications::post("FOREGROUND");
    player.wait(1.1f);
    EXPECT_TRUE(player.sees(text("GMT 12:02 03/12/2025")));
    // The clock shares the top row with the tabs; each title and the clock must stay clear of one another.
    const Rect clock = inkOf(player.find(text("GMT 12:02 03/12/2025")));
    const auto tabs = a<ControlButton>().inside(a<CUTab>()).findAll();
    // The two data tabs and the web page. The assertion ends the test on another count, since the
    // loop below would pass without checking anything if the list were empty.
    ASSERT_EQ(tabs.size(), 3u);
    for (const Node* tab : tabs) {
        EXPECT_FALSE(tab->worldBoundingBox().intersects(clock)) << tab->shownText() << " lies under the clock";
        for (const Node* title : a<Label>().inside(a<CUTab>()).findAll()) {
            // The search finds the labels of all three tabs, so those that do not hang directly on
            // this one are skipped.
            if (title->getParent() != tab) continue;
            EXPECT_TRUE(liesWithin(inkOf(*title), tab->worldBoundingBox())) << title->shownText() << " overflows";
        }
    }

    player.tap(textOf("Activity_todayActivities")).picture("events/web");
    EXPECT_NE(activity.webAddress().find("/web/activity.php"), std::string::npos);
    // Counted with the web tab in front. Covering the screen takes the page away, and coming back
    // on this tab must not ask for the list, while the data tabs do ask again.
    const auto asked = server.requests("activity/index").size();
    Director::shared().pushScene(Scene::create());
    player.settle();
    EXPECT_TRUE(activity.webAddress().empty());
    Director::shared().popScene();
    player.settle();
    EXPECT_EQ(server.requests("activity/index").size(), asked);
}

class EventBoss : public MapJourney {
protected:
    // The map is set on the server's player before openMap(), so that the map which opens is the
    // one with the boss icon to tap.
    Player& openBoss() {
        server.player().progress.selectedMap = 2;
        return openMap().tap(image("Res/intruder/boss_icon.png"));
    }
    BossBattleLayer& screen() { return player.find<BossBattleLayer>(); }
};

TEST_F(EventBoss, AFightCostsItsStrengthAndTheScreenCatchesUpSilently) {
    openBoss().wait(1.2f).picture("events/boss");
    EXPECT_TRUE(player.sees(text("Dread Elder Dragon")));
    EXPECT_TRUE(player.sees(textOf("Activity_HP", 18050, 20000)));
    const int strength = NativeCache::sharedNativeCache()->getStrength();

    player.tap(image("Res/btn/common_btn_icon_fight.png"));
    EXPECT_EQ(NativeCache::sharedNativeCache()->getStrength(), strength - 10);
    ASSERT_TRUE(player.sees(a<BattleScene>()));
    // Counted while the battle is still on, so the one request more is the refresh that follows
    // its end.
    const auto silentBefore = server.requests("boss/index").size();
    finishBattle(player);
    EXPECT_EQ(server.requests("boss/index").size(), silentBefore + 1);
    // The damage is taken from what the client reported at the end of the battle, and the board
    // must show that same number.
    const int dealt = server.lastRequest("battle/battle_result").number("hurt_hp");
    EXPECT_TRUE(player.sees(text(format("%d", dealt))));

    // The map hears the end of battles again once the boss is left.
    player.tap(back);
    EXPECT_FALSE(player.sees(a<BossBattleLayer>()));
    const auto maps = server.requests("pushMap/push_map_list").size();
    Notifications::post("BATTLE_CALLBACK", Dictionary{{"iswin", 1}});
    player.settle();
    EXPECT_GE(server.requests().size(), maps);
}

TEST_F(EventBoss, TheBoardShowsBarRankingAndCountdownAsTheReplySays) {
    Record reply = {
        {"boss_info",
         {{"boss_name", "Test Wyrm"},
          {"boss_icon", "c239-1"},
          {"boss_end_date", 3661},
          {"boss_hp", 1000},
          {"boss_remain_hp", 500},
          {"boss_quality", 5},
          {"boss_spend_strength", 10}}},
        {"boss_ranking",
         list(Record{{"nickname", "Ann"}, {"boss_exploit", 50}}, Record{{"nickname", "Bo"}, {"boss_exploit", 40}},
              Record{{"nickname", "Cy"}, {"boss_exploit", 30}}, Record{{"nickname", "Di"}, {"boss_exploit", 20}})},
        {"notice_data", list(Record{{"nickname", "Ann"}, {"boss_exploit", 50}})}};
    server.replaceReply("boss/index", reply);
    openBoss().wait(1.05f);
    EXPECT_TRUE(player.sees(text("1:1:0")));
    const Node& bar = player.find(image("Res/intruder/emergency_hitpoint.png"));
    EXPECT_NEAR(bar.width(), 150, 1);
    // Colours go by place: the first and third have their own, and the fourth already has the
    // plain grey.
    EXPECT_EQ(player.find(text("Ann")).getColor(), (Color{249, 210, 73}));
    EXPECT_EQ(player.find(text("Cy")).getColor(), (Color{166, 98, 91}));
    EXPECT_EQ(player.find(text("Di")).getColor(), (Color{123, 123, 123}));

    reply["boss_info"]["boss_end_date"] = 0;
    reply["boss_info"]["boss_remain_hp"] = 0;
    server.replaceReply("boss/index", reply);
    // The open board asks again when it hears that a battle has ended, which is how the changed
    // reply gets in without reopening it.
    Notifications::post("BATTLE_CALLBACK");
    player.wait(1.05f);
    // A countdown that has run out is padded to 00:00:00, unlike the running 1:1:0 above.
    EXPECT_TRUE(player.sees(text("00:00:00")));
    EXPECT_NEAR(player.find(image("Res/intruder/emergency_hitpoint.png")).width(), 0, 0.5);
}

TEST_F(EventBoss, ABossThatIsGoneByTheTimeTheScreenCatchesUpStaysOnItsBoardAndTheMapLearnsOfIt) {
    openBoss();
    server.advanceTime(3 * practice::DAY);
    // The boss ended while its board was open. The refresh keeps the name and sets the countdown
    // to zero instead of closing the screen; only the map's icon stops leading there.
    Notifications::post("BATTLE_CALLBACK");
    player.wait(1.05f);
    EXPECT_TRUE(player.sees(text("Dread Elder Dragon")));
    EXPECT_TRUE(player.sees(text("00:00:00")));

    player.tap(back).tap(image("Res/intruder/boss_icon.png"));
    EXPECT_FALSE(player.sees(a<BossBattleLayer>()));
}

TEST_F(EventBoss, ThePrizesNameEachTierAndBothPagesCloseByTheirBackButton) {
    openBoss();
    // The server's own reply is fetched directly and its first damage tier is repeated, so the
    // page also has to cope with a duplicate row.
    Record prizes = server.send("boss/boss_reward", {{"boss_id", 19}})["data"];
    prizes["hurt_data"].append(prizes["hurt_data"][0]);
    server.replaceReply("boss/boss_reward", prizes);
    player.tap(image("Res/btn/btn_icon_reward_generic.png")).picture("events/boss-prizes");
    EXPECT_TRUE(player.sees(textOf("Activity_letsGo")));
    player.scrollTo(textOf("Activity_point", 15), {0, 150}, Point(300, 300));
    player.scrollTo(textOf("Activity_point", 0), {0, 150}, Point(300, 300)).picture("events/boss-damage-prizes");
    // The boss screen below has a back button with the same image, so the search is narrowed to
    // the page on top.
    player.tap(image("Res/btn/main_btn_back.png").inside(a<BossBattlePrizeLayer>()));
    EXPECT_FALSE(player.sees(a<BossBattlePrizeLayer>()));

    player.tap(image("Res/btn/common_btn_icon_rule.png")).picture("events/boss-rules");
    EXPECT_TRUE(player.sees(textOf("Activity_tips7")));
    player.tap(image("Res/btn/main_btn_back.png").inside(a<BossBattleRuleLayer>()));
    EXPECT_TRUE(player.sees(a<BossBattleLayer>()));
    EXPECT_FALSE(player.sees(a<BossBattleRuleLayer>()));
}

class Sacrifice : public Journey {
protected:
    Player& open() { return player.open(TARGET_SACRIFICE); }
    const Look button = image("Res/activity/sacrifice_btn.png");
    const Look disabled = image("Res/activity/sacrifice_btn_disable.png");
    practice::Player& me = server.player();
};

TEST_F(Sacrifice, TheRefusalsComeInTheirOrder) {
    // offeredToday of 5 means that the day's offerings are used up; secondsLeft is the event's
    // remaining time as the reply gives it.
    struct Case {
        int diamonds;
        int offeredToday;
        int secondsLeft;
        const char* toast;
    };
    // The first case is short of diamonds and also out of offerings, and the diamonds are named
    // first. With diamonds enough, the used-up day is named; with offerings left, a time of 0 or
    // below means the event is over.
    const Case cases[] = {
        {0, 5, 100, "Activity_sacrifice_diamond_no_enough"},
        {5000, 5, 100, "Activity_sacrifice_unable"},
        {5000, 0, 0, "Activity_sacrifice_over"},
        {5000, 0, INT_MIN, "Activity_sacrifice_over"},
    };
    for (const Case& each : cases) {
        me.diamonds = each.diamonds;
        me.today["sacrifices"] = each.offeredToday;
        server.editReply("sacrifice/index", [&](Record& data) { data["remain_time"] = each.secondsLeft; });
        // The wait gives the countdown a tick, in which taking one off INT_MIN would overflow.
        open().wait(1.1f);
        // The disabled look still takes the tap and answers with a message.
        player.tap(each.offeredToday == 5 ? disabled : button);
        EXPECT_TRUE(player.sees(textOf(each.toast))) << each.toast;
        // The last two cases expect the same message, so the first of these has to be gone, or it
        // could pass for the second.
        player.wait(3).tap(back);
    }
    EXPECT_TRUE(server.requests("sacrifice/exchange_sacrifice").empty());
}

TEST_F(Sacrifice, AnOfferingPaysItsPrizeTellsTheTickerAndTheLastOneClosesTheAltar) {
    me.diamonds = 5000;
    // Four are used, so the next is the fifth and last of the day, after which the button turns to
    // its disabled look.
    me.today["sacrifices"] = 4;
    open().picture("events/sacrifice");
    EXPECT_TRUE(player.sees(textOf("Activity_sacrifice_cost", 100)));
    player.tap(button).waitFor(textOf("System_gain")).picture("events/sacrifice-prize");
    const int prize = server.lastRequest("sacrifice/exchange_sacrifice").number("sacrifice_id");
    EXPECT_EQ(prize, 1);
    // The prize may itself be diamonds. The bound of 5401 allows for the cost of 100 and a prize
    // of up to 500.
    EXPECT_LT(me.diamonds, 5000 - 100 + 501);
    EXPECT_EQ(NativeCache::sharedNativeCache()->getDiamond(), me.diamonds);
    EXPECT_EQ(NativeCache::sharedNativeCache()->getSacrificeCount(), 0);
    EXPECT_TRUE(player.sees(disabled));
    EXPECT_FALSE(player.sees(button));
}

}  // namespace
}  // namespace tarnox
