/*
 * Tests the practice server from the bytes on the wire down to the state file it saves. A small
 * probe feature, registered with the server's own commands, writes to both a player's state and
 * the world's, so that lost, repeated or half-done changes can be counted. Most tests talk to the
 * fixture's server through a raw socket; those about saving start further servers on one state
 * file and send commands to them directly, often damaging the file between two runs. The last test
 * starts the real program as a separate process, to time it and to send it a signal.
 */
#include <arpa/inet.h>
#include <fcntl.h>
#include <gmock/gmock.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <future>
#include <limits>
#include <regex>
#include <set>
#include <thread>

#include "server/Feature.h"
#include "server/Files.h"
#include "server/Game.h"
#include "server/PracticeServer.h"
#include "server/Switchboard.h"

namespace practice {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

// State kept for each player, saved under this key in the player's own "features"; the page number
// leads to the lines written on it.
struct Diary {
    static constexpr const char* KEY = "probe_diary";
    void fields(Archive& archive) { archive("lines", lines); }
    std::map<int, std::vector<std::string>> lines;
};

// State kept once for the whole world, saved under the state's top-level "features".
struct Census {
    static constexpr const char* KEY = "probe_census";
    // The count starts at the number of computer players, so the first diary write in a new world
    // answers with that number plus one.
    void seed(World& world) { heads = static_cast<int>(world.computers().size()); }
    void fields(Archive& archive) { archive("heads", heads); }
    int heads = 0;
};

// Changes the player's state and the world's in one command, so a test can see whether both were
// kept or both undone. Requests that give no page share one, whose length then counts the writes
// carried out.
Record writeDiary(Call& call) {
    std::vector<std::string>& page = call.player.state<Diary>().lines[call.number("page")];
    page.push_back(call.text("line"));
    return {{"page", page}, {"heads", ++call.world.state<Census>().heads}};
}

// Cuts the seven characters of "/probe/" off the path, so "/probe/a b.txt" asks the folder for "a
// b.txt". The text must stay the same as the prefix registered below.
Page serveFile(const Request& request, const Options& options) {
    return Page::file(options.updateFolder, request.path().substr(std::string("/probe/").size()));
}

// Built during static initialisation, so the commands are registered before the first test starts
// a server.
const Feature PROBE = Feature()
                          .command("probe/write", writeDiary)
                          .command("probe/careless",
                                   [](Call& call) {
                                       // Converting an array such as [] to an int throws, and
                                       // nothing here catches it; the server has to.
                                       return Record{{"n", call["n"].asInt()}};
                                   })
                          .command("probe/halfway",
                                   [](Call& call) {
                                       // By the time of the refusal the diary, the census and the
                                       // list of players have all changed, so all three must be
                                       // undone.
                                       writeDiary(call);
                                       call.world.addPlayer();
                                       require(false, "Not now.");
                                       // Never reached, as the line above throws; it gives the
                                       // lambda its return type.
                                       return Record();
                                   })
                          .command("probe/gift",
                                   [](Call& call) {
                                       // Granting a card makes the player draw a new card id,
                                       // which the test of the highest ids relies on.
                                       call.player.grant(Gain::card(239));
                                       return Record();
                                   })
                          .page("/probe/", serveFile);

/// A bare client, so that the tests see exactly what is on the wire.
class Connection {
public:
    /// A reply that has not ended after `seconds` is taken as it stands.
    explicit Connection(int port, int seconds = 0) {
        // A timeout of zero means no limit to the socket, so by default a read waits until the
        // server answers or closes. The limit holds for each read, not for the reply as a whole.
        const timeval patience{.tv_sec = seconds, .tv_usec = 0};
        setsockopt(socket_, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
        const sockaddr_in address{AF_INET, htons(static_cast<uint16_t>(port)), {htonl(INADDR_LOOPBACK)}};
        isOpen = connect(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    }
    ~Connection() { close(socket_); }

    // Reads until the server closes the connection or a read times out, so one connection serves
    // for one exchange.
    std::string exchange(const std::string& request) const {
        // MSG_NOSIGNAL turns a write to a closed connection into an error; without it SIGPIPE
        // would end the whole test program.
        send(socket_, request.data(), request.size(), MSG_NOSIGNAL);
        std::string reply;
        char block[4096];
        for (ssize_t size; (size = read(socket_, block, sizeof block)) > 0;) reply.append(block, size);
        return reply;
    }

    bool isOpen = false;

private:
    // The initialiser runs before the constructor's body, which needs the socket for its options
    // and for connecting.
    int socket_ = socket(AF_INET, SOCK_STREAM, 0);
};

// A reply without the blank line that ends the headers, such as a dropped one, counts as having an
// empty body.
std::string bodyOf(const std::string& reply) {
    const size_t end = reply.find("\r\n\r\n");
    return end == std::string::npos ? "" : reply.substr(end + 4);
}

class PracticeServerTest : public testing::Test {
protected:
    // This body runs before the members are destroyed but after the servers local to a test are
    // gone, so none of those still writes to the folder.
    ~PracticeServerTest() override { std::filesystem::remove_all(folder); }

    std::string get(const std::string& target) {
        return Connection(server.port()).exchange("GET " + target + " HTTP/1.1\r\n\r\n");
    }

    std::string post(const std::string& body, const std::string& path = "/") {
        return Connection(server.port())
            .exchange("POST " + path + " HTTP/1.1\r\nContent-Type: application/x-www-form-urlencoded\r\n" +
                      "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body);
    }

    std::string postCommand(const std::string& controller, const std::string& action, Record params = {}) {
        // The JSON follows "encrypt=" as it is, without percent-encoding.
        return post("encrypt=" + Record{{"c", controller}, {"a", action}, {"p", params}}.toStyledString());
    }

    Record ask(const std::string& controller, const std::string& action, Record params = {}) {
        // A reply that is not JSON becomes a null value, so a test fails at its expectation and
        // not in the parser.
        return parseJson(bodyOf(postCommand(controller, action, std::move(params)))).value_or(Value());
    }

    Value logIn(const std::string& device) { return ask("user", "login", {{"code", device}})["data"]["user_info"]; }

    // The process id keeps test programs that run side by side out of each other's folder. The
    // path of the state file is built from this member, which must therefore be declared first.
    const std::string folder = testing::TempDir() + "tarnox-server-" + std::to_string(getpid());
    const std::string stateFile = folder + "/state.json";
    PracticeServer server;
};

TEST_F(PracticeServerTest, ALongBodyArrivesWithoutFormDecoding) {
    // Form decoding would end the field at &, turn + into a space and %41 into A, so each of them
    // shows whether the text came through untouched.
    const std::string line = "a&b+\"c\"%41 你好" + std::string(20000, 'x');
    EXPECT_EQ(ask("probe", "write", {{"line", line}})["data"]["page"], list(line));
    EXPECT_EQ(server.lastRequest().command(), "probe/write");
    EXPECT_EQ(server.lastRequest().text("line"), line);

    post(R"(encrypt={"c":"probe","a":"write"})", "/chat");
    EXPECT_EQ(server.lastRequest().path(), "/chat");
}

TEST_F(PracticeServerTest, BadRequestsAreRefusedAndUnknownCommandsRecorded) {
    // From an empty body to JSON of the wrong shape; the 50,000 open brackets would take a parser
    // that recurses without limit past the end of its stack, and the last body makes the command
    // itself throw.
    for (const std::string& body : std::vector<std::string>{"", "encrypt=", "encrypt=[1]", R"(encrypt={"c":1,"a":{}})",
                                                            "encrypt=" + std::string(50000, '['),
                                                            R"(encrypt={"c":"probe","a":"careless","p":{"n":[]}})"}) {
        EXPECT_THAT(post(body), HasSubstr(R"("code":500)")) << body.substr(0, 60);
    }
    EXPECT_THAT(ask("no", "such")["msg"].asString(), HasSubstr("no/such"));
    // Only the well-formed request for an unknown command is listed; the malformed ones before it
    // left no entry.
    EXPECT_THAT(server.unknownCommands(), ElementsAre("no/such"));
}

TEST_F(PracticeServerTest, ANameOfStrayContinuationBytesIsNoShortName) {
    logIn("d");
    const auto refused = [&](const std::string& name) {
        // The body is put together as plain text, so that bytes which are not valid UTF-8 reach
        // the server without passing through a JSON writer.
        const std::string body = R"(encrypt={"c":"user","a":"choose_camp","p":{"code":"d","user_camp":1,)"
                                 R"("user_nickname":")" +
                                 name + R"("}})";
        return bodyOf(post(body)).find("too long") != std::string::npos;
    };
    // 0x80 only continues a UTF-8 character. A count of the bytes that begin one would give 0 for
    // this name of 1000 bytes.
    EXPECT_TRUE(refused(std::string(1000, '\x80')));
    // Three characters of two, three and four bytes and nine letters: 12 characters in 18 bytes,
    // which must pass.
    EXPECT_FALSE(refused("\xc3\xa9\xe9\xbe\x8d\xf0\x9f\x90\x89" + std::string(9, 'a')));
}

