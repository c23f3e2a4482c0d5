/*
 * Walks the maze as a player would, from the story map through the maze's panel to its board,
 * against the practice server. A test first sets the server's run or edits its reply, since the
 * board is built from what the server sends on opening. It then compares the client's own figures
 * with the server's record. The two may differ during a walk, because steps reach the server only
 * with a save or a battle.
 */
#include <climits>

#include "adventure/maze/Maze.h"
#include "adventure/maze/MazeLayer.h"
#include "adventure/maze/MazeScene.h"
#include "engine/scene/Director.h"
#include "server/features/Maze.h"
#include "tests/adventure/MapJourney.h"
#include "widget/BottomBar.h"
#include "widget/CUPopupLayer.h"

namespace tarnox {
namespace {

using practice::compactJson;
using practice::Record;

// The key of the server's run, also sent as the stage id.
constexpr int WELL_MAZE = 9;

/// The first floor of the first maze, with the entrance at (0, 2):
///
///     $.  .*$
///      !. .
///     @.*..!>
class MazeJourney : public MapJourney {
protected:
    practice::MazeRun& run() { return server.player().state<practice::MazeRuns>().runs[WELL_MAZE]; }
    // Replaces the whole run, so call it before the panel is opened. A cell is numbered 5 * x + y,
    // five to a column: (6, 1) is 31. The cell stood on counts as explored, so an ambush there is
    // already cleared.
    void standAt(int floor, int x, int y) { run() = {.floor = floor, .cell = 5 * x + y, .explored = {5 * x + y}}; }

    Player& openPanel() { return openMap().tap(text("Well Maze")); }
    Player& openBoard() { return openPanel().tap(enter); }

    /// The face of every place on the board (a tile's upper half) and the marker lie under the floor's counters,
    /// over the map's bar, and off the screen's sides by a quarter of a tile at least.
    void expectTheBoardBetweenTheCountersAndTheBar() {
        // The lower edge of whichever counter hangs lower is the limit for the whole board.
        const float counters = std::min(drawnBox(player.find(image("Res/maze/dungeon_progress_message.png"))).minY(),
                                        drawnBox(player.find(image("Res/maze/dungeon_get_message.png"))).minY());
        const float bar = player.find(a<BottomBar>()).worldBoundingBox().maxY();
        std::vector<Rect> shown{drawnBox(player.find(image("Res/maze/self_player.png")))};
        for (const Node* tile : a<MazeTile>().findAll()) {
            const Rect box = tile->worldBoundingBox();
            // The y axis points up, so the upper half of a tile begins at its centre.
            shown.emplace_back(box.minX(), box.center().y, box.size.width, box.size.height / 2);
        }
        // The marker went in first, so the last box is a tile as long as the board has one; call
        // this only for a board with tiles.
        const float side = 0.25f * shown.back().size.width;
        for (const Rect& box : shown) {
            EXPECT_LE(box.maxY(), counters) << "under the counters";
            EXPECT_GE(box.minY(), bar) << "over the bar";
            EXPECT_GE(box.minX(), side) << "off the left side";
            EXPECT_LE(box.maxX(), visibleSize().width - side) << "off the right side";
        }
    }

    Player& step(int x, int y) {
        // The tap lands 29 points above the tile's position, and the wait lets the move end before
        // the next step.
        return player.tap(player.find<Maze>().positionForTileCoord({x, y}) + Point(0, 29)).wait(1);
    }
    practice::Request lastSave() { return server.lastRequest("maze/maze_battle_result"); }

