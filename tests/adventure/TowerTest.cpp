/*
 * Drives the tower through its screen, by tapping pictures and texts, and checks both what is
 * shown and which commands reached the practice server. State is prepared on the server, through
 * climb() or an edited reply, before the step that makes the client ask for it. The number of
 * "team/team_main" requests tells whether the tower was loaded again or merely shown again. Sweeps
 * take minutes of play, so those tests move on by waiting and compare the countdown with the floor
 * on display.
 */
#include <climits>

#include "Helper/NativeCache.h"
#include "Helper/Routes.h"
#include "Helper/Seams.h"
#include "adventure/tower/FriendSos.h"
#include "adventure/tower/RankingLayer.h"
#include "adventure/tower/SweepLayer.h"
#include "adventure/tower/UnFightScene.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "server/Json.h"
#include "server/features/Tower.h"
#include "shop/mall/MallScene.h"
#include "tests/support/Battles.h"
#include "tests/support/Journey.h"
#include "widget/CUItem.h"
#include "widget/CUPopupLayer.h"
#include "widget/CUTextInput.h"
#include "widget/Layout.h"
#include "widget/RowList.h"

namespace tarnox {
namespace {

using practice::compactJson;
using practice::Record;

class Tower : public Journey {
protected:
    // The bottom bar goes back only while the hub is there. The launch sets the real hooks, so this comes after it.
    Tower() {
        player.signIn();
        Seams::hooks().hubExists = [] { return true; };
    }

    // Hands out a reference into the server's state, so a test that writes to it changes what the
    // server answers next.
    practice::Climb& climb() { return server.player().state<practice::Climb>(); }
    Player& openTower() { return player.open(TARGET_UNFIGHT); }
    // The first six computer players, who are the ones listed as friends. The tests rely on this
    // order when they pick one by index.
    std::vector<practice::Player*> helpers() {
        std::vector<practice::Player*> all = server.world().computers();
        all.resize(6);
        return all;
    }