TEST_F(PracticeServerTest, TheDeviceNamesThePlayerAndTheUidDoesNot) {
    // Without a device this is the player who waits for the first one to log in, so the 77 gold
    // must turn up in the first login.
    server.player().gold = 77;
    const Value first = logIn("first");
    // The second device sends the first player's uid and still gets a player of its own.
    const Value second = ask("user", "main", {{"code", "second"}, {"uid", first["user_id"]}})["data"]["user_info"];
    EXPECT_EQ(first["user_gold"], 77);
    EXPECT_NE(second["user_id"], first["user_id"]);
    EXPECT_EQ(logIn("first")["user_id"], first["user_id"]);
}

TEST_F(PracticeServerTest, EachFailureShowsOnTheWireOnceAndSkipsTheCommand) {
    const auto failing = [&](Failure failure) {
        // The failure is used up by the next request for the command, so each call sets one and
        // posts once.
        server.fail("probe/write", std::move(failure));
        return postCommand("probe", "write");
    };
    EXPECT_THAT(failing(Failure::httpStatus(404)), testing::StartsWith("HTTP/1.1 404"));
    EXPECT_EQ(bodyOf(failing(Failure::refusal("No."))), R"({"code":500,"msg":"No."})");
    EXPECT_EQ(bodyOf(failing(Failure::noData())), R"({"code":200})");
    EXPECT_FALSE(parseJson(bodyOf(failing(Failure::garbage()))));
    EXPECT_EQ(failing(Failure::dropped()), "");
    const std::string cut = failing(Failure::cut());
    EXPECT_THAT(cut, testing::StartsWith("HTTP/1.1 200"));
    // The header's name and colon take 15 characters, and stoul skips the space after them. The
    // length promised must exceed the body that came.
    EXPECT_LT(bodyOf(cut).size(), std::stoul(cut.substr(cut.find("Content-Length:") + 15)));

    // A single line on the page: the six failures above never reached the command, or there would
    // be more.
    EXPECT_EQ(ask("probe", "write")["data"]["page"].size(), 1u);
    // Six failed requests and this one make seven, so a request is recorded even when its reply is
    // made to fail.
    EXPECT_EQ(server.requests("probe/write").size(), 7u);
}

