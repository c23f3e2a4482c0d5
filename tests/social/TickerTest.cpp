/*
 * Runs the announcement bar on simulated time and reads the results from its polls, as the ids of
 * the lines shown come back in the prep_pcidx of a later pig/index request. Most tests first
 * replace that reply, so that no lines but their own come in, and then hand their lines to the
 * shared layer, once it has been added to a scene.
 */
#include <algorithm>
#include <climits>
#include <iterator>

#include "engine/scene/Director.h"
#include "social/ticker/PigLayer.h"
#include "tests/support/Journey.h"

namespace tarnox {
namespace {

class Ticker : public Journey {
protected:
    Ticker() { player.signIn(); }

    // A line with a single coloured piece. The times become its num, the number of showings asked
    // for, and type 2 is served before type 3.
    static Dictionary line(int id, Value value, int type = 3, int times = 1) {
        const Dictionary piece{{"color", "255,0"}, {"value", std::move(value)}};
        return {{"id", id}, {"type", type}, {"num", times}, {"content", std::vector{piece}}};
    }
    std::vector<int> lastAcknowledged() const { return server.lastRequest("pig/index").numbers("prep_pcidx"); }
};

TEST_F(Ticker, PollsScrollsAndAcknowledges) {
    PigLayer::addPigLayer(runningScene());
    player.wait(1).show(Node::create());
    PigLayer::addPigLayer(runningScene());
    player.waitFor(text("Welcome!")).wait(3).picture("ticker/welcome");
    EXPECT_EQ(server.lastRequest("pig/index")["prep_pcidx"], practice::list());

    player.wait(60);
    EXPECT_EQ(lastAcknowledged(), std::vector{1});
    EXPECT_FALSE(player.sees(text("Welcome!")));
}

TEST_F(Ticker, UrgentLinesGoFirstAndEveryShowingIsReported) {
    server.replaceReply("pig/index", {{"pig_interval", 120}});
    PigLayer::addPigLayer(runningScene());
    PigLayer::sharedPigLayer()->addPigTask(
        {{"pig_info", std::vector{line(1, 777), line(2, "twice", 3, 2), line(3, "never", 3, 0)}}});
    // The colour 255,0 lacks its third part, which has to count as 0 and give plain red.
    EXPECT_EQ(player.waitFor(text("777")).find(text("777")).getColor(), colors::RED);
    PigLayer::sharedPigLayer()->addPigTask({{"pig_info", std::vector{line(4, "low type", 2)}}});
    PigLayer::announce({{"pig_data", std::vector{line(5, Value::array())}}});

    player.wait(100);
    EXPECT_EQ(server.requests("pig/index").size(), 1U);
    player.wait(25);
    EXPECT_EQ(lastAcknowledged(), (std::vector{1, 5, 4, 2, 2}));
}

TEST_F(Ticker, ASlowLineStillLeavesTheScreen) {
    server.replaceReply("pig/index", {});
    PigLayer::addPigLayer(runningScene());
    PigLayer::sharedPigLayer()->addPigTask({{"pig_speed", 0.1}, {"pig_info", std::vector{line(9, "slow")}}});
    player.wait(61);
    EXPECT_EQ(lastAcknowledged(), std::vector{9});
}

TEST_F(Ticker, AWildRepeatCountStillLetsTheNextLineOn) {
    server.replaceReply("pig/index", {});
    PigLayer::addPigLayer(runningScene());
    PigLayer::sharedPigLayer()->addPigTask(
        {{"pig_info", std::vector{line(1, "again", 2, INT_MAX), line(2, "next"), line(3, "twelve", 3, 12)}}});
    player.waitFor(text("next"), 120).wait(180);
    std::vector<int> shown;
    // Showings are spread over several polls, so the ids of all are added up. INT_MAX and 12 are
    // both cut to 10 showings.
    for (const auto& poll : server.requests("pig/index"))
        std::ranges::copy(poll.numbers("prep_pcidx"), back_inserter(shown));
    EXPECT_EQ(std::ranges::count(shown, 1), 10);
    EXPECT_EQ(std::ranges::count(shown, 2), 1);
    EXPECT_EQ(std::ranges::count(shown, 3), 10);
}

TEST_F(Ticker, OnlyWholeNumbersAndTextsAreShown) {
    server.replaceReply("pig/index", {});
    PigLayer::addPigLayer(runningScene());
    PigLayer::sharedPigLayer()->addPigTask({{"pig_info", std::vector{line(7, 7.25), line(8, true), line(9, 42)}}});
    player.wait(0.5f);
    EXPECT_FALSE(player.sees(text("7")) || player.sees(text("7.25")) || player.sees(text("1")));
    // The two blank pieces still take their turns across the bar.
    EXPECT_TRUE(player.wait(12).sees(text("42")));
}

}  // namespace
}  // namespace tarnox
