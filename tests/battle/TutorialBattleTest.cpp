/*
 * Plays the tutorial battles from prepared boards and checks which lanes are open, when aid cards
 * reach the hand and when the guide is attached or resumed. A test builds its setup record with
 * stage, may add aid cards or a stage_sid, and hands it to begin, which comes from the base
 * fixture with the play and turn helpers. After startGuide the guide hooks only write into
 * attachments, so no script moves the battle on.
 */
#include <gmock/gmock.h>

#include "Helper/Seams.h"
#include "battle/CBattleScene.h"
#include "tests/battle/Battlefield.h"

namespace tarnox {
namespace {

using ::testing::ElementsAre;

/// Where the guide was put, in order. Each time moves its script on, so the order is what the tutorial relies on.
std::vector<std::string> attachments;

class TutorialBattle : public Battlefield {
protected:
    /// Starts a tutorial whose guide only takes notes.
    void startGuide() {
        player.signIn();
        Seams::hooks().isGuide = [] { return true; };
        Seams::hooks().executeGuide = [](Node* node) {
            attachments.emplace_back(dynamic_cast<Scene*>(node) ? "scene" : "battle");
        };
        // Looks only at the node's last child, so a report is noted just when it was added last.
        // The node must already have a child, since back() is taken at once.
        Seams::hooks().resumeGuide = [](Node* node) {
            attachments.emplace_back(dynamic_cast<BattleReport*>(node->getChildren().back().get()) ? "report"
                                                                                                   : "battle");
        };
    }

    static Record withAid(Record setup, int round, const Deck& cards) {
        return setup.add({{"aid_card_stack", {{"round", round}, {"card", cards}}}});
    }
    // The king leads the deck, so an empty list gives a side with a king and no fighters.
    static Deck harmless(std::initializer_list<int> cids, int cost = 1) {
        Deck deck{king(30)};
        for (const int cid : cids) deck.push_back(fighter(cid, cost, 0, 9));
        return deck;
    }
    int handCid(int position) { return model().getMyHandCard()[position]->getCid(); }

