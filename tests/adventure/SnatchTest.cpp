#include <algorithm>
#include <climits>

#include "Helper/NativeCache.h"
#include "Helper/Routes.h"
#include "Helper/Seams.h"
#include "adventure/snatch/PiecesLayer.h"
#include "adventure/snatch/SnatchHolyLayer.h"
#include "adventure/snatch/SnatchLayer.h"
#include "adventure/snatch/SnatchScene.h"
#include "battle/BattleReport.h"
#include "battle/BattleScene.h"
#include "cards/CardDetail.h"
#include "engine/scene/Director.h"
#include "server/Json.h"
#include "server/features/Snatch.h"
#include "server/world/Levels.h"
#include "tests/support/Battles.h"
#include "tests/support/Journey.h"
#include "widget/BottomBar.h"
#include "widget/CUItem.h"
#include "widget/CUItemButton.h"
#include "widget/CUPopupLayer.h"
#include "widget/Layout.h"
#include "widget/LevelLayer.h"
#include "widget/RowList.h"

namespace tarnox {
namespace {

using practice::pieceCount;
using practice::pieceId;
using practice::Record;

constexpr int SERAPH = 244;
constexpr int DRAGON = 239;
constexpr int REPORT_ID = 77;

class Snatch : public Journey {
protected:
    // The bottom bar goes back only while the hub is there. The launch sets the real hooks, so this comes after it.
    Snatch() {
        player.signIn();
        Seams::hooks().hubExists = [] { return true; };
    }

    Player& openList() { return player.open(TARGET_SNATCH); }
    Player& openRelic(std::string_view name) { return openList().tap(text(name)); }
    /// A missing piece is tapped on its veil.
    Player& tapPiece(int piece) { return player.tap(image(format("Res/snatch/relic_tile_masker_%d.png", piece))); }
    // Reads the server's count, so it proves what the player owns and not just what the screen
    // draws.
    int ownedPieces(int cid, int piece) { return server.player().artifactPieces[pieceId(cid, piece)]; }
    // The first entry of the list is taken unchecked, so the world must hold at least one computer
    // player.
    practice::Player& weakestComputer() { return *server.world().computers().front(); }