TEST_F(PracticeServerTest, RepliesCanBeReplacedAndEditedUntilRestored) {
    server.replaceReply("made/up", {{"x", 1}});
    EXPECT_EQ(ask("made", "up")["data"]["x"], 1);
    // A command that has only a replaced reply does not count as unknown.
    EXPECT_TRUE(server.unknownCommands().empty());

    server.overrideUserInfo({{"mail_num", 3}});
    server.editReply("user/login", [](Record& data) { data["user_info"]["user_gold"] = -5; });
    EXPECT_EQ(logIn("a")["user_gold"], -5);
    server.restore("user/login");
    // The edit touched the reply and not the player, so the stored gold shows again once it is
    // lifted.
    EXPECT_EQ(logIn("a")["user_gold"], server.player().gold);
    // Restoring one command leaves the override of the user info in place.
    EXPECT_EQ(logIn("a")["mail_num"], 3);
}

TEST_F(PracticeServerTest, ARequestThatGoesWrongIsAnsweredAsFailedAndTheServerGoesOn) {
    server.editReply("probe/write", [](Record&) { throw std::runtime_error("the edit broke"); });
    // Capturing has to begin before the request, because the message is written while it is being
    // answered.
    testing::internal::CaptureStderr();
    const std::string reply = postCommand("probe", "write");
    EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr("the edit broke"));
    // Here the HTTP status itself says 500, unlike a refused command, whose 500 stands in the JSON
    // body.
    EXPECT_THAT(reply, testing::StartsWith("HTTP/1.1 500")) << reply;
    EXPECT_THAT(reply, testing::Not(HasSubstr("the edit broke"))) << "what went wrong stays in the server's log";
    server.restore("probe/write");
    EXPECT_EQ(ask("probe", "write")["code"], 200);
}

TEST_F(PracticeServerTest, TheRecordOfRequestsKeepsToItsSizeHoweverLongTheRequests) {
    // 2 << 20 is 2,097,152 bytes. Five more requests are sent than there are such fields in the
    // limit, so the oldest have to go.
    const std::size_t field = 2 << 20;
    const int sent = static_cast<int>(Switchboard::MOST_RECORDED_BYTES / field) + 5;
    for (int request = 0; request < sent; ++request) {
        ask("probe", "write", {{"ignored", std::string(field, 'a')}, {"n", request}});
    }
    const std::vector<Request> kept = server.requests("probe/write");
    // Strictly fewer, since a request takes up more than its one long field.
    EXPECT_LT(kept.size(), Switchboard::MOST_RECORDED_BYTES / field);
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(kept.back().number("n"), sent - 1) << "the newest are kept";
    EXPECT_EQ(kept.back().text("ignored").size(), field);

    // Numbers take far more memory than their text; the record counts what they take.
    server.forgetRequests();
    // The zeros are short as text but become 250,000 separate values once parsed. Were only the
    // text counted, all ten requests might be kept.
    Value numbers = list();
    for (int number = 0; number < 250000; ++number) numbers.append(0);
    for (int request = 0; request < 10; ++request) ask("probe", "write", {{"ignored", numbers}});
    EXPECT_LT(server.requests("probe/write").size(), 10u);
    for (int request = 0; request < 100; ++request) ask("probe", "write", {{"n", request}});
    const std::vector<Request> last = server.requests("probe/write");
    ASSERT_GE(last.size(), 100u) << "small requests fill it as they always did";
    // Counted from the end, because some of the large requests may still stand before the hundred
    // small ones.
    EXPECT_EQ(last[last.size() - 100].number("n"), 0);
}

