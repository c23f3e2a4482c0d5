/*
 * Drives the lobby and the live battle against a match server whose bytes the test writes itself,
 * to pin down how the client takes cut frames, garbage, repeated moves, floods, silence and lost
 * connections. A test opens the lobby, searches, waits for the client's ONLINE message and answers
 * it with a match; from then on moves pass both ways until a result goes out as WINLOST. The fake
 * reads and writes only when the test calls it, so waits for client messages poll it as the frames
 * pass. Requests outside the match go to the practice server, which keeps a list of them.
 */
#include <climits>

#include "Helper/NativeCache.h"
#include "Helper/NetConnect.h"
#include "Helper/Seams.h"
#include "Helper/ServerAddresses.h"
#include "battle/online/BattleOnlineScene.h"
#include "battle/online/Online.h"
#include "battle/online/OnlineRankLayer.h"
#include "battle/online/SearchPlayerScene.h"
#include "engine/base/Clock.h"
#include "tests/battle/Battlefield.h"
#include "tests/battle/online/FakeMatchServer.h"
#include "widget/CUPopupLayer.h"

namespace tarnox {
namespace {

using practice::framed;

// The match message hands this to the client, which has to send it back with its moves.
constexpr int FIGHT_UID = 77;

/// The lobby and the live battle, against a match server that the test speaks for.
class LiveMatch : public Battlefield {
protected:
    // The fake is a member and so is already listening when this body runs. Its port is chosen by
    // the system and has to be in place before a search connects.
    LiveMatch() { ServerAddresses::current().matchPort = fake.port; }

    Player& openLobby() {
        player.signIn();
        Seams::hooks().hubExists = [] { return true; };
        // The rate reads 0% once the record of a player without wins has arrived, so the record is
        // in on return.
        return player.open(TARGET_ARENA).tap(text("Live Match")).waitFor(text("0%"));
    }

    /// The rival's cards cost 1, so that its moves always fit.
    static Record matchMessage(bool first) {
        // With first true the player moves before the rival; with false the rival's move is
        // awaited first.
        return {{"cmd", PVP_CMD_MATCH},
                {"battle_type", 7},
                {"first", first},
                {"fight_uid", FIGHT_UID},
                {"my_card_stack", Deck{king(60), fighter(201, 1, 1, 9), fighter(202, 1, 1, 9), fighter(203, 1, 1, 9),
                                       fighter(204, 1, 1, 9), fighter(205, 1, 1, 9)}},
                {"enemy_card_stack", Deck{king(60, 106), fighter(225, 1, 1, 9), fighter(226, 1, 1, 9),
                                          fighter(227, 1, 1, 9), fighter(228, 1, 1, 9), fighter(229, 1, 1, 9)}},
                {"stage_gain", {{"gain_wins", practice::Gains{practice::Gain::gold(1000)}}}},
                {"other_data",
                 {{"user_icon", "i106"},
                  {"user_nickname", "Rival Rhea"},
                  {"user_level", 31},
                  {"user_server", 1},
                  {"user_servername", "Ember"}}}};
    }

    /// Searches, and answers the search with a match, cut in two.
    Player& startMatch(bool first) {
        openLobby().picture("online/lobby-before").tap(image("Res/btn/btn_search_player.png"));
        player.waitUntil([this] { return !fake.messages("ONLINE").empty(); }, 5, "the search");
        const std::string frame = framed(received(matchMessage(first)).compact());
        // The client gets 40 bytes and some frames to handle them before the rest comes, so it has
        // to keep the broken frame and join it.
        fake.sendRaw(frame.substr(0, 40));
        player.wait(0.1f);
        fake.sendRaw(frame.substr(40));
        // The match is found: nothing may lead out of the lobby before the battle.
        player.waitFor(text("Rival Rhea"), 2).wait(1).picture("online/rival-found");
        player.tapQuickly(image("Res/btn/common_btn_icon_ranking.png"));
        // This waits only until the battle scene exists. A test that needs it on the screen waits
        // for isRunning as well.
        player.waitUntil([] { return BattleOnlineScene::getInstance(); }, 10);
        EXPECT_TRUE(server.requests("battle/pvp_rank").empty());
        return player;
    }