    const Look compose = image("Res/btn/common_btn_icon_compose.png");
    const Look snatch = image("Res/btn/common_btn_icon_snatch.png");
    const Look fight = image("Res/btn/common_btn_icon_fight.png");
    const Look autoFight = image("Res/btn/common_btn_icon_fight_auto.png");
    const Look back = image("Res/btn/main_btn_back.png");
    // Matches each CUItem on the screen, so its count is the number of rivals shown and nth(1) is
    // the second.
    const Look opponent = a<CUItem>();
};

TEST_F(Snatch, AWholeRelicIsComposedAndThenSettles) {
    openList().picture("snatch/list").tap(text("The Harvester"));
    EXPECT_FALSE(player.sees(a<SnatchLayer>())) << "a sealed relic does not open";
    EXPECT_TRUE(player.sees(text("Unsealed at level 35")));

    player.tap(text("Dawn Seraph")).picture("snatch/detail");
    // A relic opens with its first missing piece selected, such as 4 for the Elder Dragon below. A
    // whole relic has none, and the selection rests on piece 1.
    EXPECT_TRUE(player.sees(image("Res/snatch/relic_tile_selected_1.png"))) << "nothing is missing";
    EXPECT_TRUE(player.sees(text("00:00")));
    player.tap(compose).waitFor(a<CardDetail>()).picture("snatch/composed");
    EXPECT_EQ(server.lastRequest("artifact/make_artifact").number("card_id"), SERAPH);
    EXPECT_TRUE(std::ranges::any_of(server.player().cards, [](const auto& card) { return card.cid == SERAPH; }));
    EXPECT_EQ(ownedPieces(SERAPH, 9), 0);

    player.tap(screenCenter()).waitFor(a<SnatchLayer>()).wait(1).picture("snatch/settling");
    for (Node* entry : a<CUItemButton>().findAll()) {
        EXPECT_FALSE(dynamic_cast<CUItemButton&>(*entry).getTouchEnabled()) << "the list stays off under the detail";
    }
    // A few seconds after composing, the ten minutes read 9:50 to 9:59, so the first digits are
    // enough and the exact second does not matter.
    EXPECT_TRUE(player.sees(textContaining("9:5"))) << "seconds into ten minutes";
    // This tile marks a piece that is held, so none may remain once composing has used them up.
    EXPECT_EQ(player.count(image("Res/snatch/relic_tile_quantity.png")), 0);
    player.tap(compose);
    EXPECT_TRUE(player.sees(textOf("Snatch_cool_time_note")));
    EXPECT_EQ(server.requests("artifact/make_artifact").size(), 1U);

    player.tap(back).waitUntilGone(a<SnatchLayer>());
    EXPECT_TRUE(player.sees(textOf("Widget_no_merge", 9)));
}

TEST_F(Snatch, TheListsBackButtonClosesTheDetailAndThenTheScreen) {
    openRelic("Elder Dragon");
    // The handler is called directly while the detail is open, and closes that detail alone. The
    // list must then take taps again, which opening the next relic proves. Only with no detail
    // left does back leave the scene.
    player.find<SnatchScene>().onBack();
    player.settle().tap(text("Dawn Seraph")).waitFor(a<SnatchLayer>());
    player.find<SnatchScene>().onBack();
    player.settle().tap(back);
    EXPECT_FALSE(player.sees(a<SnatchScene>()));
}

TEST_F(Snatch, ASecondTapOnAPieceLooksForItAndAFightTakesIt) {
    openRelic("Elder Dragon");
    EXPECT_TRUE(player.sees(image("Res/snatch/relic_tile_selected_4.png"))) << "the first missing piece";
    player.tap(compose);
    EXPECT_TRUE(player.sees(textOf("Snatch_pieces_merge_note")));
    // The first tap on another piece just moves the selection; the search goes out with the second
    // tap on the same piece.
    tapPiece(5);
    EXPECT_TRUE(player.sees(image("Res/snatch/relic_tile_selected_5.png")));
    EXPECT_TRUE(server.requests("artifact/matching_user_list").empty());

    tapPiece(5).waitFor(a<SnatchHolyLayer>()).picture("snatch/opponents");
    const Node& bar = player.find(a<BottomBar>());
    expectNoRowUnder(bar);
    // The last opponent can be brought up clear of the bar.
    const auto& list = player.find<RowList>();
    // The title comes from the last row itself, so the check holds for any number of rivals above
    // zero.
    const std::string last = list.getRow(list.getRowCount() - 1)->getChildByTag(CUItem::TAG_TITLE)->shownText();
    EXPECT_FALSE(showsBelow(player.scrollTo(text(last)).find(text(last)), bar.worldBoundingBox().maxY())) << last;
    EXPECT_EQ(server.lastRequest("artifact/matching_user_list").number("artifact_card_sort"), 5);
    EXPECT_TRUE(player.sees(text("Elder Dragon, piece 5")));
    EXPECT_FALSE(player.sees(textOf("System_avenge_rule")));

    rigBattle(server, "artifact/snatch_battle", Outcome::Win);
    finishBattle(player.tap(fight)).waitUntilGone(a<SnatchHolyLayer>()).settle();
    const practice::Request sent = server.lastRequest("artifact/snatch_battle");
    EXPECT_FALSE(sent.has("is_revenge") || sent.has("guide"));
    EXPECT_EQ(sent.number("artifact_card_sort"), 5);
    EXPECT_EQ(ownedPieces(DRAGON, 5), 1);
    // A fight costs 2 of the 36 power. Client and server each keep their own figure, so both are
    // checked.
    EXPECT_EQ(playerState().getPower(), 34);
    EXPECT_EQ(server.player().power, 34);
    EXPECT_FALSE(player.sees(image("Res/snatch/relic_tile_masker_5.png"))) << "the detail shows what was won";
    EXPECT_EQ(player.count(a<BottomBar>()), 1) << "the detail has its bottom bar back";
}

TEST_F(Snatch, AnAutomaticSnatchShowsItsReportOverTheList) {
    openRelic("Elder Dragon").tap(snatch).waitFor(a<SnatchHolyLayer>());
    // Only the client's figure drops to 1, below the price of 2. The empty request log shows that
    // the client refuses by itself, before the server is asked.
    playerState().setPower(1);
    player.tap(autoFight);
    EXPECT_TRUE(player.sees(a<CUPopupLayer>())) << "the refill is offered";
    EXPECT_TRUE(server.requests("artifact/snatch_auto_battle").empty());
    player.tap(image("Res/pop/pop_btn_cancel.png"));

    playerState().setPower(36);
    player.tap(autoFight).waitFor(a<BattleReport>()).picture("snatch/auto-report");
    EXPECT_EQ(playerState().getPower(), 34);
    closeReport(player).waitUntilGone(a<SnatchHolyLayer>());
    EXPECT_TRUE(player.sees(a<SnatchLayer>()));
    EXPECT_FALSE(server.lastRequest("artifact/snatch_auto_battle").has("is_revenge"));
}

TEST_F(Snatch, ACostBeyondAnyIntegerTakesThePowerOnlyToTheEndOfTheRange) {
    // Taking INT_MIN away from 36 would give 2147483684, which is 37 past INT_MAX. The client must
    // stop at the end of the range instead of overflowing, which is undefined for a signed int.
    server.editReply("artifact/matching_user_list",
                     [](practice::Record& data) { data["artifact"]["spendPower"] = INT_MIN; });
    openRelic("Elder Dragon").tap(snatch).waitFor(a<SnatchHolyLayer>());
    player.tap(autoFight).waitFor(a<BattleReport>());
    EXPECT_EQ(playerState().getPower(), INT_MAX);
}

TEST_F(Snatch, TappingTheChosenOpponentAgainFights) {
    openRelic("Elder Dragon").tap(snatch).waitFor(a<SnatchHolyLayer>());
    ASSERT_GE(player.count(opponent), 2);
    // An opponent's tag is the uid that the fight request names, so it is noted here and compared
    // after the battle.
    const int second = player.find(opponent.nth(1)).getTag();
    player.tap(opponent.nth(1));
    EXPECT_TRUE(server.requests("artifact/snatch_battle").empty());
    EXPECT_TRUE(player.find<CUItem>().getSelected() ||
                dynamic_cast<CUItem&>(player.find(opponent.nth(1))).getSelected());

    rigBattle(server, "artifact/snatch_battle", Outcome::Loss);
    finishBattle(player.tap(opponent.nth(1)));
    EXPECT_EQ(server.lastRequest("artifact/snatch_battle").number("enemy_uid"), second);
    EXPECT_EQ(ownedPieces(DRAGON, 4), 0);
}

TEST_F(Snatch, AFruitlessSearchSaysSoAndStaysOnTheDetail) {
    server.replaceReply("artifact/matching_user_list",
                        {{"artifact", Record{{"is_user", 0}}}, {"user_list", practice::list()}});
    openRelic("Elder Dragon").tap(snatch);
    EXPECT_TRUE(player.sees(textOf("Snatch_pieces_null")));
    EXPECT_FALSE(player.sees(a<SnatchHolyLayer>()));
    tapPiece(6);
    EXPECT_TRUE(player.sees(image("Res/snatch/relic_tile_selected_6.png"))) << "the pieces answer again";
}

TEST_F(Snatch, AnEmptyListOfRivalsLeavesNobodyToFight) {
    // Here is_user is 1, so the screen opens although the list is empty: the flag decides this,
    // not the number of rivals. Both fight buttons then have no target and must send nothing.
    server.replaceReply(
        "artifact/matching_user_list",
        {{"artifact", Record{{"is_user", 1}, {"card_id", DRAGON}, {"card_sort", 4}}}, {"user_list", practice::list()}});
    openRelic("Elder Dragon").tap(snatch).waitFor(a<SnatchHolyLayer>());
    EXPECT_EQ(player.count(opponent), 0);
    player.tap(fight).tap(autoFight);
    EXPECT_TRUE(server.requests("artifact/snatch_battle").empty() &&
                server.requests("artifact/snatch_auto_battle").empty());
    player.tap(back).waitUntilGone(a<SnatchHolyLayer>());
    EXPECT_TRUE(player.sees(a<SnatchLayer>()));
}

TEST_F(Snatch, ARelicWithTooFewCountsOpensWithTheRestMissing) {
    // Two counts are sent for nine pieces. The absent ones are read as zero, so pieces 1 and 2 are
    // held and 3 is the first one missing.
    server.editReply("artifact/artifact_list",
                     [](Record& data) { data["artifact"][0]["artifact"] = practice::list(1, 1); });
    openRelic("Dawn Seraph");
    EXPECT_EQ(player.count(image("Res/snatch/relic_tile_quantity.png")), 2);
    EXPECT_TRUE(player.sees(image("Res/snatch/relic_tile_selected_3.png")));
    player.tap(compose);
    EXPECT_TRUE(player.sees(textOf("Snatch_pieces_merge_note")));
}

TEST_F(Snatch, ThePiecesLieOnTheirGridAndTheSelectionOnItsPiece) {
    // Nine zeros put a veil over each piece, which gives the loop below an image to measure at all
    // nine places.
    server.editReply("artifact/artifact_list",
                     [](Record& data) { data["artifact"][0]["artifact"] = practice::list(0, 0, 0, 0, 0, 0, 0, 0, 0); });
    openRelic("Dawn Seraph").picture("snatch/veiled");
    std::vector<Rect> veils;
    for (int piece = 1; piece <= 9; ++piece) {
        veils.push_back(drawnBox(player.find(image(format("Res/snatch/relic_tile_masker_%d.png", piece)))));
    }
    constexpr float SLACK = 1.5f;
    // The index runs from 0, row by row. For index 4 the row starts at 4 - 4 % 3 = 3 and the
    // column's top is 4 % 3 = 1, so its top and bottom must match veil 3 and its sides veil 1.
    for (int piece = 0; piece < 9; ++piece) {
        const Rect& veil = veils[static_cast<std::size_t>(piece)];
        const Rect& rowStart = veils[static_cast<std::size_t>(piece - piece % 3)];
        const Rect& columnTop = veils[static_cast<std::size_t>(piece % 3)];
        EXPECT_NEAR(veil.minY(), rowStart.minY(), SLACK) << "piece " << piece + 1;
        EXPECT_NEAR(veil.maxY(), rowStart.maxY(), SLACK) << "piece " << piece + 1;
        EXPECT_NEAR(veil.minX(), columnTop.minX(), SLACK) << "piece " << piece + 1;
        EXPECT_NEAR(veil.maxX(), columnTop.maxX(), SLACK) << "piece " << piece + 1;
        if (piece % 3 != 2) {
            EXPECT_LE(veil.maxX(), veils[static_cast<std::size_t>(piece + 1)].minX()) << "piece " << piece + 1;
        }
        // Y grows upwards, so a veil's lower edge must not reach below the upper edge of the one
        // three places on. The last row has none beneath it.
        if (piece < 6) {
            EXPECT_GE(veil.minY(), veils[static_cast<std::size_t>(piece + 3)].maxY()) << "piece " << piece + 1;
        }
    }
    const Rect selected = drawnBox(player.find(image("Res/snatch/relic_tile_selected_1.png")));
    EXPECT_NEAR(selected.minX(), veils[0].minX(), SLACK);
    EXPECT_NEAR(selected.maxY(), veils[0].maxY(), SLACK);
}

// ---- Revenge, as a battle report's screen starts it ----

/// Stands in for the mailbox that a revenge reports back to.
class ReportScreen : public Node, public RevengeOwner {
public:
    int getAvengeMailId() override { return REPORT_ID; }
    void updateClickAvengeBtnState() override { ++avenged; }
    int avenged = 0;
};

// Starts a revenge the way a report does: the report's screen is shown first and the revenge over
// it, so that closing the revenge must uncover the report again.
class Revenge : public Snatch {
protected:
    /// Opens the revenge against `rival` for a piece of the dragon, over the report's screen.
    Player& openRevenge(practice::Player& rival, int piece) {
        player.signIn();
        // Each call makes a new report, so avenged starts at 0 again even when a test opens two
        // revenges. The Ref keeps it alive for the checks that follow.
        reports = make<ReportScreen>();
        player.show(reports.get());
        const Record reply =
            server.send("artifact/user_revenge", {{"enemy_uid", rival.uid}, {"card_id", DRAGON}, {"card_sort", piece}});
        const Dictionary data = Dictionary::parse(practice::compactJson(reply)).getDictionary("data");
        return player.show(SnatchHolyLayer::scene(data, SnatchHolyLayer::REVENGE, reports.get()));
    }
    // Finds the lowest piece whose being held equals `held`. If the rival has pieces 1 and 2 but
    // not 3, true gives 1 and false gives 3. Zero means that no piece fits, as numbers start at 1.
    int pieceHeldBy(practice::Player& rival, bool held) {
        for (int piece = 1; piece <= practice::ARTIFACT_PIECES; ++piece) {
            if ((pieceCount(rival, DRAGON, piece) > 0) == held) return piece;
        }
        return 0;
    }
    bool reportsOnTop() {
        return runningScene() && !runningScene()->getChildren().empty() &&
               runningScene()->getChildren().front() == reports;
    }