TEST_F(PracticeServerTest, AHeldReplyWaitsWithoutHoldingUpOthers) {
    server.hold("probe/write");
    // The request waits for its release, so it needs a thread of its own.
    auto held = std::async(std::launch::async, [&] { return ask("probe", "write"); });
    // Until the request has arrived there is nothing held, and the count below could still be 0.
    ASSERT_TRUE(server.waitFor("probe/write"));
    EXPECT_EQ(ask("user", "main")["code"], 200);
    EXPECT_EQ(server.heldReplies(), 1);
    server.release("probe/write");
    EXPECT_EQ(held.get()["code"], 200);
}

TEST_F(PracticeServerTest, StopsDespiteHeldAndIdleClientsAndStartsAgainOnItsPort) {
    const int port = server.port();
    // The fixture's server already listens on this port, so the constructor has to throw.
    EXPECT_THAT([&] { PracticeServer({.port = port}); }, ThrowsMessage<std::runtime_error>(HasSubstr("port")));

    // Connects and sends nothing, so that stopping also has to deal with a client that never makes
    // a request.
    const Connection idle(port);
    server.hold("probe/write");
    auto held = std::async(std::launch::async, [&] { return postCommand("probe", "write"); });
    ASSERT_TRUE(server.waitFor("probe/write"));
    // Stopped from another thread so that the test can limit the wait to three seconds.
    auto stopping = std::async(std::launch::async, [&] { server.stop(); });
    ASSERT_EQ(stopping.wait_for(std::chrono::seconds(3)), std::future_status::ready);
    EXPECT_FALSE(Connection(port).isOpen);

    // Lifts the hold, which would otherwise also catch the request after the restart.
    server.restore("probe/write");
    server.start();
    EXPECT_EQ(server.port(), port);
    // Two lines: the held request had been carried out and only its reply was kept back, and the
    // state in memory outlived the stop.
    EXPECT_EQ(ask("probe", "write")["data"]["page"].size(), 2u);
}

TEST_F(PracticeServerTest, PagesStayInsideTheirFolder) {
    replaceFile(folder + "/public/a b.txt", "shared");
    replaceFile(folder + "/secret.txt", "secret");
    server.setUpdateFolder(folder + "/public");
    EXPECT_EQ(bodyOf(get("/probe/a%20b.txt?version=7")), "shared");
    // The recorded path is decoded and has lost its query, whose values are read by name.
    EXPECT_EQ(server.lastRequest("/probe/a b.txt").number("version"), 7);
    // Two ways to climb out of the folder, an absolute path, which would replace the folder when
    // joined to it, the folder itself, and a name longer than common file systems allow. All must
    // look like a file that is not there.
    for (const std::string& name : {std::string("../secret.txt"), std::string("%2e%2e/secret.txt"),
                                    folder + "/secret.txt", std::string(), std::string(7000, 'x')}) {
        EXPECT_THAT(get("/probe/" + name), testing::StartsWith("HTTP/1.1 404")) << name.substr(0, 60);
    }
}

TEST_F(PracticeServerTest, TheWorldAndTheFeaturesStatesSurviveRestarts) {
    // Starts a server, sends one command and destroys the server, so whatever a later run sees has
    // been through the state file.
    const auto run = [&](const std::string& command, Record params) {
        PracticeServer saved({.stateFile = stateFile, .veteran = true});
        return saved.send(command, params.add({{"code", "a"}}))["data"];
    };
    const Value before = run("user/login", {});
    const int heads = run("probe/write", {{"page", 3}, {"line", "one"}})["heads"].asInt();
    // This run never asks for the diary, and must still keep it.
    run("user/update_user_status", {{"selected_map", before["user_info"]["user_status_values"]["selected_map"]}});

    // The page belongs to the player's state and the head count to the world's; the older line and
    // the count raised by one show that both were saved.
    EXPECT_EQ(run("probe/write", {{"page", 3}, {"line", "two"}}),
              (Record{{"page", list("one", "two")}, {"heads", heads + 1}}));
    for (const char* key : {"user_id", "user_exp", "user_gold", "card_num", "ap_num", "user_status_values"}) {
        EXPECT_EQ(run("user/main", {})["user_info"][key], before["user_info"][key]) << key;
    }
}

