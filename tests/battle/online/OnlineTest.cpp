/*
 * Checks the game's side of the match protocol: the exact text of each outgoing message, and how
 * the connection behaves with and without a server. The connection is a single shared object
 * reached through Online::create() and Online::destroy(), and it takes its address from the global
 * ServerAddresses, which the fixture points at a fake server on loopback.
 */
#include <gtest/gtest.h>

#include "Helper/ServerAddresses.h"
#include "battle/online/Online.h"
#include "tests/battle/online/FakeMatchServer.h"

namespace tarnox {
namespace {

using practice::framed;

TEST(PvpMessage, IsWrittenAsTheMatchServerReadsIt) {
    // Whole strings are compared, so key order and line ends count too: each message but the
    // search ends in a newline. An empty move leaves out the fight key, and quotes inside a phrase
    // are escaped.
    const std::pair<std::string, std::string> writtenAndExpected[] = {
        {PvpMessage::online(1234, 20), R"({"cmd":"ONLINE","uid":1234,"level":20})"},
        {PvpMessage::giveUp(1234, 77), "{\"cmd\":\"GIVEUP\",\"fight_uid\":77,\"uid\":1234}\n"},
        {PvpMessage::fight(1234, 77, {{0, 3}, {2, 5}}),
         "{\"cmd\":\"FIGHT\",\"fight\":[{\"h\":0,\"s\":3},{\"h\":2,\"s\":5}],\"fight_uid\":77,\"uid\":1234}\n"},
        {PvpMessage::fight(1234, 77, {}), "{\"cmd\":\"FIGHT\",\"fight_uid\":77,\"uid\":1234}\n"},
        {PvpMessage::say(1234, 77, "Nice \"move\"!"),
         "{\"cmd\":\"SAY\",\"fight_uid\":77,\"say\":\"Nice \\\"move\\\"!\",\"uid\":1234}\n"},
        {PvpMessage::winLost(1234, true), "{\"cmd\":\"WINLOST\",\"result\":1,\"uid\":1234}\n"},
    };
    for (const auto& [written, expected] : writtenAndExpected) EXPECT_EQ(written, expected);
}

class MatchConnection : public testing::Test {
protected:
    MatchConnection() { ServerAddresses::current() = {.matchHost = "127.0.0.1", .matchPort = fake.port}; }
    // The connection is shared by the whole process, so it is destroyed here to keep it out of the
    // next test. This runs before the member `fake` goes away.
    ~MatchConnection() override { Online::destroy(); }

    testkit::FakeMatchServer fake;
};

TEST_F(MatchConnection, WithoutAServerThereIsAConnectionThatIsNotConnected) {
    // The temporary server is gone at the end of this statement, which leaves a port number with
    // nothing behind it.
    ServerAddresses::current().matchPort = testkit::FakeMatchServer().port;
    Online* online = Online::create();
    EXPECT_FALSE(online->isConnect());
    EXPECT_FALSE(online->hasHeartbeat());
    EXPECT_FALSE(online->receiveData());
    EXPECT_FALSE(online->sendOnce("1"));
    Online::destroy();
    EXPECT_EQ(Online::instance(), nullptr);
}

TEST_F(MatchConnection, HandsOutMessagesOneAtATimeAndInOrder) {
    Online* online = Online::create();
    ASSERT_TRUE(online->isConnect());
    EXPECT_TRUE(online->hasHeartbeat());
    EXPECT_EQ(Online::create(), online) << "one connection";
    fake.poll();
    // Three frames in one write: a normal message, one without cmd, and one whose JSON is cut
    // short.
    fake.sendRaw(framed(R"({"cmd":4,"say":"first"})") + framed(R"({"say":"no cmd"})") + framed("[1,2"));
    EXPECT_EQ(online->receiveData()->getString("say"), "first");
    const std::optional<Dictionary> withoutCmd = online->receiveData();
    ASSERT_TRUE(withoutCmd);
    EXPECT_EQ(withoutCmd->getInt("cmd"), 0);
    // An unreadable frame yields an empty dictionary, which differs from the missing value that
    // means nothing is waiting. It uses up its own turn in the order.
    const std::optional<Dictionary> garbage = online->receiveData();
    ASSERT_TRUE(garbage);
    EXPECT_TRUE(garbage->empty());
    EXPECT_FALSE(online->receiveData());

    EXPECT_TRUE(online->sendData(PvpMessage::giveUp(1, 2)));
    EXPECT_EQ(online->getSendFailCount(), 0);
    EXPECT_EQ(fake.messages("GIVEUP").size(), 1U);
}

}  // namespace
}  // namespace tarnox