    Ref<ReportScreen> reports;
};

TEST_F(Revenge, ALostRevengeStaysAndAWonOneReturnsToTheReport) {
    practice::Player& rival = weakestComputer();
    openRevenge(rival, pieceHeldBy(rival, true)).picture("snatch/revenge");
    EXPECT_TRUE(player.sees(textOf("System_avenge_rule")));
    EXPECT_FALSE(player.sees(image("Res/btn/common_btn_icon_refresh.png")));
    EXPECT_EQ(player.count(opponent), 1);

    rigBattle(server, "artifact/snatch_battle", Outcome::Loss);
    finishBattle(player.tap(fight));
    EXPECT_TRUE(player.sees(a<SnatchHolyLayer>()));
    EXPECT_EQ(reports->avenged, 0);
    EXPECT_EQ(server.lastRequest("artifact/snatch_battle").number("is_revenge"), REPORT_ID);

    rigBattle(server, "artifact/snatch_battle", Outcome::Win);
    finishBattle(player.tap(fight)).settle();
    EXPECT_EQ(reports->avenged, 1);
    EXPECT_TRUE(reportsOnTop());
}

TEST_F(Revenge, AWonRevengeThatBringsANewLevelLeavesOnlyOnceThatIsSeen) {
    // The experience is set so close to a new level that this one win brings it.
    server.player().experience = practice::experienceThreshold(31);
    practice::Player& rival = weakestComputer();
    openRevenge(rival, pieceHeldBy(rival, true));
    rigBattle(server, "artifact/snatch_battle", Outcome::Win);
    playToReport(player.tap(fight)).tap(image("Res/battle/pvp_gain_bg.png")).waitFor(textOf("string_continue"));
    // The first tap leaves the report and brings the level screen; the second closes that, and
    // only then may the revenge leave.
    player.tap(Point(480, 630)).waitFor(a<LevelLayer>()).picture("snatch/revenge-level");
    player.tap(Point(480, 630)).settle();
    EXPECT_FALSE(player.sees(a<LevelLayer>()));
    EXPECT_TRUE(reportsOnTop());
    EXPECT_EQ(Director::shared().getSceneCount(), 2);

    // The same when the server decides the battle, whose report lies over the revenge itself.
    server.player().experience = practice::experienceThreshold(32);
    playerState().setExp(server.player().experience);
    openRevenge(rival, pieceHeldBy(rival, true)).tap(autoFight).waitFor(a<BattleReport>());
    closeReport(player).settle();
    EXPECT_TRUE(reportsOnTop());
    // One and not two, because the second revenge has a report of its own.
    EXPECT_EQ(reports->avenged, 1);
}

TEST_F(Revenge, ARivalWithoutThePieceIsFoughtOnlyWhenThePlayerAgrees) {
    practice::Player& rival = weakestComputer();
    // The server answers the first request with a question, so one request is logged although no
    // battle took place and no power was spent.
    openRevenge(rival, pieceHeldBy(rival, false)).tap(fight);
    EXPECT_TRUE(player.sees(textOf("Snatch_avenge_no_match_pieces")));
    player.tap(image("Res/pop/pop_btn_cancel.png"));
    EXPECT_EQ(server.requests("artifact/snatch_battle").size(), 1U);
    EXPECT_EQ(playerState().getPower(), 36) << "nothing was fought";

    player.tap(autoFight).tap(image("Res/pop/pop_btn_ok.png")).waitFor(a<BattleReport>());
    const practice::Request confirmed = server.lastRequest("artifact/snatch_auto_battle");
    EXPECT_EQ(confirmed.number("revenge_confirm"), 1);
    EXPECT_EQ(confirmed.number("is_revenge"), REPORT_ID);
    EXPECT_EQ(server.requests("artifact/snatch_auto_battle").size(), 2U);
}

TEST_F(Revenge, DuringALessonTheFightIsTheLessonsOwn) {
    practice::Player& rival = weakestComputer();
    openRevenge(rival, pieceHeldBy(rival, true));
    // Switched on after the screen is open, so only the fight itself runs as a lesson.
    Seams::hooks().isGuide = [] { return true; };
    rigBattle(server, "artifact/snatch_battle", Outcome::Win);
    player.tap(fight).waitFor(a<BattleScene>());
    const practice::Request lesson = server.lastRequest("artifact/snatch_battle");
    EXPECT_EQ(lesson.text("guide"), "guide");
    EXPECT_FALSE(lesson.has("is_revenge"));
    // Cleared before the battle is played out, so the lesson does not reach the return to the
    // report.
    Seams::hooks().isGuide = nullptr;
    finishBattle(player).settle();

    openRevenge(rival, pieceHeldBy(rival, true));
    Seams::hooks().isGuide = [] { return true; };
    player.tap(autoFight).waitFor(a<BattleReport>());
    EXPECT_FALSE(server.lastRequest("artifact/snatch_auto_battle").has("guide")) << "a decided battle has no lesson";
    Seams::hooks().isGuide = nullptr;
}

TEST_F(Revenge, ARivalWithNoPieceLeftHasNothingToFightFor) {
    practice::Player& rival = server.player("rival-device");
    // A rival without a single piece leaves nothing to offer in place of piece 1, so no question
    // is asked and no power is spent.
    rival.artifactPieces.clear();
    openRevenge(rival, 1).tap(fight);
    EXPECT_TRUE(player.sees(textOf("Snatch_avenge_no_pieces")));
    EXPECT_EQ(server.player().power, 36);
    player.tap(image("Res/pop/pop_btn_isee.png")).tap(back).settle();
    EXPECT_TRUE(reportsOnTop());
}

}  // namespace
}  // namespace tarnox