    const BattleOnline& live() { return BattleOnlineScene::getInstance()->getOnlineModel(); }
    int rivalCardsOnField() {
        int count = 0;
        // The side slot counts as well as the lanes; the rival's king does not.
        for (int slot = FIRST_LANE; slot <= SIDE_SLOT; ++slot) count += live().getEnemyFightCard()[slot] ? 1 : 0;
        return count;
    }
    Player& awaitMyMove() { return player.waitFor(RUNNING_CLOCK, 60); }
    // The count is a total since the test began, so the second move is awaited with 2.
    Player& awaitMyFight(std::size_t count) {
        return player.waitUntil([this, count] { return fake.messages("FIGHT").size() >= count; }, 60, "a move");
    }
    // The pairs go in as raw JSON, so a test can send values of the wrong type or range.
    void sendFight(std::string_view pairs) { fake.sendRaw(framed(fightText(pairs))); }
    static std::string fightText(std::string_view pairs) { return R"({"cmd":2,"fight":)" + std::string(pairs) + "}"; }
    static std::string phrases(int count, std::string_view say) {
        std::string flood;
        for (int phrase = 0; phrase < count; ++phrase)
            flood += framed(R"({"cmd":4,"say":")" + std::string(say) + "\"}");
        return flood;
    }

    testkit::FakeMatchServer fake;
    const Look RUNNING_CLOCK = image("Res/battle/battle_clock_enable.png");
};

TEST_F(LiveMatch, TheLobbyShowsTheRecordTheRulesThePrizesAndTheRanking) {
    openLobby().picture("online/lobby");
    EXPECT_TRUE(
        player.sees(textOf("Arena_my_rank", server.send("battle/pvp_record")["data"]["pvp_data"]["rank"].asInt())));

    player.tap(image("Res/btn/common_btn_icon_rule.png")).picture("online/rules");
    EXPECT_TRUE(player.sees(textOf("Battle_OnlineCheckRule")));
    player.tap(image("Res/pop/btn_ok.png"));
    player.tap(image("Res/btn/common_btn_icon_reward.png")).picture("online/prizes");
    EXPECT_TRUE(player.sees(text("1st place:")));
    player.tap(image("Res/pop/btn_ok.png"));

    player.tap(image("Res/btn/common_btn_icon_ranking.png")).picture("online/ranking");
    ASSERT_TRUE(player.sees(a<OnlineRankLayer>()));
    // A used button changes its picture, so the same look finds the next unused one at each tap.
    for (int cheer = 0; cheer < 3; ++cheer) player.tap(image("Res/arena/cheer_h.png"));
    EXPECT_EQ(server.requests("battle/pvp_cheer").size(), 3U);
    EXPECT_FALSE(player.sees(image("Res/arena/cheer_h.png"))) << "no cheers are left";
    EXPECT_EQ(player.count(image("Res/arena/cheer_al.png")), 3);
    player.picture("online/ranking-cheered").tap(image("Res/btn/main_btn_back.png"));
    EXPECT_TRUE(player.sees(a<SearchPlayerScene>()));
}

// The rate is wins times 100 over count: 1 of 4 gives 25%. INT_MAX wins of 1 would need a hundred
// times what an int holds, so the rate stops at 2147483647, and INT_MIN stops at the lower end.
TEST_F(LiveMatch, AWinRateOfRecordsAtTheEndsOfTheIntegersIsTheNearestOne) {
    const struct {
        int wins;
        int count;
        const char* rate;
    } cases[] = {{INT_MAX, 1, "2147483647%"}, {INT_MIN, 1, "-2147483648%"}, {1, 4, "25%"}};
    player.signIn();
    for (const auto& [wins, count, rate] : cases) {
        server.editReply("battle/pvp_record", [wins, count](practice::Record& data) {
            data["pvp_data"]["wins"] = wins;
            data["pvp_data"]["count"] = count;
        });
        // openLobby would wait for 0% in vain here, so the lobby is awaited by its type.
        player.open(TARGET_ARENA).tap(text("Live Match")).waitFor(a<SearchPlayerScene>());
        EXPECT_TRUE(player.sees(text(rate))) << wins;
    }
}

// Cheers are left when count exceeds used. In wrapping 32-bit arithmetic INT_MIN - 2 would become
// 2147483646 and offer cheers, while INT_MAX + 2 would become -2147483647 and offer none, the
// reverse of what is expected.
TEST_F(LiveMatch, CheerCountsAtTheEndsOfTheIntegersOfferCheersOnlyWhileSomeAreLeft) {
    const struct {
        int count;
        int used;
        bool left;
    } cases[] = {{INT_MIN, 2, false}, {INT_MAX, -2, true}};
    openLobby();
    for (const auto& [count, used, left] : cases) {
        server.editReply("battle/pvp_rank", [count, used](practice::Record& data) {
            data["user_data"]["cheer_count"] = count;
            data["user_data"]["cheer_num"] = used;
        });
        player.tap(image("Res/btn/common_btn_icon_ranking.png"));
        ASSERT_TRUE(player.sees(a<OnlineRankLayer>()));
        EXPECT_EQ(player.sees(image("Res/arena/cheer_h.png")), left) << count;
        player.tap(image("Res/btn/main_btn_back.png"));
    }
}

TEST_F(LiveMatch, TooLittlePowerOffersARefillAndNoRivalEndsTheSearch) {
    openLobby();
    // A match costs 6 power, so 5 is one short and 6 just enough.
    playerState().setPower(5);
    player.tap(image("Res/btn/btn_search_player.png"));
    EXPECT_TRUE(player.sees(image("Res/pop/pop_btn_cancel.png"))) << "the refill is offered";
    player.tap(image("Res/pop/pop_btn_cancel.png"));
    EXPECT_EQ(fake.connections, 0);

    playerState().setPower(6);
    player.tap(image("Res/btn/btn_search_player.png")).picture("online/searching");
    player.waitUntil([this] { return !fake.messages("ONLINE").empty(); }, 5, "the search");
    EXPECT_EQ(fake.messages("ONLINE").at(0).getInt("uid"), playerState().getUid());
    fake.send({{"cmd", PVP_CMD_SAY}, {"say", "not for the lobby"}});
    // The search has to last more than 29 seconds from here and give up within the next 2.
    player.wait(29);
    EXPECT_FALSE(player.sees(textOf("NOT_MATCH_PLAYER")));
    player.waitFor(textOf("NOT_MATCH_PLAYER"), 2).tap(textOf("NOT_MATCH_PLAYER"));
    EXPECT_EQ(Online::instance(), nullptr);
    EXPECT_EQ(playerState().getPower(), 6);
    player.tap(image("Res/btn/common_btn_icon_rule.png"));
    EXPECT_TRUE(player.sees(textOf("Battle_OnlineCheckRule"))) << "the lobby is open again";
}

TEST_F(LiveMatch, AHostileRivalGetsNoExtraMoveAndTheEndIsReportedOnce) {
    startMatch(false).picture("online/matched");
    player.waitUntil([] { return BattleOnlineScene::getInstance()->isRunning(); }, 10);
    EXPECT_EQ(playerState().getPower(), server.player().powerMax - 6);

    // Garbage, a phrase and a move in one write; only the legal pair of the move is played.
    fake.sendRaw(framed("not json at all") + framed(R"({"cmd":4,"say":"Hello there!"})") +
                 framed(R"({"cmd":2,"fight":[{"h":-1,"s":1},{"h":"0","s":2},{"h":1.5,"s":3},{"h":9,"s":4},)"
                        R"({"h":0,"s":7},{"h":0,"s":3},{"h":0,"s":4},{"h":1,"s":null}]})"));
    player.waitFor(text("Hello there!"), 20).picture("online/phrase");
    awaitMyMove().picture("online/my-move");
    // The pairs with h 0 name slots 7, 3 and 4 in turn, and the card ends up in slot 4 alone; the
    // other pairs bring nothing onto the field.
    EXPECT_EQ(rivalCardsOnField(), 1);
    EXPECT_TRUE(live().getEnemyFightCard()[4]);

    // While the player moves: a length that cannot be, then two moves that answer nothing the player did; neither
    // counts. Only the answer to the player's move does, and only once.
    fake.sendRaw("000000junk");
    player.wait(0.2f);
    sendFight(R"([{"h":1,"s":1}])");
    sendFight(R"([{"h":2,"s":5}])");
    player.wait(25).picture("online/countdown");
    awaitMyFight(1);
    const Dictionary pass = fake.messages("FIGHT").at(0);
    EXPECT_FALSE(pass.has("fight")) << "the countdown moved with nothing placed";
    EXPECT_EQ(pass.getInt("fight_uid"), FIGHT_UID);
    sendFight(R"([{"h":2,"s":2}])");
    sendFight(R"([{"h":2,"s":2}])");
    awaitMyMove();
    // Lane 4 from the first move and lane 2 from the answer make two; the repeated answer adds
    // nothing.
    EXPECT_EQ(rivalCardsOnField(), 2);
    EXPECT_FALSE(live().getEnemyFightCard()[1]);
    EXPECT_FALSE(live().getEnemyFightCard()[5]);
    EXPECT_TRUE(live().getEnemyFightCard()[2]);
    const int round = live().getCurRound();
    player.wait(3);
    EXPECT_EQ(live().getCurRound(), round) << "no further move of the rival was played";

    fake.send({{"cmd", PVP_CMD_GIVEUP}});
    fake.send({{"cmd", PVP_CMD_GIVEUP}});
    player.waitFor(textOf("Other_Give_Up"), 2);
    player.waitFor(a<BattleReport>(), 5).wait(3).picture("online/won");
    // Asking for 2 makes the fake wait its full second for another report before the 1 is
    // believed.
    ASSERT_EQ(fake.count("WINLOST", 2), 1U);
    EXPECT_EQ(fake.messages("WINLOST")[0].getInt("result"), 1);
    fake.hangUp();
    // A server lost in a running match brings up its popup within 40 seconds, so 50 would bring it
    // out here.
    player.wait(50);
    EXPECT_FALSE(player.sees(textOf("Online_Break"))) << "the match was over when the server went";
    EXPECT_EQ(fake.count("FIGHT", 2, 0.2), 1U);
    closeReport(player);
    EXPECT_TRUE(player.sees(a<SearchPlayerScene>()));
    EXPECT_FALSE(player.sees(a<BattleOnlineScene>()));
    // Opening the lobby made the first request and coming back from the battle makes the second.
    EXPECT_EQ(server.requests("battle/pvp_record").size(), 2U) << "the record is asked for again";
}

TEST_F(LiveMatch, TheRivalMovesOnceForEachMoveOfThePlayersAndNoMoreIsPlayed) {
    startMatch(true);
    player.waitUntil([] { return BattleOnlineScene::getInstance()->isRunning(); }, 10);
    // The player moves first in this match, so a rival's move at this point answers nothing and
    // must be dropped.
    sendFight(R"([{"h":0,"s":1}])");
    awaitMyMove().wait(1).tap(FIGHT);
    awaitMyFight(1);

    // The answer comes while the player's half-turn still plays, twice, and an empty move behind it.
    sendFight(R"([{"h":0,"s":3}])");
    sendFight(R"([{"h":0,"s":3}])");
    sendFight("[]");
    awaitMyMove();
    EXPECT_EQ(rivalCardsOnField(), 1) << "the move made before the player's was no answer to it";
    EXPECT_TRUE(live().getEnemyFightCard()[3]);

    player.wait(2);
    // Sent before the player's second move, so it must not be kept as the answer to it.
    sendFight(R"([{"h":1,"s":2}])");
    player.wait(1).tap(FIGHT);
    awaitMyFight(2);
    player.wait(5);
    EXPECT_FALSE(player.sees(RUNNING_CLOCK)) << "the screen still waits for the answer to the player's second move";
    EXPECT_EQ(rivalCardsOnField(), 1);

    sendFight(R"([{"h":1,"s":4}])");
    awaitMyMove();
    EXPECT_EQ(rivalCardsOnField(), 2);
    EXPECT_TRUE(live().getEnemyFightCard()[4]);
    EXPECT_FALSE(live().getEnemyFightCard()[2]);
    EXPECT_FALSE(live().opponentOffline());
}

TEST_F(LiveMatch, AFloodOfPhrasesHoldsBackNeitherTheMatchNorTheRivalsMove) {
    openLobby().tap(image("Res/btn/btn_search_player.png"));
    player.waitUntil([this] { return !fake.messages("ONLINE").empty(); }, 5, "the search");
    fake.sendRaw(phrases(3000, "Still there?") + framed(received(matchMessage(true)).compact()));
    // The poll inside the wait sends on what the socket could not take at once; without it the
    // match behind the phrases might not go out.
    player.waitUntil([this] { return fake.poll(), player.sees(text("Rival Rhea")); }, 10, "the rival");
    player.waitUntil([] { return BattleOnlineScene::getInstance() && BattleOnlineScene::getInstance()->isRunning(); },
                     10);
    awaitMyMove().tap(FIGHT);
    awaitMyFight(1);

    fake.sendRaw(phrases(3000, "Hurry up!") + framed(fightText(R"([{"h":0,"s":3}])")));
    // Also ends when the computer takes over, so that case fails at the check below and not after
    // a minute's wait.
    player.waitUntil([this] { return fake.poll(), rivalCardsOnField() > 0 || live().opponentOffline(); }, 60,
                     "the rival's move");
    EXPECT_FALSE(fake.hasUnsent());
    EXPECT_FALSE(live().opponentOffline()) << "the computer never plays for the rival";
    EXPECT_EQ(rivalCardsOnField(), 1);
    EXPECT_TRUE(live().getEnemyFightCard()[3]);
    EXPECT_LE(player.count(text("Hurry up!")), 1) << "one panel shows one phrase at a time";
    awaitMyMove().picture("online/flooded");
    EXPECT_FALSE(live().opponentOffline());
}

TEST_F(LiveMatch, AServerLostInMidFrameLeadsBackToAFreshLobby) {
    startMatch(true);
    awaitMyMove();
    // The length announces more than the 12 bytes that follow, so the client is left waiting
    // inside a frame.
    fake.sendRaw(std::string("000050{\"cmd\":2,\"fi"));
    fake.hangUp();
    player.wait(0.2f).tap(FIGHT);
    player.waitFor(textOf("Online_Break"), 40).picture("online/lost");
    // Left alone, the popup stays the only word: neither the silence of the rival nor the countdown plays on.
    const int round = live().getCurRound();
    // Longer than the time after which a silent rival is otherwise played by the computer, which
    // is at most 44 seconds.
    player.wait(45);
    EXPECT_EQ(player.count(textOf("Online_Break")), 1) << "three failed sends and two heartbeats, one popup";
    EXPECT_FALSE(live().opponentOffline()) << "the computer does not take over a broken match";
    EXPECT_EQ(live().getCurRound(), round);
    EXPECT_FALSE(player.sees(a<BattleReport>()));
    EXPECT_EQ(fake.count("WINLOST", 1, 0.2), 0U);
    player.tap(textOf("Online_Break"));
    EXPECT_TRUE(player.sees(a<SearchPlayerScene>()));
    EXPECT_FALSE(player.sees(a<BattleOnlineScene>()));
    // The same depth as after a search that led to no battle, so the battle leaves no scene
    // behind.
    EXPECT_EQ(Director::shared().getSceneCount(), 3);
}

TEST_F(LiveMatch, AServerLostDuringTheSearchEndsItWithOnePopup) {
    openLobby().tap(image("Res/btn/btn_search_player.png"));
    player.waitUntil([this] { return !fake.messages("ONLINE").empty(); }, 5, "the search");
    fake.hangUp();
    player.waitFor(textOf("Online_Break"), 35).wait(5);
    EXPECT_EQ(player.count(textOf("Online_Break")), 1);
    EXPECT_FALSE(player.sees(textOf("NOT_MATCH_PLAYER"))) << "the search ended with the connection";
    player.tap(textOf("Online_Break"));
    EXPECT_TRUE(player.sees(a<SearchPlayerScene>()));
    EXPECT_FALSE(player.sees(textOf("Online_Break")));
    EXPECT_EQ(Director::shared().getSceneCount(), 3);
}

TEST_F(LiveMatch, ASilentRivalIsPlayedByTheComputerAndASurrenderThenGoesUnsaid) {
    startMatch(true);
    awaitMyMove();
    player.drag(card(201), lane(2)).wait(0.5f).tap(FIGHT);
    awaitMyFight(1);
    const std::vector<Value> placed = fake.messages("FIGHT").at(0).getArray("fight");
    ASSERT_EQ(placed.size(), 1U);
    EXPECT_EQ(placed[0].asDictionary().getInt("s"), 2);

    // Between 39 and 44 seconds without an answer the computer has to take over.
    player.wait(39);
    EXPECT_FALSE(live().opponentOffline());
    player.waitFor(textOf("Break_Auto_Fight"), 5).picture("online/computer-plays");
    EXPECT_TRUE(live().opponentOffline());
    awaitMove();
    player.tap(OPTIONS).tap(image("Res/pop/pop_btn_giveup.png")).tap(image("Res/pop/pop_btn_ok.png"));
    player.waitFor(a<BattleReport>(), 10);
    player.waitUntil([this] { return !fake.messages("WINLOST").empty(); }, 5, "the result");
    EXPECT_EQ(fake.connections, 2) << "the result goes over a new connection";
    // 0 is a loss; a win is reported as 1, as when the rival gives up.
    EXPECT_EQ(fake.messages("WINLOST")[0].getInt("result"), 0);
    // With the computer in the rival's place there is nobody to tell of the surrender, so only the
    // result goes out.
    EXPECT_EQ(fake.count("GIVEUP", 1, 0.2), 0U);
}

TEST_F(LiveMatch, TrusteeshipTakenUpAsTheCountdownEndsSendsTheWholeMoveOnce) {
    startMatch(true);
    awaitMyMove();
    const std::time_t moveStart = Clock::now();
    player.drag(card(201), lane(1)).wait(0.5f);
    // Stops about one second short of the limit, so that the automatic cards and the end of the
    // countdown fall together.
    player.waitUntil([&] { return Clock::now() - moveStart >= BATTLE_IDLE_MAX_TIME - 1; }, 40);
    // The cards are still flying when the countdown reaches 0.
    Settings::setBool("TRUSTEESHIP_BATTLE", true);
    player.find<BattleOnlineScene>().optionConfirm(true);
    player.wait(5);
    // A second FIGHT would mean that both the countdown and the trusteeship had sent the move.
    ASSERT_EQ(fake.count("FIGHT", 2), 1U);
    std::set<int> slots;
    for (const Value& placement : fake.messages("FIGHT")[0].getArray("fight")) {
        slots.insert(placement.asDictionary().getInt("s"));
    }
    // The model's own field is the measure: what was sent must match it slot for slot.
    std::set<int> taken;
    for (int slot = FIRST_LANE; slot <= SIDE_SLOT; ++slot) {
        if (live().getMyFightCard()[slot]) taken.insert(slot);
    }
    EXPECT_TRUE(slots.contains(1)) << "the dragged card goes with the automatic ones";
    EXPECT_GT(slots.size(), 1U);
    EXPECT_EQ(slots, taken);
}

TEST_F(LiveMatch, AMoveMissedWhileAwayEndsTheMatchAndNothingMoreIsSent) {
    startMatch(true);
    awaitMyMove();
    // Moves the clock past the limit in one jump, as when the app was away, so the countdown does
    // not run out frame by frame.
    Clock::advance(BATTLE_IDLE_MAX_TIME + 10);
    player.waitFor(textOf("Over_Time_Break"), 2).wait(5).picture("online/missed");
    EXPECT_EQ(fake.count("FIGHT", 1, 0.2), 0U);
    EXPECT_EQ(fake.count("WINLOST", 1, 0.2), 0U);
    EXPECT_EQ(Online::instance(), nullptr);
    player.tap(textOf("Over_Time_Break"));
    EXPECT_TRUE(player.sees(a<SearchPlayerScene>()));
    EXPECT_FALSE(player.sees(a<BattleOnlineScene>()));
}

}  // namespace
}  // namespace tarnox
