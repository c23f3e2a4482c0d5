/*
 * Drives the match service over real sockets and checks its effects through the replies, the
 * request interface and the server's player state. The fixture starts one server with two
 * connected players; pair() must run before a test that sends moves or phrases, and its fight_uid
 * has to be stored in fightUid for inMatch() to address the match. Silence is tested with a short
 * wait, and a pause stands in wherever the service sends no reply to wait for. In the replies, cmd
 * 1 announces a match, 2 a move, 3 a surrender and 4 a phrase.
 */
#include <gmock/gmock.h>

#include <filesystem>

#include "server/PracticeServer.h"
#include "server/features/Mail.h"
#include "server/features/MatchStream.h"
#include "server/features/Matches.h"
#include "tests/battle/online/MatchPeer.h"

namespace practice {
namespace {

using engine::Dictionary;
using testkit::MatchPeer;

TEST(MatchStream, CutsObjectsOutOfAnUnframedStream) {
    // Each case feeds its pieces in order to one stream and compares the objects gathered from all
    // the feeds. Brackets and escaped quotes inside a string must not end an object, stray closing
    // brackets outside one are skipped, and an object may be cut anywhere, even inside a key.
    const struct {
        std::vector<std::string_view> pieces;
        std::vector<std::string> objects;
    } cases[] = {
        {{"1{\"cmd\":\"ONLINE\"}1\n1"}, {"{\"cmd\":\"ONLINE\"}"}},
        {{"{\"a\":", "[1,{\"b\":2}]", "}{}"}, {"{\"a\":[1,{\"b\":2}]}", "{}"}},
        {{"{\"say\":\"} { \\\" ]\"}"}, {"{\"say\":\"} { \\\" ]\"}"}},
        {{"garbage ]]} 11 {\"x\":1}"}, {"{\"x\":1}"}},
        {{"{\"cut", "\":1", "}"}, {"{\"cut\":1}"}},
    };
    for (const auto& [pieces, objects] : cases) {
        MatchStream stream;
        std::vector<std::string> found;
        for (const std::string_view piece : pieces) {
            const auto more = stream.feed(piece);
            // Fatal, because the result is dereferenced on the next line.
            ASSERT_TRUE(more);
            found.insert(found.end(), more->begin(), more->end());
        }
        EXPECT_EQ(found, objects);
    }
    MatchStream endless;
    // The opening {"say":" adds 8 characters to LONGEST letters and nothing closes the object, so
    // the feed must fail instead of buffering on.
    EXPECT_FALSE(endless.feed("{\"say\":\"" + std::string(MatchStream::LONGEST, 'a')));
}

// Side 0 is `first` with uids[0], and side 1 is `second` with uids[1]. The server is declared
// before the peers because they need its port while being constructed; it also outlives them, as
// members are destroyed in reverse order.
class MatchService : public testing::Test {
protected:
    MatchService() {
        server.setTime(START);
        for (const char* device : {"first-device", "second-device"}) {
            uids.push_back(server.player(device).uid);
        }
    }

    static std::string online(int uid) { return R"({"cmd":"ONLINE","uid":)" + std::to_string(uid) + R"(,"level":20})"; }

    /// Both players search; the first of the two replies is the first connection's.
    std::pair<Dictionary, Dictionary> pair() {
        // The search is cut after {"cmd":"O and has a stray 1 on either side, so every test that
        // pairs also covers reassembly and skipping.
        first.send("1");
        first.send(online(uids[0]).substr(0, 9));
        first.send(online(uids[0]).substr(9) + "1");
        // Gives the service time to take up the first search before the second one arrives on
        // another connection.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        second.send(online(uids[1]));
        const auto one = first.receive();
        const auto other = second.receive();
        // A fatal assertion can't be used in a function that returns a value, so a missing reply
        // is recorded here and replaced by an empty dictionary below.
        EXPECT_TRUE(one && other);
        mover = one && one->getBool("first") ? 0 : 1;
        return {one.value_or(Dictionary()), other.value_or(Dictionary())};
    }

    MatchPeer& peer(int side) { return side == 0 ? first : second; }

    // `more` is spliced in before the closing brace and so must start with a comma. With uid 5 and
    // fightUid 77, inMatch(0, "SAY", R"(,"say":"Hi")") gives
    // {"cmd":"SAY","uid":5,"fight_uid":77,"say":"Hi"} and a newline.
    std::string inMatch(int side, std::string_view cmd, std::string_view more = "") const {
        return R"({"cmd":")" + std::string(cmd) + R"(","uid":)" + std::to_string(uids[side]) + R"(,"fight_uid":)" +
               std::to_string(fightUid) + std::string(more) + "}\n";
    }

