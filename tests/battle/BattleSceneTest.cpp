/*
 * Plays battles through the screen with taps and drags, and checks what is seen, the model behind
 * it and the result that reaches the server. Most cases hand a written-out set-up to begin(), then
 * go on through awaitMove(), play() and endTurn(), which wait for the fight button before they
 * act. The end is read in two places: the requests to battle/battle_result and `outcomes`, which
 * collects the BATTLE_CALLBACK posts. Decks are chosen by cost: the first turn gives 2 energy and
 * the second 3, so a card of cost 9 stays in the hand.
 */
#include <climits>

#include "cards/CardDetail.h"
#include "server/world/Skills.h"
#include "tests/battle/Battlefield.h"
#include "widget/CUPopupLayer.h"

namespace tarnox {
namespace {

using practice::Failure;

class BattleScreen : public Battlefield {
protected:
    /// Nobody can hurt anybody, so it lasts.
    static Record stalemate() {
        // 201 can be played at once. 202 costs too much, and that keeps the hand from emptying:
        // with an empty hand the turns would pass without a tap.
        return stage({king(30), fighter(201, 1, 0, 5), fighter(202, 9, 0, 5)}, {king(30, 106)});
    }
    Player& askToGiveUp() { return player.tap(OPTIONS).tap(image("Res/pop/pop_btn_giveup.png")); }

