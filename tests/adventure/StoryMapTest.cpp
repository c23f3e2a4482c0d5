/*
 * Plays the story map by taps and swipes, from the chapter intro through stage details, battles
 * and rewards to the selector of maps and big maps. A test shapes the practice server's progress,
 * such as stars, demons or the dialogue step, usually before it opens the map, because the client
 * draws what the server replies at that moment. A battle comes back to the map as a
 * BATTLE_CALLBACK notification, which some tests post themselves. Results are read from the
 * screen, the client's state, the server's player and the requests sent.
 */
#include <climits>

#include "adventure/map/BigMapLayer.h"
#include "adventure/map/ChapterIntroLayer.h"
#include "adventure/map/StageButton.h"
#include "adventure/map/StageLayer.h"
#include "adventure/map/StageLevelLayer.h"
#include "battle/CBattleScene.h"
#include "cards/CardDetail.h"
#include "engine/base/Notifications.h"
#include "engine/scene/Director.h"
#include "shell/guide/Dialogue.h"
#include "tests/adventure/MapJourney.h"
#include "widget/CUPopupLayer.h"
#include "widget/Card.h"
#include "widget/Layout.h"

namespace tarnox {
namespace {

using practice::Record;

class StoryMap : public MapJourney {
protected:
    /// Fights the stage whose detail is open, and waits for the star to land.
    Player& fight(Outcome outcome = Outcome::Win) {
        rigBattle(server, "battle/get_settings", outcome);
        finishBattle(player.tap(fightButton));
        return player.wait(1);
    }
    Player& hearDialogueOut() {
        // Waits for the dialogue to appear first; otherwise the loop could find none yet and
        // return before it starts.
        player.waitFor(a<Dialogue>());
        while (player.sees(a<Dialogue>())) player.tap(screenCenter());
        return player;
    }
    // A direction of +1 drags 300 points to the left and brings the next map; -1 drags right, to
    // the one before.
    Player& swipe(int direction) { return player.dragBy(onScreen(0.5, 0.56), {-300 * direction, 0}).wait(0.5f); }
    Player& openSelector() { return player.tap(ball).wait(1); }