TEST_F(PracticeServerTest, AnUnreadableStateFileStopsTheServerAndIsLeftAlone) {
    // In turn: nothing, JSON cut short, a list, an object without players, and gold of the wrong
    // type.
    for (const char* content : {"", R"({"players":{"1001":{"go)", "[]", "{}", R"({"players":{"1":{"gold":[]}}})"}) {
        replaceFile(stateFile, content);
        EXPECT_THAT([&] { PracticeServer({.stateFile = stateFile}); },
                    ThrowsMessage<std::runtime_error>(HasSubstr(stateFile)));
        // The refused file must be left byte for byte as it was.
        EXPECT_EQ(readFile(stateFile), content);
    }
}

TEST_F(PracticeServerTest, ARequestAnsweredAsFailedChangesNothingAndClaimsNobody) {
    PracticeServer saved({.stateFile = stateFile});
    // Nobody has claimed this player yet; the reference is compared at the end to see who did.
    Player& waiting = saved.player();
    const size_t players = saved.world().humans().size() + saved.world().computers().size();
    const auto write = [&](const char* command, const char* device) {
        return saved.send(command, {{"code", device}, {"page", 1}, {"line", device}});
    };
    // A draft that cannot be made stops every save.
    std::filesystem::create_directories(stateFile + ".new");
    // The command itself succeeds for "a" and only the save fails, because a folder stands where
    // the draft would be written.
    EXPECT_THAT(write("probe/write", "a")["msg"].asString(), HasSubstr("could not carry out"));
    std::filesystem::remove(stateFile + ".new");
    // Refused after its changes were made; the save works again by now, so this undoing has a
    // different cause.
    EXPECT_EQ(write("probe/halfway", "b")["msg"], "Not now.");

    EXPECT_EQ(write("probe/write", "c")["data"],
              (Record{{"page", list("c")}, {"heads", static_cast<int>(saved.world().computers().size()) + 1}}));
    // The same address shows that undoing restores the player in place, so references to players
    // stay valid across a failed request.
    EXPECT_EQ(&saved.player(), &waiting);
    // The devices "a" and "b" came first, but their failed requests did not claim the waiting
    // player.
    EXPECT_EQ(waiting.device, "c");
    EXPECT_EQ(saved.world().humans().size() + saved.world().computers().size(), players);
    EXPECT_EQ(write("probe/write", "c")["data"]["page"].size(), 2u);
}

TEST_F(PracticeServerTest, ADeviceIdLongerThanAnyDeviceGivesIsRefusedAndMakesNoPlayer) {
    PracticeServer saved({.stateFile = stateFile});
    const size_t humans = saved.world().humans().size();
    // An id of exactly the greatest length is still accepted.
    EXPECT_EQ(saved.send("user/login", {{"code", std::string(Game::MAX_DEVICE_BYTES, 'd')}})["code"], 200);
    EXPECT_EQ(saved.send("user/login", {{"code", std::string(3 << 20, 'd')}})["code"], 500);
    EXPECT_EQ(saved.world().humans().size(), humans + 1);
    // The refused id is 3 MiB long, so a file under 1 MiB cannot contain it.
    EXPECT_LT(readFile(stateFile)->size(), std::size_t{1} << 20);
}

TEST_F(PracticeServerTest, AServiceThatFailsHalfWayChangesNothing) {
    Game game({.stateFile = stateFile});
    Player& player = game.firstPlayer();
    const int gold = player.gold;
    // With false the callback throws after its changes; with true it finishes, and the failure
    // comes from the save that follows.
    const auto spendAndFail = [&](bool saves) {
        game.asPlayer(player.uid, [&](Call& call) {
            call.player.gold += 100;
            call.player.battleDeck().cards.clear();
            call.world.addPlayer();
            require(saves, "No.");
        });
    };
    EXPECT_THROW(spendAndFail(false), Refusal);
    std::filesystem::create_directories(stateFile + ".new");
    EXPECT_THROW(spendAndFail(true), std::system_error);
    std::filesystem::remove(stateFile + ".new");

    EXPECT_EQ(player.gold, gold);
    EXPECT_FALSE(player.battleDeck().cards.empty());
    // The uid after this player's must still be free, so the added player is gone.
    game.withWorld([&](World& world) { EXPECT_EQ(world.findPlayer(player.uid + 1), nullptr); });
    EXPECT_EQ(&game.firstPlayer(), &player);
}