    const Look enter = image("Res/btn/common_btn_icon_enter.png");
    const Look reset = image("Res/maze/dungeon_reset_btn_type_a.png");
    const Look reachable = image("Res/maze/ground_selectable.png");
};

TEST_F(MazeJourney, StepsCostStrengthAndAreSavedOnLeaving) {
    openPanel().picture("maze/panel").tap(enter);
    EXPECT_EQ(player.count(reachable), 1);
    step(2, 2);
    step(0, 1);
    EXPECT_EQ(playerState().getStrength(), 72) << "too far, and no floor";
    step(1, 2).picture("maze/board");
    EXPECT_EQ(player.count(reachable), 4);
    // Going back over a known tile costs strength as well: three moves bring 72 down to 69.
    step(1, 3);
    step(1, 2);
    EXPECT_EQ(playerState().getStrength(), 69);

    // Changes only the client's figure. The step is then refused with a popup, and the server
    // still arrives at 69 by its own count.
    playerState().setStrength(0);
    step(2, 2).tap(image("Res/pop/pop_btn_cancel.png")).tap(back);
    EXPECT_EQ(compactJson(lastSave()["maze_node"]), "[1.0,2.0]");
    // Tile (1, 2) was entered twice but is listed once.
    EXPECT_EQ(compactJson(lastSave()["maze_data"]), "[[1,2],[1,3]]");
    EXPECT_EQ(server.player().strength, 69);

    player.tap(text("Well Maze")).tap(enter);
    EXPECT_EQ(player.count(reachable), 4) << "the walk goes on where it ended";
    player.tap(back);
    // A visit without a step sends a list with one empty text, which must not wipe the two tiles
    // already explored.
    EXPECT_EQ(compactJson(lastSave()["maze_data"]), R"([""])");
    EXPECT_EQ(run().explored.size(), 2U);
}

TEST_F(MazeJourney, UnderATutorialTheMazeIsAskedForItsGuidedWalk) {
    openPanel().tap(back);
    EXPECT_EQ(server.lastRequest("maze/maze_battle").number("guide"), 0);
    Seams::hooks().isGuide = [] { return true; };
    player.tap(text("Well Maze"));
    // The hook is shared, so it is taken away as soon as the request has been made.
    Seams::hooks().isGuide = nullptr;
    EXPECT_EQ(server.lastRequest("maze/maze_battle").number("guide"), 1);
    EXPECT_TRUE(player.sees(enter));
}

TEST_F(MazeJourney, AnAmbushAndATreasureCountOnceThoughEverySaveRepeatsThem) {
    standAt(1, 1, 0);
    rigBattle(server, "maze/maze_activity_battle", Outcome::Win);
    // Tapped without step(), whose wait of a full second would pass the moment at 0.7 seconds that
    // the picture is to show.
    openBoard().tapQuickly(player.find<Maze>().positionForTileCoord({0, 0}) + Point(0, 29)).wait(0.7f);
    player.picture("maze/treasure").wait(0.5f);
    EXPECT_TRUE(player.sees(text("1").near(image("Res/maze/treasure_icon.png"))));
    step(1, 0);
    step(1, 1);
    const auto wealth = [&] {
        const practice::Player& owner = server.player();
        return std::tuple(owner.gold, owner.diamonds, owner.items, owner.fragments);
    };
    finishBattle(player).wait(0.5f);
    // The two steps not yet saved, to the treasure and back, are reported along with the battle.
    EXPECT_EQ(server.lastRequest("maze/maze_activity_battle").number("maze_strength"), 2);
    EXPECT_EQ(server.lastRequest("maze/maze_battle")["stage_id"], "9");
    // Two for the steps and two for the ambush, which leaves 68.
    EXPECT_EQ(playerState().getStrength(), 72 - 2 - 2);
    EXPECT_EQ(story().starsOf(WELL_MAZE), 0);

    const auto afterBattle = wealth();
    // Only this step costs strength, 68 to 67. Leaving then saves the walk again, and the server
    // must not pay for the treasure or the ambush a second time.
    step(1, 0);
    step(1, 1).tap(back);
    EXPECT_EQ(server.player().strength, 67) << "a cleared ambush is free to cross";
    EXPECT_EQ(wealth(), afterBattle);
}

TEST_F(MazeJourney, TreasuresAndTilesCountedToTheTopOfTheRangeStayThere) {
    standAt(1, 1, 0);
    server.editReply("maze/maze_battle", [](Record& data) {
        // One more treasure and one more tile would carry both counters past the largest int.
        data["maze_info"]["maze_obtained_num"] = INT_MAX;
        data["maze_info"]["maze_through_num"] = INT_MAX;
    });
    openBoard().tapQuickly(player.find<Maze>().positionForTileCoord({0, 0}) + Point(0, 29)).wait(1.2f);
    EXPECT_EQ(player.count(text("2147483647")), 2);
}

TEST_F(MazeJourney, TheStairsLeadToAFreshFloor) {
    standAt(1, 5, 2);
    openBoard();
    step(4, 2);
    // The run began on this ambush, so it counts as cleared and is free. Only the steps before and
    // after it cost strength: 72 - 2 = 70.
    step(5, 2);
    step(6, 2);
    EXPECT_EQ(run().floor, 2);
    EXPECT_TRUE(run().explored.empty()) << "the old board's last save is not for this floor";
    EXPECT_EQ(playerState().getStrength(), 70);
    step(1, 0).tap(back);
    // Tile (1, 0) of the new floor is cell 5 * 1 + 0.
    EXPECT_EQ(run().explored, std::set{5});
    EXPECT_EQ(server.player().strength, 69);
}

TEST_F(MazeJourney, BeatingTheBossEndsTheRunUntilItIsReset) {
    standAt(3, 6, 1);
    rigBattle(server, "battle/get_settings", Outcome::Loss);
    openBoard().picture("maze/boss");
    // After the loss the player still stands next to the boss, so the same step starts the second
    // battle. Both battles cost 4, the lost one too.
    finishBattle(step(6, 0));
    rigBattle(server, "battle/get_settings", Outcome::Win);
    finishBattle(step(6, 0)).waitFor(a<MazeLayer>()).picture("maze/cleared").tap(enter);
    EXPECT_TRUE(player.sees(textOf("Maze_already_pass")) && player.sees(text("100%")));
    EXPECT_EQ(server.player().strength, 72 - 2 * 4);

    player.tap(reset);
    EXPECT_TRUE(player.sees(text("0%")));
    EXPECT_TRUE(player.tap(enter).sees(a<Maze>()));
}

TEST_F(MazeJourney, LaterResetsCostDiamondsUntilTheyRunOut) {
    server.player().diamonds = 60;
    // The first reset is free and happens at once. The second asks for 30 diamonds, and cancelling
    // it leaves the server's count of resets at 1.
    openPanel().tap(reset).tap(reset).picture("maze/paid-reset").tap(image("Res/pop/pop_btn_cancel.png"));
    EXPECT_EQ(activity.sdk.reports.back(),
              Dictionary({{"clicked", 0}, {"who", 7}, {"diamond_form", 3}, {"m_consume_diamond", 30}}));
    EXPECT_EQ(run().resets, 1);

    player.tap(reset).tap(popupOk);
    // One diamond short of the price, on the client alone; the server still holds 30. The true
    // figure is put back below, so that the last reset can be paid.
    playerState().setDiamond(29);
    player.tap(reset);
    EXPECT_TRUE(player.picture("maze/short-of-diamonds").sees(textOf("Mall_buy_diamond_confirm_content")));
    playerState().setDiamond(30);
    player.tap(image("Res/pop/pop_btn_cancel.png")).tap(reset).tap(popupOk);
    EXPECT_TRUE(player.picture("maze/no-resets").sees(textOf("Maze_no_reset_times")));
    // With no resets left the button has another picture, and tapping it opens no popup.
    player.tap(popupSeen).tap(image("Res/maze/dungeon_reset_btn_type_b.png"));
    EXPECT_FALSE(player.sees(a<CUPopupLayer>()));
    EXPECT_EQ(playerState().getDiamond(), 0);
}

TEST_F(MazeJourney, ABoardWithMissingPartsCanStillBeWalked) {
    server.editReply("maze/maze_battle", [](Record& data) {
        Json::Value& info = data["maze_info"];
        info.removeMember("maze_spend_strength");
        // The outer list goes by x and the inner one by y, so what is left is column 0 and the
        // first three tiles of column 1. From (1, 2) only (0, 2) and (1, 1) can be reached, where
        // the full floor offers four.
        info["maze_data"].resize(2);
        info["maze_data"][1].resize(3);
        info["maze_finish"] = 0.999;
        info["maze_is_activity"] = 1;
    });
    EXPECT_TRUE(openPanel().picture("maze/festival").sees(text("99%")));
    player.tap(enter);
    step(1, 2);
    EXPECT_EQ(player.count(reachable), 2);
    // Without a price in the reply a step costs nothing.
    EXPECT_EQ(playerState().getStrength(), 72);
}

TEST_F(MazeJourney, AWildSizeOrStartGivesABoardOfAtMostAScreenThatCanBeWalked) {
    struct Case {
        int rows, columns, x, y;
        int tiles, steps;
    };
    // A start beyond the grid stands on its edge. The board does not scroll, and a grid larger than the floor's data
    // has no floor beyond it.
    const Case cases[] = {
        {5, 7, INT_MAX, 2, 35, 1}, {INT_MAX, INT_MAX, 0, 2, 7 * 7, 1}, {-3, 7, 0, 2, 0, 0}, {5, -1, 0, 2, 0, 0}};
    openMap();
    for (const auto& [rows, columns, x, y, tiles, steps] : cases) {
        server.editReply("maze/maze_battle", [&](Record& data) {
            for (const auto& [key, value] :
                 {std::pair{"maze_row", rows}, {"maze_col", columns}, {"maze_start_x", x}, {"maze_start_y", y}})
                data["maze_info"][key] = value;
        });
        player.tap(text("Well Maze")).tap(enter);
        // Only the largest board is measured, as it comes closest to the counters, the bar and the
        // sides.
        if (rows == INT_MAX) {
            player.picture("maze/largest");
            expectTheBoardBetweenTheCountersAndTheBar();
        }
        EXPECT_EQ(player.count(a<MazeTile>()), tiles) << rows << " " << columns << " " << x;
        EXPECT_EQ(player.count(reachable), steps) << rows << " " << columns << " " << x;
        player.tap(back);
    }
}

TEST_F(MazeJourney, TheProgressShowsWholePercentsCutDown) {
    openMap();
    // 0.375 shows that halves are cut, 37.5 to 37. 0.59 and 0.53 have no exact binary form, so a
    // careless cut could show one percent too few.
    for (const auto& [finish, shown] : {std::pair{0.59, "59%"}, {0.53, "53%"}, {0.375, "37%"}, {1.0, "100%"}}) {
        server.editReply("maze/maze_battle", [finish](Record& data) { data["maze_info"]["maze_finish"] = finish; });
        player.tap(text("Well Maze"));
        EXPECT_TRUE(player.sees(text(shown))) << finish;
        player.tap(back);
    }
}

}  // namespace
}  // namespace tarnox