    // These describe what to look for and are searched for when used, so they can be set before
    // the tower is open.
    const Look fight = image("Res/btn/common_btn_icon_fight.png");
    const Look sweep = image("Res/btn/common_btn_icon_sweep.png");
    const Look ranking = image("Res/btn/common_btn_icon_ranking.png");
    const Look choose = image("Res/unfight/unfight_friend_slot.png");
    const Look autoPick = image("Res/unfight/unchange_btn.png");
    const Look reset = image("Res/unfight/unreset_btn.png");
    const Look ok = image("Res/btn/common_btn_icon_ok.png");
    const Look back = image("Res/btn/main_btn_back.png");
    const Look row = a<CUItem>();
};

TEST_F(Tower, AWonFloorLeadsToTheNextAndOnlyABattleRefreshesOnReturn) {
    openTower().picture("tower/main");
    EXPECT_TRUE(player.sees(textOf("UnFight_all_floor", 6, 12)));
    EXPECT_TRUE(player.sees(text(" (2/3)")));
    EXPECT_TRUE(player.sees(text("(6/6)")));
    EXPECT_TRUE(player.sees(text("2400")));
    EXPECT_FALSE(player.sees(image("Res/res/resource_diamond.png"))) << "no diamonds were won";

    rigBattle(server, "team/team_battle", Outcome::Win);
    finishBattle(player.tap(fight)).settle();
    EXPECT_EQ(server.lastRequest("team/team_battle").number("team_id"), 6);
    // One load came from opening the tower and one from returning after the battle. The visit to
    // the rankings below must leave the count at two.
    EXPECT_EQ(server.requests("team/team_main").size(), 2U);
    EXPECT_TRUE(player.sees(textOf("UnFight_all_floor", 7, 12)));

    player.tap(ranking).waitFor(a<RankingLayer>()).tap(back).waitFor(a<UnFightScene>());
    EXPECT_EQ(server.requests("team/team_main").size(), 2U);
}

TEST_F(Tower, TheTopAndABossFloorShowTheirStamps) {
    // With both flags set, the stamp for the top is the one that shows and the boss stamp gives
    // way. The edit has to come before the tower opens, since that is when the reply is read.
    server.editReply("team/team_main", [](Record& data) {
        data["team_info"]["team_pass"] = 1;
        data["team_info"]["team_is_boss"] = 1;
        data["team_info"]["team_diamond"] = 15;
    });
    openTower();
    EXPECT_TRUE(player.sees(image("Res/map/map_cleared_type_b.png")));
    EXPECT_FALSE(player.sees(image("Res/unfight/unboss_icon.png")));
    EXPECT_TRUE(player.sees(text("15").near(image("Res/res/resource_diamond.png"))));
}

TEST_F(Tower, TwoFriendsAtMostAreChosenAndAnUnchosenOneFreesItsPlace) {
    const std::vector<practice::Player*> friends = helpers();
    climb().helpsUsed[friends[3]->uid] = 1;
    // The search is kept inside the friends layer because the tower also shows the names of chosen
    // friends.
    const auto tapFriend = [&](int index) { player.tap(text(friends[index]->nickname).inside(a<FriendSos>())); };
    const auto chosen = [&] { return dynamic_cast<Label&>(player.find(tagged(FriendSos::COUNT_TAG))).getString(); };

    openTower().tap(choose.nth(0)).waitFor(a<FriendSos>()).picture("tower/friends");
    // Both places are sent even when empty, with 0 for a place that nobody holds.
    EXPECT_EQ(compactJson(server.lastRequest("team/invite_friend_battle")["friend_idx"]), "[0,0]");
    EXPECT_EQ(player.count(row), 6);
    // The places go from friend 0 alone to 0 and 1, then to 0 and 2. Unchoosing 0 leaves the first
    // place empty, friend 3 is refused, and friend 1 then takes the empty place, which is why 1 is
    // sent before 2 although it was tapped later.
    tapFriend(0);
    tapFriend(1);
    tapFriend(2);
    EXPECT_EQ(chosen(), "2") << "the third replaces the second";
    tapFriend(0);
    EXPECT_EQ(chosen(), "1");
    tapFriend(3);
    EXPECT_EQ(chosen(), "1") << "a friend who has helped enough today cannot be chosen";
    tapFriend(1);
    EXPECT_EQ(chosen(), "2");

    player.tap(ok).waitFor(a<UnFightScene>());
    EXPECT_EQ(compactJson(server.lastRequest("team/update_invite_friend")["friend_idx"]),
              format("[%d,%d]", friends[1]->uid, friends[2]->uid));
    EXPECT_TRUE(player.sees(text(friends[1]->nickname)) && player.sees(text(friends[2]->nickname)));
    // Still the load from the opening: the chosen names appear without asking for the tower again.
    EXPECT_EQ(server.requests("team/team_main").size(), 1U);

    player.tap(choose.nth(0)).waitFor(a<FriendSos>());
    EXPECT_EQ(chosen(), "2") << "the chosen ones come back chosen";
    // Tapping the two chosen friends takes both back, and the update then carries an empty list,
    // not two zeros.
    tapFriend(1);
    tapFriend(2);
    player.tap(ok).waitFor(a<UnFightScene>());
    EXPECT_EQ(compactJson(server.lastRequest("team/update_invite_friend")["friend_idx"]), "[]");
    EXPECT_FALSE(player.sees(text(friends[1]->nickname)));
}

TEST_F(Tower, FriendsArePickedByThemselvesOnlyWhileEnoughCanHelp) {
    openTower().tap(autoPick);
    // The request tells the places as they were before the pick, both empty. The friends who fill
    // them come with the answer.
    EXPECT_EQ(compactJson(server.lastRequest("team/auto_invite_friend")["friend_idx"]), "[0,0]");
    EXPECT_EQ(player.count(image("Res/unfight/unfight_friend_slot.png")), 2);
    const std::vector<practice::Player*> friends = helpers();
    EXPECT_TRUE(player.sees(text(friends[5]->nickname)) && player.sees(text(friends[4]->nickname)))
        << "the strongest help";
    player.picture("tower/friends-picked");

    // Changed after the tower has loaded, so the client learns of it with the reload that follows
    // the lost battle. Five friends are then used up and one is left, hence (1/6) where a new
    // tower shows (6/6).
    for (const practice::Player* helper : friends) climb().helpsUsed[helper->uid] = 3;
    climb().helpsUsed[friends[0]->uid] = 2;
    rigBattle(server, "team/team_battle", Outcome::Loss);
    finishBattle(player.tap(fight)).settle();
    EXPECT_TRUE(player.sees(text("(1/6)")));
    // One friend is too few, so the tap brings a notice and the friends layer is not asked for.
    player.tap(choose.nth(0));
    EXPECT_TRUE(player.sees(textOf("UnFight_no_enough_friend")));
    EXPECT_TRUE(server.requests("team/invite_friend_battle").empty());
}

TEST_F(Tower, ASweepClimbsAFloorEveryTwoMinutesAndThenPays) {
    openTower().tap(sweep).waitFor(a<CUTextInput>()).picture("tower/sweep-ask");
    EXPECT_TRUE(player.sees(text("7")));
    // The field starts with 7. The backspace removes it, so the 2 is sent and not 72.
    player.tap(image("Res/common/common_input_d.png")).type("\b2").tap(image("Res/common/common_comfirm_button.png"));
    EXPECT_EQ(compactJson(server.lastRequest("team/sweep_battle")["sweep_layer"]), "2");
    player.picture("tower/sweeping");
    // Two floors at two minutes each.
    EXPECT_TRUE(player.sees(text("00:04:00")));
    // While sweeping, the display starts one floor below the one the player stood on: 5, then 6
    // after two minutes. When the prize has been paid, the player stands on 8, having passed
    // floors 6 and 7.
    EXPECT_TRUE(player.sees(textOf("UnFight_all_floor", 5, 12)));
    player.tap(fight);
    EXPECT_TRUE(server.requests("team/team_battle").empty()) << "no fight while sweeping";

    // The scene is looked up anew at each call, so no pointer to a sweep is kept between checks.
    const auto secondsLeft = [] { return UnFightScene::getInstance()->getRunningSweep()->getSecondsLeft(); };
    // The limit of 125 seconds leaves a little room over the 120 that a floor takes.
    player.waitUntil([&] { return secondsLeft() == 120; }, 125);
    EXPECT_TRUE(player.sees(text("00:02:00")));
    EXPECT_TRUE(player.sees(textOf("UnFight_all_floor", 6, 12)));
    player.tap(ranking).waitFor(a<RankingLayer>()).tap(back).waitFor(a<UnFightScene>());
    // A second countdown started on the way back would show this text twice.
    EXPECT_EQ(player.count(textOf("UnFight_sweep_time")), 1) << "a return resumes the one sweep";
    player.tap(choose);
    EXPECT_TRUE(server.requests("team/invite_friend_battle").empty()) << "no friends are changed while sweeping";

    // Read before the sweep ends, since the prize is measured as a difference: two floors bring
    // 40.
    const int essence = server.player().essence;
    player.waitFor(textOf("UnFight_sweep_prize"), 125).settle().picture("tower/sweep-prize");
    EXPECT_EQ(server.requests("team/sweep_award").size(), 1U);
    EXPECT_EQ(server.player().essence, essence + 40);
    player.tap(screenCenter()).settle();
    EXPECT_TRUE(player.sees(textOf("UnFight_all_floor", 8, 12)));
    EXPECT_FALSE(player.sees(textOf("UnFight_sweep_time")));
}

TEST_F(Tower, ASweepFromTheTopFloorOfTheRangeStaysThere) {
    // A floor number that cannot be raised by one without overflowing an int. When the first floor
    // is over, the display must stay at this value.
    server.editReply("team/sweep_battle", [](Record& data) { data["sweep_info"]["current_layer"] = INT_MAX; });
    openTower().tap(sweep).waitFor(a<CUTextInput>());
    player.tap(image("Res/common/common_input_d.png")).type("\b2").tap(image("Res/common/common_comfirm_button.png"));
    ASSERT_TRUE(player.sees(text("00:04:00")));
    player.wait(121);
    // Four minutes less 121 seconds leave 119, so one floor of the two has been completed by now.
    EXPECT_TRUE(player.sees(text("00:01:59")));
    EXPECT_TRUE(player.sees(textOf("UnFight_all_floor", INT_MAX, 12)));
}

TEST_F(Tower, ACancelledSweepSendsNothing) {
    openTower().tap(sweep).tap(image("Res/common/common_cancel_button.png"));
    EXPECT_TRUE(server.requests("team/sweep_battle").empty());
    player.tap(sweep)
        .tap(image("Res/common/common_input_d.png"))
        .type("\b\bx")
        .tap(image("Res/common/common_comfirm_button.png"));
    EXPECT_TRUE(server.requests("team/sweep_battle").empty()) << "only a whole number is sent";
    // The dialog was opened twice, and each opening asks the server once.
    EXPECT_EQ(server.requests("team/sweep_main").size(), 2U);
}

TEST_F(Tower, AFinishedSweepPaysOnceWhenTheTowerOpens) {
    // Three floors take six minutes, so a sweep begun an hour ago is long over when the tower
    // opens. It ends on floor 8, which puts the player on 9.
    climb().sweep = practice::Sweep{
        .startedAt = TestBed::START_TIME - practice::HOUR, .fromFloor = 5, .endFloor = 8, .essence = 60};
    openTower().waitFor(textOf("UnFight_sweep_prize"));
    player.settle().tap(screenCenter()).settle();
    // Leaving and coming back gives the prize a chance to appear again, and the extra second gives
    // it time to.
    player.tap(ranking).waitFor(a<RankingLayer>()).tap(back).waitFor(a<UnFightScene>()).wait(1);
    EXPECT_FALSE(player.sees(textOf("UnFight_sweep_prize")));
    EXPECT_EQ(server.requests("team/sweep_award").size(), 1U);
    EXPECT_TRUE(player.sees(textOf("UnFight_all_floor", 9, 12)));
}

TEST_F(Tower, ASweepReportedAsOverEndsAtOnce) {
    // By its start time this sweep has four minutes to go, but the edited reply says that none
    // remain. The client must go by the reply: it pays at once and shows no countdown.
    climb().sweep = practice::Sweep{.startedAt = TestBed::START_TIME, .fromFloor = 5, .endFloor = 7, .essence = 40};
    server.editReply("team/team_main", [](Record& data) { data["sweep_info"]["remain_time"] = 0; });
    openTower().waitFor(textOf("UnFight_sweep_prize"));
    EXPECT_FALSE(player.sees(textOf("UnFight_sweep_time")));
}

TEST_F(Tower, RankingsListFriendsAndTheBestAndFindThePlayer) {
    openTower().tap(ranking).waitFor(a<RankingLayer>()).picture("tower/rankings");
    EXPECT_EQ(player.find<RowList>().getRowCount(), 7) << "six friends and the player";
    player.tap(textOf("UnFight_top_rank"))
        .tap(image("Res/btn/common_btn_icon_my_ranking.png"))
        .picture("tower/my-rank");
    EXPECT_TRUE(player.sees(text(server.player().nickname)));
}

TEST_F(Tower, AResetLeadsBackToTheFirstFloor) {
    openTower().tap(reset).settle();
    EXPECT_TRUE(player.sees(textOf("UnFight_all_floor", 1, 12)));
    EXPECT_TRUE(player.sees(text(" (1/3)")));
    // After the reset the button wears another picture. A tap on it must not add a second request.
    player.tap(image("Res/unfight/unreset_disabled_btn.png"));
    EXPECT_EQ(server.requests("team/reset_team").size(), 1U) << "nothing to reset on the first floor";
    player.tap(back);
    EXPECT_FALSE(player.sees(a<UnFightScene>()));
}

TEST_F(Tower, TheShopIsOpenedThroughItsOwnRequestAndLeftWithoutAReload) {
    openTower();
    // Taken as a starting count, so the check at the end holds whatever the opening itself needed.
    const auto towers = server.requests("team/team_main").size();
    player.tap(image("Res/btn/common_btn_icon_shop.png"));
    // Third from the end, because opening the shop sends two more requests after this one.
    EXPECT_EQ(server.requests()[server.requests().size() - 3].command(), "shop/shop_list");
    EXPECT_TRUE(player.sees(a<MallScene>()));
    player.tap(image("Res/btn/main_btn_back.png"));
    EXPECT_TRUE(player.sees(a<UnFightScene>()));
    EXPECT_EQ(server.requests("team/team_main").size(), towers);
}

TEST_F(Tower, EveryFifthFloorsRewardIsListed) {
    openTower().tap(image("Res/unfight/unfight_show_honor.png")).picture("tower/floor-rewards");
    EXPECT_TRUE(player.sees(textOf("UnFight_floor", 5)));
    EXPECT_TRUE(player.sees(text("Goddess tearsx10")));
    // Every reward of every floor can be read whole across the list.
    const Rect list = player.find(a<RowList>()).worldBoundingBox();
    for (int floor = 5; floor <= 50; floor += 5) {
        // The row has to be scrolled into view before it is searched for. The parent of its floor
        // text holds the row's other parts, which are measured with it.
        const Node& name = player.scrollTo(textOf("UnFight_floor", floor)).find(textOf("UnFight_floor", floor));
        for (const Node* part : name.getParent()->getChildren()) {
            const Rect ink = inkOf(*part);
            // Just the left and right edges are compared, as the list scrolls up and down.
            EXPECT_TRUE(ink.minX() >= list.minX() && ink.maxX() <= list.maxX())
                << "floor " << floor << ": " << part->shownText();
        }
    }
}

}  // namespace
}  // namespace tarnox