TEST_F(PracticeServerTest, AStateFileOfTheWrongShapeIsRefusedWithWhatIsWrongAndLeftAlone) {
    {
        PracticeServer saved({.stateFile = stateFile, .veteran = true});
        saved.send("probe/write", {{"code", "a"}, {"page", 1}, {"line", "one"}});
    }
    const Value good = parseJson(readFile(stateFile).value_or("")).value_or(Value());
    std::string human;
    // Players are keyed by uid in the file, so the one who belongs to device "a" is looked up by
    // the device.
    for (const std::string& uid : good["players"].getMemberNames()) {
        if (good["players"][uid]["device"] == "a") human = uid;
    }
    ASSERT_FALSE(human.empty());
    // Each entry damages a good state in one place and names the text that the error must contain,
    // mostly a path such as "cards/3" that leads to the damage.
    const std::pair<std::function<void(Value & state, Value & player)>, const char*> misfits[] = {
        {[](Value& state, Value&) { state["players"] = Record(); }, "no computer players"},
        {[](Value&, Value& player) { player["decks"] = list(); }, "decks"},
        {[](Value&, Value& player) { player["battle_deck"] = 7; }, "battle_deck: 7"},
        {[](Value&, Value& player) { player["cards"][3]["cid"] = 99999; }, "cards/3: there is no card of kind 99999"},
        {[](Value&, Value& player) { player["decks"][0]["king"] = 99999; }, "decks/0/king"},
        {[](Value&, Value& player) { player["decks"][0]["cards"].append(player["decks"][0]["king"]); },
         "decks/0/cards"},
        {[](Value&, Value& player) { player["uid"] = 5; }, "uid"},
        {[](Value&, Value& player) { player["gold"] = -1; }, "gold: -1 lies outside"},
        {[](Value&, Value& player) { player["today"]["summons"] = 2147483647; }, "today/summons: 2147483647"},
        {[](Value&, Value& player) { player["cards"][0]["color"] = 2147483647; }, "cards/0: no card has colour"},
        {[](Value&, Value& player) { player["features"]["probe_diary"] = 5; }, "features/probe_diary"},
        {[](Value& state, Value&) { state["features"]["probe_census"]["heads"] = "many"; }, "probe_census/heads"},
    };
    for (const auto& [damage, named] : misfits) {
        // A new copy each time, so that the damages do not add up.
        Value state = good;
        // The first misfit replaces all players and so destroys the one passed as second argument,
        // which is why it does not touch that argument.
        damage(state, state["players"][human]);
        const std::string content = compactJson(state);
        replaceFile(stateFile, content);
        EXPECT_THAT([&] { PracticeServer({.stateFile = stateFile}); },
                    ThrowsMessage<std::runtime_error>(testing::AllOf(HasSubstr(stateFile), HasSubstr(named))));
        EXPECT_EQ(readFile(stateFile), content) << named;
    }
}

TEST_F(PracticeServerTest, NewIdsAfterTheHighestIntAreFreeOnes) {
    constexpr int HIGHEST = std::numeric_limits<int>::max();
    {
        PracticeServer saved({.stateFile = stateFile, .veteran = true});
        // Asking for the guilds puts their state into the file, where its last id is changed
        // below.
        saved.send("guild/guilds", {{"code", "a"}});
    }
    Value state = parseJson(readFile(stateFile).value_or("")).value_or(Value());
    Value& players = state["players"];
    const std::string moved = players.getMemberNames().front();
    players[std::to_string(HIGHEST)] = players[moved];
    // The uid is stored twice, as the key and inside the player, and the two must agree or the
    // file is refused.
    players[std::to_string(HIGHEST)]["uid"] = HIGHEST;
    players.removeMember(moved);
    // One more than this would overflow an int, so the next card needs an id found in another way.
    for (Value& player : players) player["last_card_id"] = HIGHEST;
    state["features"]["guilds"]["lastGuildId"] = HIGHEST;
    replaceFile(stateFile, compactJson(state));

    PracticeServer saved({.stateFile = stateFile, .veteran = true});
    // The highest uid is in the set from the start, so handing it out again counts as a duplicate.
    std::set<int> uids{HIGHEST};
    for (const char* device : {"a", "b", "c"}) {
        const int uid = saved.send("user/login", {{"code", device}})["data"]["user_info"]["user_id"].asInt();
        // The && keeps an id of zero or less out of the set; insert reports false for one already
        // there.
        EXPECT_TRUE(uid > 0 && uids.insert(uid).second) << uid;
    }
    Player& player = saved.player("a");
    const auto cards = player.cards.size();
    ASSERT_EQ(saved.send("probe/gift", {{"code", "a"}})["code"], 200);
    std::set<int> cardIds;
    for (const OwnedCard& card : player.cards) EXPECT_TRUE(card.id > 0 && cardIds.insert(card.id).second) << card.id;
    // One more distinct id than there were cards, so the gift neither reused an id nor replaced a
    // card.
    EXPECT_EQ(cardIds.size(), cards + 1);

    const int guilds = static_cast<int>(saved.send("guild/guilds", {{"code", "a"}})["data"]["guild_list"].size());
    const Value created = saved.send("guild/create", {{"code", "a"}, {"name", "Last Light"}});
    ASSERT_EQ(created["code"], 200) << created;
    EXPECT_GT(created["data"]["guild"]["id"].asInt(), guilds);
}