    const Look fightButton = image("Res/btn/common_btn_icon_fight.png");
    const Look ball = image("Res/map/map_area_select_ball.png");
    const Look leftArrow = image("Res/map/map_change_left_btn.png");
    const Look rightArrow = image("Res/map/map_change_right_btn.png");
    const Look demon = image("Res/map/monster_icon.png");
    const Look star = image("Res/res/resource_map_star.png");
};

TEST_F(StoryMap, ANewPlayerSeesTheIntroOnceAndIsLedIntoTheFirstLesson) {
    story().stars.clear();
    server.player().progress.showChapter = 0;
    openMap().wait(6.5f).picture("map/intro");
    static int handOvers;
    Seams::hooks().executeGuide = [](Node* node) { handOvers += node == &map(); };
    // The tap comes just before the intro would end by itself.
    player.wait(15.5f).tapQuickly(screenCenter()).wait(5).picture("map/first-stage");
    // After 6.5 + 15.5 = 22 seconds the tap and the intro's own end nearly meet. Exactly one of
    // them may hand the map over to the guide.
    EXPECT_EQ(handOvers, 1);
    EXPECT_EQ(player.count(a<StageButton>()), 1);
    EXPECT_FALSE(player.sees(leftArrow) || player.sees(rightArrow));
    EXPECT_EQ(server.player().progress.showChapter, 1);

    // The first stage costs 2 strength. With 1 the refill is offered and no battle is requested;
    // with exactly 2 the battle starts and leaves 0.
    playerState().setStrength(1);
    map().enterStageOneBattle();
    player.waitFor(a<CUPopupLayer>()).tap(image("Res/pop/pop_btn_cancel.png"));
    EXPECT_TRUE(server.requests("battle/get_settings").empty());
    playerState().setStrength(2);
    Seams::hooks().isGuide = [] { return true; };
    map().enterStageOneBattle();
    player.waitFor(a<ABattleScene>()).wait(1).picture("map/lesson");
    EXPECT_EQ(playerState().getStrength(), 0);

    static int aidArrivals;
    Seams::hooks().executeGuide = [](Node* node) { aidArrivals += dynamic_cast<ABattleScene*>(node) != nullptr; };
    finishBattle(player).wait(1);
    EXPECT_EQ(aidArrivals, 1);
    EXPECT_TRUE(player.sees(text("Old Mill")));
}

TEST_F(StoryMap, UnderATutorialTheIntroRunsOutByItself) {
    story().stars.clear();
    server.player().progress.showChapter = 0;
    // Signing in comes first, because the launch sets the hooks and would overwrite isGuide.
    player.signIn();
    Seams::hooks().isGuide = [] { return true; };
    openMap().tap(screenCenter());
    EXPECT_TRUE(player.wait(2).sees(a<ChapterIntroLayer>())) << "the tap is swallowed";
    player.wait(25);
    EXPECT_FALSE(player.sees(a<ChapterIntroLayer>()));
    EXPECT_EQ(player.count(a<StageButton>()), 1);
}

TEST_F(StoryMap, OnlyAPassedBattleGivesItsStarAndOpensWhatFollows) {
    standBefore(5);
    static int featureGuide;
    openMap().tap(text("Mossy Well")).picture("map/dialogue");
    Seams::hooks().executeFeatureGuide = [](Node*, int guide) { featureGuide = guide; };
    hearDialogueOut().picture("map/detail");
    player.tap(image("Res/map/map_storymode_1_type_a.png"));
    EXPECT_TRUE(server.requests("battle/get_settings").empty()) << "that level is locked";

    fight(Outcome::Loss);
    // Posted by hand: a battle that is won but not passed must give no star and leave the detail
    // open, just like the loss before it.
    Notifications::post("BATTLE_CALLBACK", {{"iswin", true}, {"ispass", false}});
    EXPECT_TRUE(player.sees(a<StageLevelLayer>()));
    player.tap(back).tap(text("Mossy Well"));
    EXPECT_FALSE(player.sees(a<Dialogue>())) << "it has been heard";

    fight();
    hearDialogueOut().picture("map/first-star");
    EXPECT_TRUE(player.sees(text("5/24")) && player.sees(text("Toll Bridge")) && player.sees(text("Well Maze")));
    EXPECT_EQ(player.count(star), 5);
    EXPECT_EQ(featureGuide, 1);
    EXPECT_EQ(story().starsOf(5), 1);
    // Both battles, the lost one and the won one, cost 4 each: 72 - 8 = 64.
    EXPECT_EQ(playerState().getStrength(), 72 - 2 * 4);
    EXPECT_EQ(server.player().strength, playerState().getStrength());
    // Each battle sends this report as it starts and a shorter one as it ends, where clicked is 1
    // after the loss and 2 after the win.
    const Dictionary started{{"clicked", 0}, {"who", 4}, {"level", 5}};
    EXPECT_EQ(activity.sdk.reports,
              (std::vector<Dictionary>{started, {{"clicked", 1}, {"who", 4}}, started, {{"clicked", 2}, {"who", 4}}}));
}

TEST_F(StoryMap, ABossOpensTheNextMapWhichCanBePagedToAtOnce) {
    standBefore(7);
    openMap();
    // The result is dropped: the call discards the reports sent so far, so the comparison at the
    // end starts from here.
    newStatusReports();
    player.tap(text("Ogre's Den"));
    hearDialogueOut();
    fight();
    // The taps on the entrance and on the ball come while the new map is still opening. If either
    // took effect, the selector would be gone when the entrance of map 2 is looked for.
    hearDialogueOut().wait(1).tapQuickly(image("Res/map/entrance_1.png")).tapQuickly(ball).wait(2);
    player.picture("map/new-map");
    ASSERT_TRUE(player.sees(image("Res/map/entrance_2.png"))) << "taps during the opening are ignored";

    player.tap(image("Res/map/entrance_1.png")).waitUntilGone(a<BigMapLayer>());
    EXPECT_EQ(player.count(a<StageLayer>()), 2) << "the new map is ready to be paged to";
    // The arrows page to map 2 and back without its intro; choosing the entrance later plays it.
    // The status reports therefore read selected_map 2, 1, 2 and only then show_chapter=2.
    player.tap(rightArrow).wait(0.5f);
    EXPECT_TRUE(player.sees(text("Fern Path")));
    player.tap(leftArrow).wait(0.5f);
    openSelector().tap(image("Res/map/entrance_2.png"));
    afterFade();
    EXPECT_TRUE(player.sees(a<ChapterIntroLayer>()));
    player.waitUntilGone(a<ChapterIntroLayer>(), 22);
    EXPECT_TRUE(player.sees(text("Fern Path")));
    // Opening the new map turns no page: only the arrows and the entrances choose a map.
    EXPECT_EQ(newStatusReports(),
              (std::vector<std::string>{"stage_dialog_step=4", "stage_dialog_step=5", "selected_map=2",
                                        "selected_map=1", "selected_map=2", "show_chapter=2"}));
}

TEST_F(StoryMap, TheLastBossOpensTheSecondBigMapAndEachKeepsItsPlace) {
    standBefore(27);
    // This step lies past the stage's opening dialogue, so the tap goes straight to the detail.
    // The dialogue after the victory still plays.
    server.player().progress.stageDialogStep = 99;
    openMap().tap(text("Ice Throne"));
    fight();
    hearDialogueOut().wait(1).picture("map/selector").tap(image("Res/map/bigmap_3_unopen.png"));
    player.tap(image("Res/map/bigmap_1_selected.png"));
    EXPECT_TRUE(server.requests("pushMap/choose_parent_map").empty());

    newStatusReports();
    player.tap(image("Res/map/bigmap_2_unselected.png"));
    afterFade().tap(screenCenter());
    afterFade();
    EXPECT_TRUE(player.sees(text("Salt Port")) && player.sees(text("0/24")));
    // Going back, the first big map returns to its own map 3, where it was left. That map has been
    // introduced before, so the intro is not played again and the reports end with selected_map=3.
    openSelector().tap(image("Res/map/bigmap_1_unselected.png"));
    afterFade();
    EXPECT_TRUE(player.sees(text("Ice Throne")));
    // The reply's place is stored, then chosen as the map's own, then introduced when it is new.
    EXPECT_EQ(newStatusReports(), (std::vector<std::string>{"user_map_pid=2", "selected_map=1", "show_chapter=0",
                                                            "selected_map=1", "show_chapter=1", "user_map_pid=1",
                                                            "selected_map=3", "show_chapter=3", "selected_map=3"}));
}

TEST_F(StoryMap, StarsAndBigMapsCountedToTheTopOfTheRangeStayThereWhenTheLastBossFalls) {
    standBefore(27);
    server.player().progress.stageDialogStep = 99;
    server.editReply("pushMap/push_map_list", [](Record& data) {
        // The last victory adds one star and one big map. From INT_MAX, either addition would
        // overflow a signed int, so both counts must stay where they are.
        for (Json::Value& each : data["push_map"]) each["map_been_star"] = INT_MAX;
        data["user_info"]["user_open_mpid"] = INT_MAX;
    });
    openMap().tap(text("Ice Throne"));
    fight();
    hearDialogueOut().wait(1);
    EXPECT_EQ(map().getSelectedMapData().earnedStars, INT_MAX);
    EXPECT_EQ(map().getMaxOpenBigMapId(), INT_MAX);
}

TEST_F(StoryMap, PagesTurnByArrowAndSwipeButNeverUnderSomethingElse) {
    for (const int secret : {8, 18}) story().stars[secret] = 1;
    openMap().picture("map/clover-vale").tap(rightArrow).wait(0.5f).picture("map/whisperwood");
    swipe(+1).picture("map/frostpeak");
    EXPECT_EQ(server.player().progress.selectedMap, 3);
    EXPECT_EQ(player.count(a<StageLayer>()), 2) << "only the neighbours are built";
    player.tap(rightArrow);
    EXPECT_TRUE(player.sees(textOf("Map_unopenmap")));
    player.tapQuickly(leftArrow).tapQuickly(centerOf(player.find(text("Hot Spring")))).wait(0.5f);
    EXPECT_FALSE(player.sees(a<StageLevelLayer>())) << "the page was on its way out";

    // Tries both ways of paging while something covers the map. The arrow is tapped as a point, so
    // the tap falls on whatever lies over it, and the selection must stay on map 2.
    const auto expectNoPaging = [&](const char* cover) {
        const Point arrow = centerOf(player.find(leftArrow));
        swipe(-1).tap(arrow).wait(0.5f);
        EXPECT_EQ(map().getSelectMapIndex(), 2) << cover;
    };
    player.tap(text("Moon Pool"));
    expectNoPaging("detail");
    player.tap(back);
    CUPopupLayer::create("", "A question", {});
    expectNoPaging("popup");
    player.tap(popupOk);
    openSelector();
    expectNoPaging("selector");
    player.tap(ball).waitUntilGone(a<BigMapLayer>());
    swipe(-1);
    EXPECT_EQ(map().getSelectMapIndex(), 1);
    player.tap(back);
    EXPECT_EQ(MapScene::getInstance(), nullptr);
}

TEST_F(StoryMap, TheSecondBigMapShowsEveryStageItHas) {
    // A stage that gives no stars is set to 3 * 0 = 0, any other to its full 3.
    for (const practice::Stage& stage : practice::storyMaps()[3].stages)
        story().stars[stage.id] = 3 * stage.givesStars();
    for (const int id : {41, 42, 43, 44, 45, 46, 47}) story().stars[id] = 2;
    server.player().progress.mapArea = 2;
    openMap().picture("map/amber-dunes").tap(text("Allies' Rest"));
    EXPECT_FALSE(player.sees(a<StageLevelLayer>()));
    swipe(+1).picture("map/cinder-reach");
    EXPECT_TRUE(player.sees(text("Dawn Peak")) && player.sees(text("Fire Maze")));
    openSelector().picture("map/farshore");
}

TEST_F(StoryMap, AThirdStarBringsRepeatPlaysWithALevelToChoose) {
    story().stars[6] = 2;
    openMap().tap(text("Toll Bridge"));
    EXPECT_EQ(player.count(image("Res/map/map_cleared_type_b.png")), 2);
    fight().tap(text("Toll Bridge")).tap(image("Res/map/map_storymode_2_type_a.png")).picture("map/repeat");
    EXPECT_EQ(player.count(textOf("Map_possible_gain")), 3);
    EXPECT_TRUE(player.sees(image("Res/common/pieces_icon.png"))) << "the drop has replaced the prize";
    EXPECT_TRUE(player.sees(text("140")) && player.sees(text("6")));

    // Too little strength for this level, so the refill is offered instead. The single request
    // counted below is the battle that earned the third star.
    playerState().setStrength(5);
    player.tap(image("Res/map/map_storymode_2_type_b.png")).picture("map/refill").tap(popupOk);
    EXPECT_EQ(server.requests("battle/get_settings").size(), 1U);
    fight();
    EXPECT_EQ(server.lastRequest("battle/get_settings").number("stage_grade"), 3);
    EXPECT_TRUE(player.sees(text("21/24")));
}

TEST_F(StoryMap, ADeckThatCannotPassIsPointedOutBeforeTheBattle) {
    story().stars[3] = 1;
    // The loop makes all cards race 1, and the next line gives one card race 4. The stage asks for
    // two of a kind the deck has once, so the note names 2 and 1.
    server.editReply("battle/get_settings", [](Record& setup) {
        for (Json::Value& card : setup["my_card_stack"]) card["race_id"] = 1;
        setup["my_card_stack"][1]["race_id"] = 4;
    });
    openMap().tap(text("Wolf Ford")).tap(fightButton).picture("map/deck-check");
    EXPECT_TRUE(player.sees(textOf("Map_card_unpass_note", "Bring 2 Beast cards", 1)));
    player.tap(image("Res/pop/pop_btn_cancel.png"));
    // The setup had to be fetched to know the deck, yet cancelling at the note costs no strength.
    EXPECT_EQ(playerState().getStrength(), 72);

    Routes::add(TARGET_CARD, [](Dictionary) { return Scene::create(Layer::create()); });
    server.replaceReply("card/user_card_group", {});
    player.tap(fightButton).tap(image("Res/map/goToEditCard.png"));
    EXPECT_FALSE(player.sees(a<MapScene>()));
    // Posted while another scene covers the map, so the callback belongs to a battle the map did
    // not start. The star count must stay at 1.
    Notifications::post("BATTLE_CALLBACK");
    Director::shared().popScene();
    player.settle().tap(fightButton).tap(image("Res/map/keepFight.png"));
    EXPECT_TRUE(player.sees(a<BattleScene>()));
    EXPECT_FALSE(player.sees(a<CBattleScene>())) << "only the first play is a lesson";
    EXPECT_EQ(map().getSelectedStageInfo().star, 1) << "a battle elsewhere gives no star";
}

TEST_F(StoryMap, TheGiftIsPresentedOnce) {
    standBefore(4);
    story().giftReceived = false;
    const size_t cards = server.player().cards.size();
    openMap().tap(text("Owl's Inn")).wait(0.4f).picture("map/gift");
    // Covering the map in the middle of the presentation and uncovering it again must not present
    // the gift a second time.
    player.show(Layer::create());
    Director::shared().popScene();
    player.wait(0.1f);
    EXPECT_EQ(player.count(a<Card>()), 1);
    hearDialogueOut().tap(back).tap(text("Owl's Inn"));
    EXPECT_FALSE(player.sees(a<Card>()));
    EXPECT_EQ(server.requests("pushMap/guide_card").size(), 1U);
    // A direct second request shows that the server too gives the card once: the player's cards
    // grow by 1 and not 2.
    server.send("pushMap/guide_card");
    EXPECT_EQ(server.player().cards.size(), cards + 1);
}

TEST_F(StoryMap, AStageThatOpensAFeatureOffersTheWayThere) {
    standBefore(16);
    server.player().setLevel(9);
    openMap().tap(text("Moon Pool"));
    fight().picture("map/feature");
    EXPECT_TRUE(server.player().isOpen(practice::Unlock::Variation));
    Routes::add(TARGET_STRENG, [](Dictionary) { return Scene::create(Layer::create()); });
    server.replaceReply("card/user_card_strengthen", {});
    player.tap(image("Res/pop/pop_btn_go.png"));
    EXPECT_FALSE(player.sees(a<MapScene>()));
}

TEST_F(StoryMap, AStarBoxIsClaimedOnceAndOnlyWithItsStars) {
    server.player().progress.selectedMap = 2;
    const int diamonds = server.player().diamonds;
    openMap().tap(image("Res/map/map_star_21_h.png")).picture("map/box");
    EXPECT_TRUE(player.sees(textOf("Map_click_continue")));
    player.tap(image("Res/icon/i237-1.png"));
    EXPECT_TRUE(player.sees(textContaining("Fen Hydra").inside(a<CardDetail>())));
    player.find<CardDetail>().removeFromParent();

    const Point box = centerOf(player.find(image("Res/map/map_star_14_h.png")));
    player.tap(box).tap(box);
    EXPECT_TRUE(player.sees(textOf("Map_click_reward")));
    player.tap(box);
    swipe(+1);
    swipe(-1).tap(image("Res/map/map_star_14_l.png"));
    EXPECT_TRUE(player.sees(textOf("Map_already_reward")));
    EXPECT_EQ(server.requests("pushMap/map_grade_award").size(), 1U);
    EXPECT_EQ(playerState().getDiamond(), diamonds + 30);
    // Sent past the client, both requests are refused by the server itself, so the rule does not
    // hang on the screen.
    for (const int index : {1, 2}) {
        EXPECT_EQ(server.send("pushMap/map_grade_award", {{"map_id", 2}, {"gain_type", index}})["code"], 500);
    }
}

TEST_F(StoryMap, DemonsSealAMapUntilTheLastIsBeatenAndThenItPays) {
    openMap();
    // Set after the map is open, so the client learns of the demons only when it asks for a
    // battle. The battle is then replaced by a note, and the map is loaded again.
    story().demons = {2, 5};
    player.tap(text("Old Mill")).tap(fightButton).picture("map/invasion");
    EXPECT_TRUE(player.sees(textOf("Map_attack_open")));
    player.tap(screenCenter());
    afterFade().picture("map/demons").tap(text("Town Gate"));
    EXPECT_TRUE(player.sees(textOf("Map_attack_gain_note")) && !player.sees(ball));
    player.tap(popupSeen).tap(text("Old Mill")).picture("map/demon-detail");
    EXPECT_FALSE(player.sees(textOf("Map_possible_gain")));

    // Beats a demon without playing the battle. The setup must be fetched first by the fight
    // button; then the result goes straight to the server, the battle scene is popped and the map
    // is told as a finished battle would tell it.
    const auto banish = [&] {
        // The level that a demon holds has a condition of its own, which a rigged battle meets only by luck.
        player.tap(fightButton).waitFor(a<BattleScene>());
        server.send("battle/battle_result", {{"battle_type", 0}, {"stage_win", 1}});
        Director::shared().popScene();
        Notifications::post("BATTLE_CALLBACK");
        player.settle();
    };
    banish();
    EXPECT_EQ(player.count(demon), 1);
    EXPECT_EQ(player.count(image("Res/map/monster_gold.png")), 5);
    const int gold = server.player().gold;
    player.tap(text("Mossy Well"));
    banish();
    player.picture("map/demon-gold").tap(text("Town Gate"));
    EXPECT_FALSE(player.sees(a<StageLevelLayer>())) << "the gold is still rising";
    // Measured after the first demon fell: the last one brings 960 gold in all.
    EXPECT_EQ(server.player().gold - gold, 180 + 4 * 120 + 140 + 160);
    player.wait(7);
    EXPECT_TRUE(player.sees(text("21/24")) && player.sees(ball));
    EXPECT_TRUE(player.tap(text("Town Gate")).sees(a<StageLevelLayer>()));
}

TEST_F(StoryMap, AnEventThatHasEndedReloadsTheMapEvenIfItHasShrunk) {
    server.player().progress.selectedMap = 2;
    // A true reply is cut down to its first map. With map 2 selected but gone, the reload must
    // fall back to map 1.
    Record maps = server.send("pushMap/push_map_list")["data"];
    maps["push_map"].resize(1);
    server.replaceReply("boss/index", maps);
    openMap().tap(image("Res/intruder/boss_icon.png"));
    EXPECT_EQ(server.lastRequest("boss/index").number("boss_id"), 19);
    EXPECT_TRUE(player.sees(textOf("Map_boss_dead_tips")));
    player.tap(screenCenter());
    EXPECT_TRUE(afterFade().sees(text("Clover Vale")));
}

TEST_F(StoryMap, SurvivesWithoutAnOpenMapAndWithoutAnEntryForANewOne) {
    // With an empty reply there is no map and no stage selected, and the callback, the selector
    // and the way back must still work.
    server.replaceReply("pushMap/push_map_list", {});
    openMap();
    Notifications::post("BATTLE_CALLBACK");
    openSelector().tap(ball).waitUntilGone(a<BigMapLayer>()).tap(back);

    server.restore("pushMap/push_map_list");
    standBefore(27);
    // The fourth entry is a copy of the first with status 0, so the list has no entry of its own
    // for the map that opens after the third.
    server.editReply("pushMap/push_map_list",
                     [](Record& data) { data["push_map"].append(Json::Value(data["push_map"][0]))["map_status"] = 0; });
    openMap();
    map().setSelectStageIndex(6);
    Notifications::post("BATTLE_CALLBACK");
    hearDialogueOut().wait(1).tap(ball).waitUntilGone(a<BigMapLayer>());
    EXPECT_EQ(map().getMaxOpenMapID(), 4);
}

}  // namespace
}  // namespace tarnox