    // Asks through the request interface as that side's device, so it shows what the player would
    // be told and not the raw state.
    Value record(int side) {
        const char* device = side == 0 ? "first-device" : "second-device";
        return server.send("battle/pvp_record", {{"code", device}})["data"]["pvp_data"];
    }

    static constexpr Time START = 1741780800;
    PracticeServer server{{.veteran = true}};
    std::vector<int> uids;
    MatchPeer first{server.servicePort("match")};
    MatchPeer second{server.servicePort("match")};
    // Stays 0 until a test copies it from the reply of pair().
    int fightUid = 0;
    /// The side that moves first in the match found.
    int mover = 0;
};

TEST_F(MatchService, PairsTwoPlayersWithMirroredDecks) {
    const int powerBefore = server.player("first-device").power;
    const auto [one, other] = pair();
    EXPECT_EQ(one.getInt("cmd"), 1);
    EXPECT_EQ(other.getInt("cmd"), 1);
    EXPECT_EQ(one.getInt("battle_type"), 7);
    EXPECT_NE(one.getBool("first"), other.getBool("first"));
    EXPECT_EQ(one.getInt("fight_uid"), other.getInt("fight_uid"));
    EXPECT_EQ(one.getRecords("my_card_stack"), other.getRecords("enemy_card_stack"));
    EXPECT_EQ(one.getRecords("enemy_card_stack"), other.getRecords("my_card_stack"));
    // Without this, an empty stack would satisfy both the mirror checks and the loop below.
    EXPECT_FALSE(one.getRecords("my_card_stack").empty());
    for (const Dictionary& card : one.getRecords("my_card_stack")) EXPECT_EQ(card.getInt("wave"), 1);
    EXPECT_EQ(one.getDictionary("other_data").getString("user_nickname"), server.player("second-device").nickname);
    // The rival's card names the server as the rival's own profile does.
    const Value profile = server.send("user/player", {{"code", "second-device"}})["data"];
    EXPECT_EQ(one.getDictionary("other_data").getString("user_servername"), profile["server_name"].asString());
    // The pairing itself costs 6 power; no move or result has been sent yet.
    EXPECT_EQ(server.player("first-device").power, powerBefore - 6);
}

TEST_F(MatchService, RelaysMovesPhrasesAndSurrendersOfTheMatchOnly) {
    fightUid = pair().first.getInt("fight_uid");
    const int other = 1 - mover;
    peer(mover).send(inMatch(mover, "FIGHT", R"(,"fight":[{"h":0,"s":3}])"));
    EXPECT_EQ(peer(other).receive()->getArray("fight").size(), 1u);
    // A pass is sent without any fight key, yet the rival must receive the key with an empty
    // array.
    peer(other).send(inMatch(other, "FIGHT"));
    const auto pass = peer(mover).receive();
    EXPECT_EQ(pass->getInt("cmd"), 2);
    EXPECT_EQ(pass->typeOf("fight"), engine::Value::Type::Array) << "a pass arrives as an empty move";
    EXPECT_EQ(pass->getArrayCount("fight"), 0);

    // Another player's id, another match, and garbage between messages are passed over.
    first.send(R"({"cmd":"SAY","uid":)" + std::to_string(uids[1]) + R"(,"fight_uid":)" + std::to_string(fightUid) +
               R"(,"say":"not mine"})");
    first.send("]]garbage" + inMatch(0, "SAY", R"(,"say":"Nice move!")"));
    first.send(R"({"cmd":"GIVEUP","uid":)" + std::to_string(uids[0]) + R"(,"fight_uid":999})");
    const auto said = second.receive();
    EXPECT_EQ(said->getInt("cmd"), 4);
    EXPECT_EQ(said->getString("say"), "Nice move!");
    // Shows that the surrender naming match 999 was not relayed; the real surrender below then
    // proves that the match was still running.
    EXPECT_FALSE(second.receive(0.3));

    second.send(inMatch(1, "GIVEUP"));
    EXPECT_EQ(first.receive()->getInt("cmd"), 3);
}

// A result counts once, and only from the connection that played the match, for the player who
// joined on it. The false reports contradict the true ones, so accepting any of them would change
// the counts, the wins or the gold.
TEST_F(MatchService, TakesOneResultFromEachConnectionThatPlayedAMatchForItsOwnPlayer) {
    const auto result = [](int uid, int won) {
        return R"({"cmd":"WINLOST","result":)" + std::to_string(won) + R"(,"uid":)" + std::to_string(uid) + "}\n";
    };
    MatchPeer stranger(server.servicePort("match"));
    stranger.send(result(uids[0], 1) + result(uids[1], 1));
    pair();
    // Taken after the pairing, so that the difference at the end comes from the results alone.
    const int goldBefore = server.player("first-device").gold;
    // Neither a connection that never joined, nor one that tries to join as a player who is playing, nor the rival.
    stranger.send(result(uids[0], 0) + result(uids[1], 1));
    MatchPeer impostor(server.servicePort("match"));
    impostor.send(online(uids[0]) + result(uids[0], 0));
    second.send(result(uids[0], 0));
    // Win, loss and win in one write: only the first may count, which leaves count 1 and wins 1.
    first.send(result(uids[0], 1) + result(uids[0], 0) + result(uids[0], 1));
    second.send(result(uids[1], 0));
    MatchPeer third(server.servicePort("match"));
    third.send(online(server.player("third-device").uid));
    // Had the impostor's search been accepted, this newcomer would have been paired with it. The
    // wait also gives the service time to read the results sent above.
    EXPECT_FALSE(third.receive(0.3)) << "the impostor found no match as the first player";
    EXPECT_EQ(record(0)["count"].asInt(), 1);
    EXPECT_EQ(record(0)["wins"].asInt(), 1);
    EXPECT_EQ(record(1)["count"].asInt(), 1);
    EXPECT_EQ(record(1)["wins"].asInt(), 0);
    // One win pays 1000 gold; a second accepted win would show as 2000.
    EXPECT_EQ(server.player("first-device").gold, goldBefore + 1000);

    // A new connection is a new search: the match that it did not play is not its to report.
    third.hangUp();
    first.hangUp();
    second.hangUp();
    MatchPeer again(server.servicePort("match"));
    again.send(online(uids[0]) + result(uids[0], 1));
    // A refused result brings no reply, so the service gets time to read it before the count is
    // checked.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(record(0)["count"].asInt(), 1);
}

// The limit must drop surplus phrases without dropping or holding up the move queued behind them
// on the same connection.
TEST_F(MatchService, RelaysOnlyAFewPhrasesASecondAndTheMoveBehindAFlood) {
    fightUid = pair().first.getInt("fight_uid");
    std::string flood;
    for (int phrase = 0; phrase < 3000; ++phrase) flood += inMatch(mover, "SAY", R"(,"say":"Hurry up!")");
    // Phrases and move go out in one write, so the move can be reached only by reading through all
    // 3000 phrases.
    peer(mover).send(flood + inMatch(mover, "FIGHT", R"(,"fight":[{"h":0,"s":3}])"));
    int phrases = 0;
    std::optional<Dictionary> message;
    while ((message = peer(1 - mover).receive()) && message->getInt("cmd") == 4) ++phrases;
    // The loop also ends when nothing comes in time, and then there is no message to look at.
    ASSERT_TRUE(message);
    EXPECT_EQ(message->getInt("cmd"), 2);
    EXPECT_LE(phrases, 10) << "a burst, and one more for each 0.4 s that the flood took to read";
    EXPECT_GE(phrases, 1);

    // One second is more than two of the 0.4 s intervals, so the sender has earned a new phrase
    // even if the flood used up everything.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    peer(mover).send(inMatch(mover, "SAY", R"(,"say":"Nice move!")"));
    EXPECT_EQ(peer(1 - mover).receive()->getString("say"), "Nice move!") << "a phrase in its own time goes through";
}

// The rows are played in order within one match, and each depends on whose turn the rows before it
// left. A refused move must not pass the turn: after the mover's first move the turn is the other
// side's, the repeated move is dropped, and the other side's move still goes through. A pass uses
// up a turn like any other move.
TEST_F(MatchService, RelaysAMoveOnlyWhenItIsThatPlayersTurn) {
    fightUid = pair().first.getInt("fight_uid");
    const int other = 1 - mover;
    const struct {
        int side;
        const char* fight;
        bool relayed;
    } moves[] = {
        {other, R"(,"fight":[{"h":0,"s":1}])", false},  // before the side that moves first
        {mover, R"(,"fight":[{"h":0,"s":2}])", true},
        {mover, R"(,"fight":[{"h":0,"s":2}])", false},  // the same move twice
        {other, R"(,"fight":[{"h":1,"s":3}])", true},
        {other, "", false},  // an extra empty move
        {mover, "", true},
        {other, R"(,"fight":[{"h":2,"s":4}])", true},
    };
    for (const auto& [side, fight, relayed] : moves) {
        peer(side).send(inMatch(side, "FIGHT", fight));
        // An expected move may take up to 5 s, while 0.3 s of silence is taken as a refusal.
        const auto heard = peer(1 - side).receive(relayed ? 5 : 0.3);
        // Fatal, since after one wrong answer the turns of the remaining rows no longer hold.
        ASSERT_EQ(heard.has_value(), relayed) << side << fight;
        if (heard) {
            EXPECT_EQ(heard->getArrayCount("fight"), std::string_view(fight).empty() ? 0 : 1);
        }
        EXPECT_FALSE(peer(side).receive(0.05)) << "nothing goes back to the mover";
    }
}

TEST_F(MatchService, AMessageThatCannotBeReadIsDroppedAndEveryoneGoesOnPlaying) {
    fightUid = pair().first.getInt("fight_uid");
    // Well under the longest message, and nested deeper than any reader takes.
    const std::string deep = std::string(1001, '[') + std::string(1001, ']');
    first.send(inMatch(0, "SAY", R"(,"say":)" + deep));
    first.send(inMatch(0, "SAY", R"(,"say":"Still here")"));
    EXPECT_EQ(second.receive()->getString("say"), "Still here");
    // Both messages travel in one write, so dropping the first must not take the second with it.
    second.send(inMatch(1, "SAY", R"(,"say":)" + deep) + inMatch(1, "SAY", R"(,"say":"Me too")"));
    EXPECT_EQ(first.receive()->getString("say"), "Me too");

    MatchPeer third(server.servicePort("match"));
    MatchPeer fourth(server.servicePort("match"));
    // The unreadable search is followed by a proper one on the same connection, which has to
    // remain usable.
    third.send(R"({"cmd":"ONLINE","uid":)" + deep + "}");
    third.send(online(server.player("third-device").uid));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    fourth.send(online(server.player("fourth-device").uid));
    EXPECT_EQ(third.receive()->getInt("cmd"), 1) << "the service still pairs players";
}

// The prize promised during the week must be paid exactly once after it ends, by diamonds and a
// mail, to those who played. The first player's weekly numbers are raised by hand to reach 1st
// place without playing 100 matches.
TEST_F(MatchService, PaysTheWeeksPrizesOnceWhenTheWeekHasEnded) {
    pair();
    first.send(R"({"cmd":"WINLOST","result":1,"uid":)" + std::to_string(uids[0]) + "}\n");
    second.send(R"({"cmd":"WINLOST","result":0,"uid":)" + std::to_string(uids[1]) + "}\n");
    // Results bring no reply; the assertion on weekCount below confirms that the first one was
    // counted.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // A reference into the live server state, so the assignment below changes what the server
    // ranks by.
    Matches& best = server.player("first-device").state<Matches>();
    ASSERT_EQ(best.weekCount, 1);
    best.weekWins = best.weekCount = 100;
    const Value shown = server.send("battle/pvp_reward_view", {{"code", "first-device"}})["data"]["user_reward"];
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(record(0)["rank"].asInt(), 1);
    const int diamondsBefore = server.player("first-device").diamonds;
    // Creates the player before the week ends, so that it has been present for the week without
    // playing a match.
    server.player("third-device");

    server.advanceTime(WEEK);
    const auto prizeMails = [this](const char* device) {
        return std::ranges::count(server.player(device).state<Mailbox>().mails, std::string("Live match prizes"),
                                  &Mail::title);
    };
    // The second visit would reveal a repeated payment, as 400 diamonds instead of 200 or as a
    // second mail.
    for (int visit = 0; visit < 2; ++visit) {
        EXPECT_EQ(record(0)["count"].asInt(), 1) << "the record goes on; the week's counts start again";
        EXPECT_EQ(server.player("first-device").diamonds, diamondsBefore + 200) << "what was shown for 1st place";
        EXPECT_EQ(prizeMails("first-device"), 1);
    }
    const std::vector<Mail>& mails = server.player("first-device").state<Mailbox>().mails;
    EXPECT_THAT(mails.back().content, testing::HasSubstr("1st place"));
    EXPECT_THAT(mails.back().content, testing::HasSubstr("200 Diamonds"));
    EXPECT_EQ(server.send("battle/pvp_reward_view", {{"code", "second-device"}})["code"], 200);
    EXPECT_EQ(prizeMails("second-device"), 1) << "every place that played earns";
    EXPECT_EQ(server.send("battle/pvp_record", {{"code", "third-device"}})["code"], 200);
    EXPECT_EQ(prizeMails("third-device"), 0) << "a week without a match earns nothing";
}

// The 5000 letters belong to a string that is never closed, so no object can be cut out and the
// service has to hang up.
TEST_F(MatchService, DropsAConnectionThatSendsAnEndlessObject) {
    first.send("{\"cmd\":\"SAY\",\"say\":\"" + std::string(5000, 'a'));
    EXPECT_TRUE(first.isClosedByServer());
    MatchPeer third(server.servicePort("match"));
    // The dropped connection must not keep this player from searching on a new one.
    third.send(online(uids[0]));
    second.send(online(uids[1]));
    EXPECT_EQ(third.receive()->getInt("cmd"), 1) << "the service goes on";
}

// A pairing whose save fails must be undone for the waiting player: the newcomer is disconnected,
// while the first search stays open and is matched once saving works again.
TEST(MatchServiceSaves, APairingThatCannotBeSavedLetsTheNewcomerGoAndTheSearchGoesOn) {
    // The process id keeps test runs at the same time from sharing a folder.
    const std::string folder = testing::TempDir() + "tarnox-match-" + std::to_string(getpid());
    const std::string stateFile = folder + "/state.json";
    {
        PracticeServer server({.stateFile = stateFile, .veteran = true});
        const auto online = [&](const char* device) {
            return R"({"cmd":"ONLINE","uid":)" + std::to_string(server.player(device).uid) + R"(,"level":20})";
        };
        // Called only for its side effect: the players are created while the state file can still
        // be written. The returned text is dropped.
        for (const char* device : {"first-device", "second-device", "third-device"}) online(device);
        MatchPeer first(server.servicePort("match"));
        MatchPeer second(server.servicePort("match"));
        first.send(online("first-device"));
        // The first player must already be searching when the save is made to fail, or the second
        // would not be the newcomer.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        // A folder where the state file was: no save can replace it.
        std::filesystem::remove(stateFile);
        std::filesystem::create_directory(stateFile);
        second.send(online("second-device"));
        EXPECT_TRUE(second.isClosedByServer());
        EXPECT_FALSE(first.isClosedByServer(0.3));

        // Clears the blocking folder so that the next pairing can be saved.
        std::filesystem::remove(stateFile);
        MatchPeer third(server.servicePort("match"));
        third.send(online("third-device"));
        EXPECT_EQ(first.receive()->getInt("cmd"), 1) << "the first player's search went on";
        EXPECT_EQ(third.receive()->getInt("cmd"), 1);
    }
    std::filesystem::remove_all(folder);
}

// A player may cheer for three others, once each. The loop sends six requests, of which the three
// repeats are refused with 500, so cheer_num must end at 3 and not 6.
TEST_F(MatchService, LobbyShowsTheRecordTheRankingAndThePrizes) {
    EXPECT_EQ(record(0)["count"].asInt(), 0);
    EXPECT_EQ(record(0)["is_pvp_open"].asInt(), 0);
    const Value ranking = server.send("battle/pvp_rank", {{"code", "first-device"}})["data"];
    // Fatal, because the loop below reads three rows.
    ASSERT_GE(ranking["pvp_rank_data"].size(), 3u);
    EXPECT_EQ(ranking["user_data"]["cheer_count"].asInt(), 3);
    EXPECT_EQ(ranking["user_data"]["cheer_num"].asInt(), 0);
    for (int row = 0; row < 3; ++row) {
        const int uid = ranking["pvp_rank_data"][row]["uid"].asInt();
        EXPECT_EQ(server.send("battle/pvp_cheer", {{"code", "first-device"}, {"cheer_uid", uid}})["code"], 200);
        EXPECT_EQ(server.send("battle/pvp_cheer", {{"code", "first-device"}, {"cheer_uid", uid}})["code"], 500);
    }
    const Value cheered = server.send("battle/pvp_rank", {{"code", "first-device"}})["data"];
    EXPECT_EQ(cheered["user_data"]["cheer_num"].asInt(), 3);
    EXPECT_EQ(cheered["pvp_rank_data"][0]["is_cheer"].asInt(), 1);
    const Value rewards = server.send("battle/pvp_reward_view", {{"code", "first-device"}})["data"];
    EXPECT_GE(rewards["pvp_rank_reward"].size(), 3u);
    EXPECT_GE(rewards["user_reward"].size(), 1u);
}

}  // namespace
}  // namespace practice
