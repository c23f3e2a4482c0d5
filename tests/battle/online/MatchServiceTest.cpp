#include <gmock/gmock.h>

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
            ASSERT_TRUE(more);
            found.insert(found.end(), more->begin(), more->end());
        }
        EXPECT_EQ(found, objects);
    }
    MatchStream endless;
    EXPECT_FALSE(endless.feed("{\"say\":\"" + std::string(MatchStream::LONGEST, 'a')));
}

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
        first.send("1");
        first.send(online(uids[0]).substr(0, 9));
        first.send(online(uids[0]).substr(9) + "1");
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        second.send(online(uids[1]));
        const auto one = first.receive();
        const auto other = second.receive();
        EXPECT_TRUE(one && other);
        return {one.value_or(Dictionary()), other.value_or(Dictionary())};
    }

    std::string inMatch(int side, std::string_view cmd, std::string_view more = "") const {
        return R"({"cmd":")" + std::string(cmd) + R"(","uid":)" + std::to_string(uids[side]) + R"(,"fight_uid":)" +
               std::to_string(fightUid) + std::string(more) + "}\n";
    }

    Value record(int side) {
        const char* device = side == 0 ? "first-device" : "second-device";
        return server.send("battle/pvp_record", {{"code", device}})["data"]["pvp_data"];
    }

    static constexpr Time START = 1741780800;
    PracticeServer server{{.veteran = true}};
    std::vector<int> uids;
    MatchPeer first{server.servicePort("match")};
    MatchPeer second{server.servicePort("match")};
    int fightUid = 0;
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
    EXPECT_FALSE(one.getRecords("my_card_stack").empty());
    for (const Dictionary& card : one.getRecords("my_card_stack")) EXPECT_EQ(card.getInt("wave"), 1);
    EXPECT_EQ(one.getDictionary("other_data").getString("user_nickname"), server.player("second-device").nickname);
    // The rival's card names the server as the rival's own profile does.
    const Value profile = server.send("user/player", {{"code", "second-device"}})["data"];
    EXPECT_EQ(one.getDictionary("other_data").getString("user_servername"), profile["server_name"].asString());
    EXPECT_EQ(server.player("first-device").power, powerBefore - 6);
}

TEST_F(MatchService, RelaysMovesPhrasesAndSurrendersOfTheMatchOnly) {
    fightUid = pair().first.getInt("fight_uid");
    first.send(inMatch(0, "FIGHT", R"(,"fight":[{"h":0,"s":3}])"));
    EXPECT_EQ(second.receive()->getArray("fight").size(), 1u);
    first.send(inMatch(0, "FIGHT"));
    const auto pass = second.receive();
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
    EXPECT_FALSE(second.receive(0.3));

    second.send(inMatch(1, "GIVEUP"));
    EXPECT_EQ(first.receive()->getInt("cmd"), 3);
}

TEST_F(MatchService, TakesOneResultForEachMatchFromAnyConnection) {
    pair();
    const int goldBefore = server.player("first-device").gold;
    first.hangUp();
    MatchPeer fresh(server.servicePort("match"));
    const std::string won = R"({"cmd":"WINLOST","result":1,"uid":)" + std::to_string(uids[0]) + "}\n";
    fresh.send(won + won);
    second.send(R"({"cmd":"WINLOST","result":0,"uid":)" + std::to_string(uids[1]) + "}\n");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(record(0)["count"].asInt(), 1);
    EXPECT_EQ(record(0)["wins"].asInt(), 1);
    EXPECT_EQ(record(1)["count"].asInt(), 1);
    EXPECT_EQ(record(1)["wins"].asInt(), 0);
    EXPECT_EQ(server.player("first-device").gold, goldBefore + 1000);
}

TEST_F(MatchService, PaysTheWeeksPrizesOnceWhenTheWeekHasEnded) {
    pair();
    first.send(R"({"cmd":"WINLOST","result":1,"uid":)" + std::to_string(uids[0]) + "}\n");
    second.send(R"({"cmd":"WINLOST","result":0,"uid":)" + std::to_string(uids[1]) + "}\n");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    Matches& best = server.player("first-device").state<Matches>();
    ASSERT_EQ(best.weekCount, 1);
    best.weekWins = best.weekCount = 100;
    const Value shown = server.send("battle/pvp_reward_view", {{"code", "first-device"}})["data"]["user_reward"];
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(record(0)["rank"].asInt(), 1);
    const int diamondsBefore = server.player("first-device").diamonds;
    server.player("third-device");

    server.advanceTime(WEEK);
    const auto prizeMails = [this](const char* device) {
        return std::ranges::count(server.player(device).state<Mailbox>().mails, std::string("Live match prizes"),
                                  &Mail::title);
    };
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

TEST_F(MatchService, DropsAConnectionThatSendsAnEndlessObject) {
    first.send("{\"cmd\":\"SAY\",\"say\":\"" + std::string(5000, 'a'));
    EXPECT_TRUE(first.isClosedByServer());
    MatchPeer third(server.servicePort("match"));
    third.send(online(uids[0]));
    second.send(online(uids[1]));
    EXPECT_EQ(third.receive()->getInt("cmd"), 1) << "the service goes on";
}

TEST_F(MatchService, LobbyShowsTheRecordTheRankingAndThePrizes) {
    EXPECT_EQ(record(0)["count"].asInt(), 0);
    EXPECT_EQ(record(0)["is_pvp_open"].asInt(), 0);
    const Value ranking = server.send("battle/pvp_rank", {{"code", "first-device"}})["data"];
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