    const Look OK = image("Res/pop/pop_btn_ok.png");
};

TEST_F(BattleScreen, AStageIsWonByDraggingAndReportedOnce) {
    // The numbers settle the battle in two blows. 201 hits for 6, which is all the health of 225
    // and then all that of the opposing king. 226 and 227 at cost 9 stay out of the way.
    Record setup = stage({king(30), fighter(201, 2, 6, 9), fighter(209, 3, 3, 5), fighter(223, 5, 5, 17),
                          fighter(239, 8, 5, 26), fighter(220, 9, 2, 6)},
                         {king(6, 106), fighter(225, 2, 4, 6), fighter(226, 9, 1, 1), fighter(227, 9, 1, 1)});
    // Of these top-level values the first two must come back in the result request, while
    // is_revenge must be left out of it.
    setup.add({{"stage_grade", 0}, {"stage_copies", "elite"}, {"is_revenge", 0}});
    begin(setup).wait(0.1f).picture("battle/entrance");
    awaitMove().wait(1).picture("battle/first-turn");
    EXPECT_EQ(openLanes(), 5);

    // Held a little off the middle of the lane on purpose: after the release the card has to snap
    // to the exact centre.
    player.press(card(201)).moveTo(lane(3) + Point(14, -12)).picture("battle/dragging");
    EXPECT_EQ(player.count(image("Res/battle/battle_fight_card_bg.png")), 1);
    player.release().wait(1.2f).picture("battle/placed");
    EXPECT_EQ(centerOf(player.find(card(201))), lane(3));
    EXPECT_EQ(player.count(image("Res/battle/battle_mana_type_a.png")), 0);

    endTurn();
    EXPECT_TRUE(player.sees(text("Turn 2")));
    EXPECT_EQ(player.count(image("Res/battle/battle_mana_type_a.png")), 3);
    player.tapQuickly(FIGHT).waitFor(text("-6")).wait(0.15f).picture("battle/hit");
    player.wait(0.7f).picture("battle/death");
    awaitMove();
    EXPECT_FALSE(player.sees(card(225)));

    player.tapQuickly(FIGHT).waitFor(a<BattleReport>()).wait(1).picture("battle/report-stage");
    const practice::Request result = server.lastRequest("battle/battle_result");
    EXPECT_EQ(result.number("stage_win"), 1);
    EXPECT_EQ(result.text("stage_copies"), "elite");
    EXPECT_TRUE(result.has("stage_grade"));
    EXPECT_FALSE(result.has("is_revenge"));

    closeReport(player);
    EXPECT_FALSE(player.sees(a<BattleScene>()));
    // Comparing the whole list also proves that nothing was posted twice.
    EXPECT_EQ(outcomes->heard, std::vector{Dictionary({{"iswin", true}, {"ispass", true}})});
    EXPECT_EQ(resultsSent(), 1U);
}

// Each star is a sprite and each hit a number in turn, so a wild rank or hit count once filled the memory or the hours.
TEST_F(BattleScreen, WildRanksAndHitCountsAreShownAsTheMostThatTheGameHas) {
    Record striker = fighter(201, 1, 3, 5);
    striker["skill_a"] = practice::skillRecord({practice::SkillKind::TwinStrike, 0}, true);
    // The number of hits. The opposing king has 30 health and 201 strikes for 3, so a bounded
    // number of hits per turn still brings the end, and the time limit below catches an unbounded
    // one.
    striker["skill_a"]["damage_attach_mul"] = INT_MAX;
    const auto ranked = [](Record card) {
        card["quality"] = INT_MAX;
        return card;
    };
    begin(stage({ranked(king(30)), ranked(striker)}, {ranked(king(30, 106)), ranked(fighter(225, 9, 0, 5))}));
    play(201, 1);
    const int stars = player.count(image("Res/card_frame/small/rank_star.png")) +
                      player.count(image("Res/card_frame/big/rank_star.png"));
    // The two kings'; a card in a lane shows none.
    EXPECT_EQ(stars, 2 * HIGHEST_STAR_RANK);
    // With nothing left to play, the second turn fights by itself.
    player.tapQuickly(FIGHT).waitFor(a<BattleReport>(), 20);
}

TEST_F(BattleScreen, OnlyAnAffordableCardDroppedOnAFreeLaneLeavesTheHand) {
    begin(stage({king(30), fighter(201, 1, 0, 5), fighter(202, 1, 0, 5), fighter(203, 3, 0, 5)}, {king(30, 106)}));
    play(201, 1);
    const Point home = centerOf(player.find(card(202)));
    // In turn: a lane that 201 holds, the king's place, and a point 200 above a free lane.
    for (const Point miss : {lane(1), lane(KING_SLOT), lane(3) + Point(0, 200)}) {
        player.drag(card(202), miss);
        EXPECT_EQ(centerOf(player.find(card(202))), home);
    }
    // 201 has left 1 of the 2 energy, so 203 at cost 3 is refused, but without the message, as 202
    // could still be played. Once 202 has taken the last energy, the same drag brings it.
    player.drag(card(203), lane(3));
    EXPECT_FALSE(player.sees(textOf("Battle_noEnergy")));
    play(202, 2).drag(card(203), lane(3));
    EXPECT_TRUE(player.sees(textOf("Battle_noEnergy")));
    EXPECT_EQ(model().getMyFightCard()[3], nullptr);
    EXPECT_EQ(model().getMyFightCard()[2]->getCid(), 202);
    // Lanes 3 to 5 are empty, yet no frame is drawn, since nothing in the hand can be paid for.
    EXPECT_EQ(openLanes(), 0);
}

TEST_F(BattleScreen, WithEveryLaneTakenADragSaysSo) {
    Deck mine{king(30)};
    // Cost 0 keeps energy out of the matter, so that only the lack of a lane can stop 206.
    for (int cid = 201; cid <= 206; ++cid) mine.push_back(fighter(cid, 0, 0, 5));
    begin(stage(mine, {king(30, 106)}));
    for (int number = 1; number <= 4; ++number) play(200 + number, number);
    endTurn();
    play(205, 5).drag(card(206), lane(5));
    EXPECT_TRUE(player.sees(textOf("Battle_noCardPlace")));
}

TEST_F(BattleScreen, ATapShowsACardUnlessItIsInTheOpponentsHandOrTheKingsAreEntering) {
    begin(stage({king(30), fighter(201, 1, 0, 5)}, {king(30, 106), fighter(225, 9, 0, 5)}));
    player.wait(0.1f).tapQuickly(centerOf(player.find(card(101))));
    EXPECT_FALSE(player.sees(a<CardDetail>()));
    // A point near the top edge, among the opponent's cards in hand.
    awaitMove().tap(Point(visibleSize().width / 2 - 180, visibleSize().height - 20));
    EXPECT_FALSE(player.sees(a<CardDetail>()));
    player.tap(card(201));
    EXPECT_EQ(player.find<CardDetail>().getCard().getInt("cid"), 201);
    // Meant for the detail page, which is on top. The drag that follows shows that the board takes
    // input again.
    player.tap(lane(3));
    play(201, 3);
    EXPECT_NE(model().getMyFightCard()[3], nullptr);
}

TEST_F(BattleScreen, AutoBattleStartsWhenTheLastPossibleCardHasLandedAndWhenNoneCanBePlayed) {
    Settings::setBool("AUTO_BATTLE", true);
    begin(stage({king(30), fighter(201, 1, 0, 5), fighter(202, 1, 0, 5), fighter(203, 5, 0, 5)}, {king(30, 106)}));
    // 1 energy is left and 202 costs 1, so the turn has to wait however long the player takes.
    play(201, 1).wait(2);
    EXPECT_EQ(model().getCurRound(), 1);
    // No wait after the release: the card is still on its way, and the fight must not start before
    // it lands.
    player.press(card(202)).moveTo(lane(2)).release();
    EXPECT_EQ(model().getCurRound(), 1);
    // Turns 2 and 3 give 3 and 4 energy, too little for 203, and pass by themselves. Turn 4 gives
    // 5, exactly its cost, so the game stops there for the player.
    player.waitFor(text("Turn 4")).wait(3);
    EXPECT_EQ(model().getCurRound(), 4);
    EXPECT_EQ(openLanes(), 3);
}

TEST_F(BattleScreen, AnEmptyHandPassesByItselfUntilTheLastTurnIsLost) {
    begin(stage({king(30)}, {king(30, 106)})).waitFor(a<BattleReport>()).wait(1).picture("battle/report-lost");
    EXPECT_TRUE(player.sees(textOf("Battle_finalRound")));
    EXPECT_EQ(server.lastRequest("battle/battle_result").number("stage_win"), 0);
    // stage() puts stage_grade only inside stage_data, not at the top level as in the first test.
    EXPECT_FALSE(server.lastRequest("battle/battle_result").has("stage_grade"));
}

TEST_F(BattleScreen, TrusteeshipTakesOverAtOnceEvenFromTheMiddleOfADrag) {
    begin(stalemate());
    awaitMove().press(card(201)).moveTo(lane(4));
    Settings::setBool("TRUSTEESHIP_BATTLE", true);
    // Called directly because the finger is still down on the card and cannot tap through the
    // options. For the same reason the setting is written by hand first.
    player.find<BattleScene>().optionConfirm(true);
    player.moveTo(lane(5)).release().wait(0.6f);
    // Neither lane 4 nor lane 5: the finger has lost the card, and the automatic play has put it
    // in the first free lane.
    EXPECT_EQ(centerOf(player.find(card(201))), lane(1));
    EXPECT_EQ(model().getMyFightCard()[1]->getCid(), 201);
    player.waitFor(text("Turn 3"));
}

TEST_F(BattleScreen, CardsInTheSideSlotsAreWhollyInSightAndOffTheStartButton) {
    Settings::setBool("TRUSTEESHIP_BATTLE", true);
    begin(stage({king(30), fighter(401, 1, 0, 1), fighter(201, 9, 0, 5)}, {king(30, 106), fighter(402, 1, 0, 1)}));
    player.waitFor(text("Turn 1"));
    player.wait(1);
    // Trusteeship was needed only to get 401 onto the field. It goes off again so that the fight
    // button comes back for awaitMove().
    Settings::setBool("TRUSTEESHIP_BATTLE", false);
    const Rect button = awaitMove().picture("battle/side-slots").find(FIGHT).worldBoundingBox();
    ASSERT_TRUE(model().getMyFightCard()[SIDE_SLOT] && model().getEnemyFightCard()[SIDE_SLOT]);
    for (const int cid : {401, 402}) {
        const Rect box = player.find(card(cid)).worldBoundingBox();
        EXPECT_LE(box.maxX(), visibleSize().width);
        EXPECT_FALSE(box.intersects(button));
    }
}

TEST_F(BattleScreen, GivingUpLosesAndDecliningGoesOn) {
    begin(stalemate());
    awaitMove().tap(OPTIONS).picture("battle/options").tap(OK);
    askToGiveUp().tap(image("Res/pop/pop_btn_cancel.png"));
    endTurn();
    EXPECT_EQ(resultsSent(), 0U);
    askToGiveUp().tap(OK);
    closeReport(player);
    EXPECT_EQ(outcomes->heard, std::vector{Dictionary({{"iswin", false}, {"ispass", false}})});
}

TEST_F(BattleScreen, GivingUpWhileCardsAreFlyingStopsTheLoop) {
    Settings::setBool("AUTO_BATTLE", true);
    begin(stalemate());
    awaitMove().press(card(201)).moveTo(lane(1)).release();
    // 201 has not landed yet, and its landing would start the automatic fight, as 202 is too dear.
    // Giving up in between must cancel that start, so the round stays at 1.
    player.find<BattleScene>().capitulateConfirm(true);
    player.wait(5);
    EXPECT_EQ(model().getCurRound(), 1);
    EXPECT_EQ(resultsSent(), 1U);
}

TEST_F(BattleScreen, ASurrenderConfirmedAfterTheEndChangesNothing) {
    // 201 needs five hits of 1 for the king's 5 health. With the hand empty the turns go on by
    // themselves, which lets the battle end behind the open question.
    begin(stage({king(30), fighter(201, 1, 1, 5)}, {king(5, 106)}));
    play(201, 1).tapQuickly(FIGHT);
    askToGiveUp();
    ASSERT_EQ(resultsSent(), 0U);
    player.waitFor(a<BattleReport>(), 30).tap(OK);
    EXPECT_FALSE(player.sees(a<CUPopupLayer>()));
    // The same answer given once more without a popup: it brings only the message, and the count
    // of results below stays at 1.
    player.find<BattleScene>().optionConfirm(false);
    EXPECT_TRUE(player.sees(textOf("Battle_youCannotSurrender")));
    closeReport(player);
    EXPECT_EQ(resultsSent(), 1U);
    EXPECT_TRUE(outcomes->heard.at(0).getBool("iswin"));
}

TEST_F(BattleScreen, AResultThatComesToNothingLeavesAfterTwoSecondsWithoutAReport) {
    for (const Failure& failure : {Failure::refusal("No"), Failure::httpStatus(500), Failure::noData()}) {
        begin(stalemate());
        // Has to follow begin(), which sets a good reply for the same request.
        server.fail("battle/battle_result", failure);
        awaitMove().find<BattleScene>().capitulateConfirm(true);
        // 1.8 seconds is just short of the two, and the 0.4 below goes just past them.
        player.wait(1.8f);
        EXPECT_TRUE(player.sees(a<BattleScene>()));
        EXPECT_FALSE(player.sees(a<BattleReport>()));
        player.wait(0.4f);
        EXPECT_EQ(Director::shared().getSceneCount(), 1);
    }
    EXPECT_TRUE(outcomes->heard.empty());
}

TEST_F(BattleScreen, ASetUpWithoutAKingGivesAToastAndNoBattle) {
    player.signIn();
    // Built without begin(), which would hand the null scene on to the player to show.
    EXPECT_EQ(BattleScene::scene(received(stage({king(30)}, {}))), nullptr);
    EXPECT_TRUE(player.sees(textOf("Battle_noKing")));
}

TEST_F(BattleScreen, ARiggedBattleEndsAsRigged) {
    for (const Outcome outcome : {Outcome::Win, Outcome::Loss}) {
        // Both sides are equal, so the decks themselves favour neither outcome.
        Record setup = stage({king(30), fighter(201, 2, 1, 9)}, {king(30, 106), fighter(225, 2, 1, 9)});
        rig(setup, outcome);
        finishBattle(begin(setup));
        // The listener lives through both battles, so the latest entry is the one that counts.
        EXPECT_EQ(outcomes->heard.back().getBool("iswin"), outcome == Outcome::Win);
    }
}

}  // namespace
}  // namespace tarnox