TEST_F(PracticeServerTest, EveryCommandTakesAStateOfExtremeAmountsInStride) {
    {
        PracticeServer saved({.stateFile = stateFile, .veteran = true});
        // Calling each command once lets the features leave their state in the file before the
        // amounts are changed.
        for (const auto& [command, answer] : Feature::all().commands) saved.send(command, {{"code", "a"}});
    }
    const Value good = parseJson(readFile(stateFile).value_or("")).value_or(Value());
    constexpr const char* AMOUNTS[] = {"vip_level", "experience", "gold",         "diamonds", "goddess",
                                       "prick",     "angel",      "essence",      "strength", "strength_max",
                                       "power",     "power_max",  "card_capacity"};
    constexpr const char* COUNTS[] = {"tokens", "items", "fragments", "artifact_pieces", "deeds", "today", "progress"};
    // The most that a file can hold: more is refused at start.
    for (const std::int64_t extreme : {std::int64_t{999'999'999}, std::int64_t{0}}) {
        Value state = good;
        for (Value& player : state["players"]) {
            for (const char* key : AMOUNTS) player[key] = Json::Int64{extreme};
            for (const char* key : COUNTS) {
                for (Value& count : player[key]) count = Json::Int64{extreme};
            }
            for (const char* key : {"created_at", "last_seen", "strength_rested", "power_rested"}) {
                // One below the greatest value, so that its negation and the adding of one both
                // still fit the type.
                constexpr std::int64_t FAR = std::numeric_limits<std::int64_t>::max() - 1;
                player[key] = Json::Int64{extreme == 0 ? -FAR : FAR};
            }
        }
        replaceFile(stateFile, compactJson(state));
        PracticeServer saved({.stateFile = stateFile, .veteran = true});
        // All commands run on the same server, so each meets the state that the earlier ones left
        // behind.
        for (const auto& [command, answer] : Feature::all().commands) {
            const Value code = saved.send(command, {{"code", "a"}})["code"];
            // A refusal is as good as a success here; the test is that a proper answer comes back
            // at all.
            EXPECT_TRUE(code == 200 || code == 500) << command << " " << extreme;
        }
    }
}

TEST_F(PracticeServerTest, EveryCommandTakesFeatureStatesOfExtremeNumbersInStride) {
    {
        PracticeServer saved({.stateFile = stateFile, .veteran = true});
        for (const auto& [command, answer] : Feature::all().commands) saved.send(command, {{"code", "a"}});
    }
    const Value good = parseJson(readFile(stateFile).value_or("")).value_or(Value());
    for (const int extreme : {std::numeric_limits<int>::max(), std::numeric_limits<int>::min()}) {
        // A std::function, because the lambda has to call itself by name to go down into nested
        // values.
        const std::function<void(Value&)> replaceNumbers = [&](Value& value) {
            // Only whole numbers change; flags and texts keep their values, so the state keeps its
            // shape.
            if (value.isIntegral() && !value.isBool()) value = extreme;
            if (value.isObject() || value.isArray()) {
                for (Value& member : value) replaceNumbers(member);
            }
        };
        Value state = good;
        replaceNumbers(state["features"]);
        // Features keep state in two places, for the world and for each player, and both are
        // changed.
        for (Value& player : state["players"]) replaceNumbers(player["features"]);
        // This file's own probe counts on, as plainly as a test may.
        state["features"]["probe_census"] = good["features"]["probe_census"];
        replaceFile(stateFile, compactJson(state));
        PracticeServer saved({.stateFile = stateFile, .veteran = true});
        for (const auto& [command, answer] : Feature::all().commands) {
            const Value code = saved.send(command, {{"code", "a"}})["code"];
            EXPECT_TRUE(code == 200 || code == 500) << command << " " << extreme;
        }
    }
}

