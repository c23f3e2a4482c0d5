/*
 * Opens battle reports from hand-made results and checks what closing them does. Three things are
 * watched: the outcomes that were announced, the number of scenes on the director's stack, and the
 * requests sent by the route buttons. A report lies over a scene that open() shows for it, so the
 * stack holds two scenes while it is up and one after the battle has been left.
 */
#include <chrono>

#include "Helper/NativeCache.h"
#include "Helper/Routes.h"
#include "cards/CardDetail.h"
#include "tests/battle/Battlefield.h"
#include "widget/LevelLayer.h"

namespace tarnox {
namespace {

using practice::Gain;
using practice::Gains;

class Report : public Battlefield {
protected:
    Report() { player.signIn(); }

    /// Opens the report over a scene of its own.
    Player& open(const Record& result) {
        player.show(Sprite::create("Res/battle/battle_field_bg.png"))
            .find(image("Res/battle/battle_field_bg.png"))
            .setPosition(visibleSize().center());
        BattleReport::create(received(result));
        return player;
    }
    bool isOpen() { return player.sees(a<BattleReport>()); }
    static int scenes() { return Director::shared().getSceneCount(); }
    static Look route(int number) { return image("Res/battle/pvp_goto_btn_" + std::to_string(number) + ".png"); }
    // Finds the command through refuse(), so asking for the count also keeps the route refused.
    int requestsFor(TARGETSCENES target) { return static_cast<int>(server.requests(refuse(target)).size()); }

    /// Keeps the player on the report, whether or not the route would work.
    std::string refuse(TARGETSCENES target) {
        // An empty scene stands in for the real target, and the command is set to fail every time.
        // The target must have a request of its own, as the result of requestOf() is used
        // directly.
        Routes::add(target, [](Dictionary) { return Scene::create(); });
        const ApiRequest request = *Routes::requestOf(target);
        std::string command = request.getString("c") + "/" + request.getString("a");
        server.fail(command, practice::Failure::httpStatus(500), practice::PracticeServer::ALWAYS);
        return command;
    }