    const Ref<Listener> drops = make<Listener>("NEXT_GUIDE");
};

TEST_F(TutorialBattle, TheFirstLeadsFromAPreparedBoardThroughAidCardsToTheReport) {
    startGuide();
    const Deck mine{king(30),
                    fighter(201, 2, 3, 9),
                    fighter(202, 2, 3, 9),
                    fighter(203, 9, 1, 9),
                    fighter(204, 2, 4, 9),
                    fighter(205, 2, 4, 9)};
    const Deck enemy{king(12, 106), fighter(225, 2, 1, 4), fighter(226, 2, 1, 4), fighter(227, 2, 1, 4),
                     fighter(230, 9, 1, 4)};
    begin<ABattleScene>(
        withAid(stage(mine, enemy), 3, {fighter(206, 2, 5, 16), fighter(217, 2, 5, 17), fighter(224, 2, 5, 9)}));
    player.picture("battle/tutorial-first");
    EXPECT_THAT(attachments, ElementsAre("battle"));
    EXPECT_FALSE(player.sees(OPTIONS));
    // Of the five lanes one is open and two are shut, which leaves two that the prepared board has
    // already filled, lane 4 among them.
    EXPECT_EQ(openLanes(), 1);
    ASSERT_EQ(shutLanes(), 2);
    const auto shut = image("Res/battle/battle_fight_card_shut.png").findAll();
    EXPECT_EQ(std::pair(centerOf(*shut[0]), centerOf(*shut[1])), std::pair(lane(1), lane(5)));
    EXPECT_EQ(centerOf(player.find(card(205))), lane(4));

    // Lane 1 is shut, so this drop must not count as the step the tutorial waits for; the next
    // one, on the open lane 2, must.
    play(202, 1);
    EXPECT_TRUE(drops->heard.empty());
    play(201, 2).tapQuickly(FIGHT);
    EXPECT_EQ(drops->heard.size(), 1U);

    // Only two of the three aid cards find room.
    player.waitFor(image("Res/card/big/c206-1.png"), 30).wait(0.6f).picture("battle/tutorial-aid");
    EXPECT_FALSE(player.sees(card(206)));
    awaitMove();
    EXPECT_EQ(model().getCurRound(), 4);
    // Aid cards go out in deck order: 206 and 217 get the places at 0 and 3, and 224, the last, is
    // left out.
    EXPECT_EQ(std::pair(handCid(0), handCid(3)), std::pair(206, 217));
    EXPECT_TRUE(player.sees(card(206)) && player.sees(card(217)));
    EXPECT_FALSE(player.sees(card(224)) || player.sees(image("Res/card/big/c206-1.png")));

    // This battle shows no options button, so the surrender is asked of the scene directly and has
    // to be refused.
    player.find<BattleScene>().optionConfirm(false);
    EXPECT_TRUE(player.sees(textOf("Battle_youCannotSurrender")));
    finishBattle(player);
    // Only the resume hook can write "report", so the last entry shows that the guide was resumed
    // once the report was up.
    EXPECT_THAT(attachments, ElementsAre("battle", "battle", "report"));
    EXPECT_TRUE(outcomes->heard.at(0).getBool("iswin"));
}

TEST_F(TutorialBattle, ATurnStartsOnlyAfterADragWhileOneIsPossible) {
    begin<ABattleScene>(stage(harmless({201, 202, 203, 204}), harmless({})));
    EXPECT_EQ(openLanes(), 3);
    for (const int number : {2, 3, 4}) {
        const int round = model().getCurRound();
        endTurn();
        EXPECT_TRUE(player.sees(textOf("Abnormal_pleaseDrag")));
        EXPECT_EQ(model().getCurRound(), round);
        play(199 + number, number);
        endTurn();
    }
    // Card 204 is unplayed but the three lanes are taken, so this turn may end without a drag. It
    // is the fourth to end, which brings round 5.
    endTurn();
    EXPECT_EQ(model().getCurRound(), 5);
}

TEST_F(TutorialBattle, TheSecondOpensOneLaneAndTheOthersFromTheSecondDraw) {
    startGuide();
    Record setup = stage(harmless({201, 202, 203}), harmless({}));
    setup["stage_data"]["stage_sid"] = 2;
    begin<BBattleScene>(setup);
    EXPECT_TRUE(attachments.empty());
    awaitMove();
    EXPECT_THAT(attachments, ElementsAre("scene"));
    EXPECT_FALSE(player.sees(OPTIONS));
    play(201, 3);
    EXPECT_TRUE(drops->heard.empty());
    EXPECT_EQ(shutLanes(), 4);
    play(201, 2);
    endTurn();
    EXPECT_EQ(openLanes(), 0);
    EXPECT_EQ(shutLanes(), 4);
    // Lane 2 is taken and the rest are shut, so this turn ends without a drag.
    endTurn();
    EXPECT_EQ(openLanes(), 4);
    EXPECT_EQ(shutLanes(), 0);
}

TEST_F(TutorialBattle, TheSecondKeepsItsClosedLanesFromTheAutomaticHandToo) {
    Record setup = stage(harmless({201, 202, 203, 204, 205, 206, 207}), harmless({225}));
    setup["stage_data"]["stage_sid"] = 2;
    begin<BBattleScene>(setup);
    play(201, 2);
    Settings::setBool("TRUSTEESHIP_BATTLE", true);
    awaitMove().tapQuickly(FIGHT);
    const auto besideLaneTwo = [this] {
        int placed = 0;
        for (const int lane : {1, 3, 4, 5}) placed += model().getMyFightCard()[lane] != nullptr;
        return placed;
    };
    // The first draw after the deal keeps the lesson's single lane; the second opens the others.
    for (int frame = 0; model().getCurRound() < 3; ++frame) {
        ASSERT_LT(frame, 3000) << "the battle stands still";
        ASSERT_EQ(besideLaneTwo(), 0) << "in round " << model().getCurRound();
        player.wait(Player::FRAME);
    }
    player.waitUntil([&] { return besideLaneTwo() > 0; }, 20, "a card in a lane that the second draw opened");
}

TEST_F(TutorialBattle, TheThirdDrawsOnceWithOrWithoutAidCards) {
    startGuide();
    Record setup = stage(harmless({201, 202, 203, 204, 205}), harmless({}));
    setup["stage_data"]["stage_sid"] = 3;
    // The plain battle must come first: attachments is not emptied between the passes, so it holds
    // 0 entries after the first and 1 after the second.
    for (const bool aided : {false, true}) {
        begin<CBattleScene>(aided ? withAid(setup, 1, {fighter(206, 1, 0, 9)}) : setup);
        awaitMove().wait(3);
        EXPECT_EQ(attachments.size(), aided ? 1U : 0U);
        EXPECT_EQ(handCid(0), aided ? 206 : 201);
        // The aid card takes the place of one drawn card, so 2 cards stay in the stack instead of
        // 1. A second draw would leave fewer.
        EXPECT_EQ(model().getMyCardStack().size(), aided ? 2U : 1U);
        EXPECT_EQ(openLanes(), 5);
        play(201, 5);
        endTurn();
        EXPECT_TRUE(player.sees(text("Turn 2")));
        player.tap(OPTIONS).tap(image("Res/pop/pop_btn_ok.png"));
    }
}

}  // namespace
}  // namespace tarnox