/// `tarnox-server` itself, in a process of its own, so that a signal reaches it as it would on a player's computer.
class ServerProcess {
public:
    explicit ServerProcess(const std::string& stateFile) : log_(stateFile + ".log") {
        // The server's program is expected in the same folder as the running test program.
        const std::string program = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "tarnox-server";
        // Port 0 lets the system choose a free port, which is why the real one has to be read from
        // the log.
        std::vector<std::string> words{program, "--port", "0", "--match-port", "0", "--state", stateFile};
        // One element more than there are words: the null pointer that must end the argument list.
        std::vector<char*> arguments(words.size() + 1, nullptr);
        // Taken by reference, since the pointers must lead into the words themselves, which stay
        // alive until the process has been started.
        std::ranges::transform(words, arguments.begin(), [](std::string& word) { return word.data(); });
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        EXPECT_EQ(posix_spawn(&pid_, program.c_str(), &actions, nullptr, arguments.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
    }
    // A copy would share the process id, and both destructors would try to end the same process.
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;
    ~ServerProcess() {
        // After a successful terminate the id is 0, and kill with 0 would signal the test's own
        // process group.
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            // Collects the ended process, which would otherwise remain as a zombie.
            waitpid(pid_, nullptr, 0);
        }
        std::filesystem::remove(log_);
    }

    /// The game port, once the server says that it serves; 0 when it does not within `seconds`.
    int port(double seconds) const {
        const std::regex serving(R"(Serving http://127\.0\.0\.1:(\d+))");
        for (const auto deadline = after(seconds); std::chrono::steady_clock::now() < deadline;) {
            std::smatch found;
            // Reads the whole log again each time, as the line may appear at any moment during
            // startup.
            const std::string said = readFile(log_).value_or("");
            if (std::regex_search(said, found, serving)) return std::stoi(found[1]);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return 0;
    }

    /// Seconds from a SIGTERM to the end of the process, or nothing when it goes on past `seconds`.
    std::optional<double> terminate(double seconds) {
        const auto sent = std::chrono::steady_clock::now();
        kill(pid_, SIGTERM);
        for (const auto deadline = after(seconds); std::chrono::steady_clock::now() < deadline;) {
            if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
                // The process has been collected, so its id may be given to another one and must
                // not be signalled again.
                pid_ = 0;
                return std::chrono::duration<double>(std::chrono::steady_clock::now() - sent).count();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return std::nullopt;
    }

private:
    static std::chrono::steady_clock::time_point after(double seconds) {
        // Seconds held in a double do not convert to the clock's whole ticks by themselves, so the
        // cast is spelled out.
        return std::chrono::steady_clock::now() +
               std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
    }

    std::string log_;
    pid_t pid_ = 0;
};

TEST_F(PracticeServerTest, AHugeCollectionIsServedAtItsUsualPaceAndASignalEndsTheServerPromptly) {
    {
        PracticeServer saved({.stateFile = stateFile, .veteran = true});
        saved.send("user/login", {{"code", "hoarder"}});
    }
    // 20,000 copies of one spare card, as a hand-edited or damaged state might hold.
    Value state = parseJson(readFile(stateFile).value_or("")).value_or(Value());
    for (Value& player : state["players"]) {
        if (player["device"] != "hoarder") continue;
        Value& cards = player["cards"];
        const Value copy = cards[cards.size() - 1];
        int id = player["last_card_id"].asInt();
        // Each copy gets the next id after the last one used: from 40, for example, the copies
        // would run from 41 to 20040.
        for (int count = 0; count < 20000; ++count) cards.append(Record(copy).add({{"id", ++id}}));
        // The player's last id has to keep up with the cards, or new cards could be given ids
        // already in use.
        player["last_card_id"] = id;
    }
    replaceFile(stateFile, compactJson(state));

    ServerProcess process(stateFile);
    const int port = process.port(20);
    ASSERT_NE(port, 0) << "the state is accepted";
    // Hides the fixture's function of the same name, which would talk to the server inside the
    // test and not to this process.
    const auto ask = [&](const std::string& command, int seconds) {
        const std::string body = "encrypt=" + compactJson(Record{{"c", command.substr(0, command.find('/'))},
                                                                 {"a", command.substr(command.find('/') + 1)},
                                                                 {"p", Record{{"code", "hoarder"}}}});
        return Connection(port, seconds)
            .exchange("POST / HTTP/1.1\r\nContent-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
                      std::to_string(body.size()) + "\r\n\r\n" + body);
    };
    const auto timed = [&](const std::string& command, int seconds) {
        const auto start = std::chrono::steady_clock::now();
        const std::string reply = ask(command, seconds);
        // The same number limits each read and the whole exchange, so a reply that trickles in
        // slowly fails here.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(seconds)) << command;
        // Only the start is compared, so a failure does not print megabytes.
        EXPECT_THAT(reply.substr(0, 300), HasSubstr(R"({"code":200)")) << command;
    };
    // Each request with the player's gauges and badges asks about every card of the collection; the deck editor's
    // list holds the whole collection, some megabytes of it. Both grow with the collection, and no faster.
    for (const char* command : {"user/login", "user/main", "card/user_card_strengthen"}) timed(command, 5);
    timed("card/user_card_group", 60);

    // Whatever the reply, the request is being served when the signal comes.
    const std::future<std::string> inFlight = std::async(std::launch::async, [&] { return ask("user/main", 10); });
    // Gives the request time to reach the server before the signal is sent.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const std::optional<double> stopped = process.terminate(5);
    ASSERT_TRUE(stopped) << "SIGTERM went unheeded";
    EXPECT_LT(*stopped, 5);
}

}  // namespace
}  // namespace practice