    const Point CORNER{20, 620};
    const Look CHEST = image("Res/battle/pvp_gain_bg.png");
};

TEST_F(Report, ClosingAtOnceStillAddsAllTheExperienceAndOnlyOnce) {
    const int experience = playerState().getExp();
    const Gains gains{Gain::gold(300), Gain::experience(3), Gain::fragments(206, 2), Gain::card(205),
                      Gain::experience(4)};
    // The first tap falls before the report has finished counting up. The experience of both
    // entries, 3 and 4, must still arrive, and the second tap must not add it again.
    open({{"iswin", true}, {"gain", gains}}).tapQuickly(CORNER).tap(CORNER);
    EXPECT_EQ(playerState().getExp(), experience + 7);
    EXPECT_EQ(outcomes->heard, std::vector{Dictionary({{"iswin", true}})});
    EXPECT_EQ(scenes(), 1);

    // With onlyPopSelf at 0 the report goes away but the scene below it stays, so two scenes
    // remain.
    open({{"iswin", true}, {"gain", gains}, {"onlyPopSelf", 0}}).wait(1.5f).picture("battle/report-plain").tap(CORNER);
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(scenes(), 2);
}

TEST_F(Report, ANewLevelIsShownBeforeTheBattleIsLeft) {
    const int level = playerState().getLevel();
    open({{"iswin", false}, {"gain", Gains{Gain::experience(20'000)}}}).wait(1).picture("battle/report-plain-lost");
    // Sent before the level page is up, so it must not pass for the closing of that page. The next
    // tap still has to show the new level, with both scenes in place.
    Notifications::post("LEVELLAYER_DEL");
    player.tap(CORNER);
    EXPECT_GT(playerState().getLevel(), level);
    EXPECT_TRUE(player.sees(a<LevelLayer>()));
    // The outcome has been announced by the time the level page shows. Closing that page leaves
    // the battle without announcing it again.
    EXPECT_EQ(outcomes->heard.size(), 1U);
    EXPECT_EQ(scenes(), 2);
    player.tap(CORNER);
    EXPECT_EQ(outcomes->heard.size(), 1U);
    EXPECT_EQ(scenes(), 1);
}

TEST_F(Report, WonCardsGetAPageOnWhichATapShowsACard) {
    const std::vector cards{practice::cardRecord(205), practice::cardRecord(228)};
    open({{"result_type", 1}, {"iswin", true}, {"ispass", true}, {"get_card", cards}}).tap(CORNER);
    // The second card, counted from 0, is the one with id 228.
    player.picture("battle/report-cards").tap(a<Card>().nth(1));
    EXPECT_EQ(player.find<CardDetail>().getCard().getInt("cid"), 228);
    // This tap closes the card's details alone. Another is needed to leave the page of won cards.
    player.tap(CORNER);
    EXPECT_TRUE(isOpen());
    player.tap(CORNER);
    EXPECT_EQ(scenes(), 1);
}

TEST_F(Report, AMissedGoalOffersAnotherTryAndTheRouteThatHelps) {
    const auto missed = [this](int condition) -> Player& {
        return open({{"result_type", 1},
                     {"iswin", true},
                     {"ispass", false},
                     {"condition_id", condition},
                     {"condition", "Win within 12 rounds"},
                     {"gain", Gains{Gain::gold(20)}}});
    };
    // The condition that was missed, the number of the route button it brings up, and the scene
    // that button asks for.
    const std::tuple<int, int, TARGETSCENES> ROUTES[] = {
        {9, 0, TARGET_MALL}, {7, 1, TARGET_CARD}, {3, 3, TARGET_STRENG}};
    for (const auto& [condition, button, target] : ROUTES) {
        // Refused before the tap, so the player stays on the report and can still press the button
        // for another try.
        refuse(target);
        missed(condition).tap(route(button)).picture("battle/report-missed");
        EXPECT_EQ(requestsFor(target), 1);
        player.tap(image("Res/battle/common_again_btn.png"));
        EXPECT_EQ(outcomes->heard.back(), Dictionary({{"iswin", true}, {"ispass", false}}));
        EXPECT_EQ(scenes(), 1);
    }
    // This condition has no route of its own, so none of the three buttons may appear.
    missed(1);
    for (const int button : {0, 1, 3}) EXPECT_FALSE(player.sees(route(button)));
}

TEST_F(Report, ThePickedChestHoldsTheFirstPrizeAndTheOthersFollow) {
    const Gains chests{Gain::gold(111), Gain::diamonds(22), Gain::gold(333)};
    open({{"result_type", 2}, {"iswin", true}, {"gain", Gains{Gain::gold(50)}}, {"pvp_gain", chests}});
    // The second chest is picked, and the tap that follows at once must not close the report while
    // the chests are opening.
    player.tap(CORNER).wait(1).picture("battle/report-chests").tapQuickly(CHEST.nth(1)).tapQuickly(CORNER);
    player.wait(0.6f).tapQuickly(CORNER);
    ASSERT_TRUE(isOpen());
    player.waitFor(textOf("string_continue")).wait(0.1f).picture("battle/report-chests-open");
    const auto x = [this](const char* prize) { return centerOf(player.find(text(prize))).x; };
    // The picked middle chest holds the first prize, 111. The other two are filled from left to
    // right with the rest, which gives 22, 111, 333 across the screen.
    EXPECT_LT(x("22"), x("111"));
    EXPECT_LT(x("111"), x("333"));
    player.tap(CORNER);
    EXPECT_EQ(scenes(), 1);
}

TEST_F(Report, AnyNumberOfChestsAndAnUnknownLayoutCanBeClosed) {
    for (const int chests : {0, 1, 2, 4}) {
        closeReport(open({{"result_type", 2}, {"iswin", true}, {"pvp_gain", Gains(chests, Gain::gold(5))}}));
    }
    closeReport(open({{"result_type", 9}, {"gain", Gains{Gain::gold(5)}}}));
    // Four numbers of chests and one unknown layout make five reports, each announced once.
    EXPECT_EQ(outcomes->heard.size(), 5U);
    EXPECT_EQ(scenes(), 1);
}

TEST_F(Report, AWinOfMoreChestsThanTheScreenHoldsLaysOutThoseThatFitAndOpensAtOnce) {
    open({{"result_type", 2}, {"iswin", true}, {"pvp_gain", Gains(20000, Gain::gold(5))}}).wait(1);
    const auto chests = CHEST.findAll();
    EXPECT_GE(chests.size(), 3U);
    for (const Node* chest : chests) {
        const Rect box = chest->worldBoundingBox();
        EXPECT_GE(box.minX(), 0) << "off the left side";
        EXPECT_LE(box.maxX(), visibleSize().width) << "off the right side";
    }
    // Real time, not the time of play: opening one chest must stay quick even with 20000 prizes in
    // the result.
    const auto began = std::chrono::steady_clock::now();
    player.tapQuickly(CHEST.nth(1));
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(2));
    closeReport(player);
    EXPECT_EQ(scenes(), 1);
}

TEST_F(Report, ALostDuelLeadsToWaysToGrowButNotIntoALockedTower) {
    // Without an "iswin" entry the duel counts as lost.
    open({{"result_type", 2},
          {"gain", Gains{Gain::gold(10)}},
          {"button", {{"team_lock", 1}, {"team_tips", "Not yet"}}}});
    player.wait(1).picture("battle/report-duel-lost").tap(route(4));
    // The locked tower answers with the tip from the result and sends no request.
    EXPECT_TRUE(player.sees(text("Not yet")));
    EXPECT_EQ(requestsFor(TARGET_UNFIGHT), 0);
    refuse(TARGET_MAP);
    player.tap(route(2)).tap(route(5));
    // Buttons 2 and 5 both lead to the map. As the first request is refused, the report is still
    // there for the second tap.
    EXPECT_EQ(requestsFor(TARGET_MAP), 2);
    // Trying a route that fails does not end the battle, so nothing has been announced yet.
    EXPECT_TRUE(outcomes->heard.empty());
    player.tap(CORNER);
    EXPECT_EQ(scenes(), 1);
}

}  // namespace
}  // namespace tarnox
