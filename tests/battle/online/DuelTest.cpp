// Two real clients, in two processes, play one live match through the practice server's match service.
//
// The test's own process is the first player. It starts this test program again as the second, which logs in to the
// same server under another device and profile. Both step their clocks at the pace of the wall clock while they wait
// for each other, so that neither one's countdown runs ahead.

#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "Helper/NativeCache.h"
#include "Helper/NetConnect.h"
#include "Helper/Seams.h"
#include "Helper/ServerAddresses.h"
#include "battle/online/BattleOnlineScene.h"
#include "battle/online/SearchPlayerScene.h"
#include "engine/scene/Label.h"
#include "host/Activity.h"
#include "tests/battle/Battlefield.h"

namespace tarnox {
namespace {

using namespace std::chrono_literals;

constexpr const char* RIVAL_GAME = "TARNOX_DUEL_GAME_URL";
constexpr const char* RIVAL_MATCH_PORT = "TARNOX_DUEL_MATCH_PORT";
constexpr const char* RIVAL_REPORT = "TARNOX_DUEL_REPORT";
/// "play" to play to the end, or "silent" to fall silent once the match is found.
constexpr const char* RIVAL_SCRIPT = "TARNOX_DUEL_SCRIPT";
constexpr float LONG_WAIT = 240;

/// Lets one frame pass in about the time that it stands for.
bool paced(bool done) {
    if (!done) std::this_thread::sleep_for(16ms);
    return done;
}

/// Both fields, kings included, as "cid:hp" or "-", the player's side first.
std::string boardOf(const Battle& battle) {
    std::ostringstream board;
    for (const BattleField* field : {&battle.getMyFightCard(), &battle.getEnemyFightCard()}) {
        for (const MBattleCard* card : *field) {
            board << (card ? std::to_string(card->getCid()) + ":" + std::to_string(card->getHp()) : "-") << ' ';
        }
        board << "| ";
    }
    return board.str();
}

std::string mirrored(const std::string& board) {
    const auto middle = board.find("| ");
    return board.substr(middle + 2) + board.substr(0, middle + 2);
}

class Duel : public Battlefield {
protected:
    Player& openLobby() {
        player.signIn();
        Seams::hooks().hubExists = [] { return true; };
        return player.open(TARGET_ARENA).tap(text("Live Match")).waitFor(text("0%"));
    }

    Player& searchAndMeet() {
        openLobby().tap(image("Res/btn/btn_search_player.png"));
        return player.waitUntil([] { return paced(BattleOnlineScene::getInstance() != nullptr); }, 60, "a rival");
    }

    const BattleOnline& live() { return BattleOnlineScene::getInstance()->getOnlineModel(); }

    /// The open phrase menu lies on the screen, off its edge and clear of the options' plate in the corner, each
    /// phrase inside its button, in the face of the screen's other texts.
    void expectThePhrasesOnTheScreen() {
        constexpr float EDGE = 8;
        const Rect screen(EDGE, EDGE, visibleSize().width - 2 * EDGE, visibleSize().height - 2 * EDGE);
        const Rect plate = drawnBox(player.find(image("Res/battle/battle_field_bottom_slot.png")));
        for (const char* key : {"LB_HI", "LB_HURRY", "LB_NICE", "LB_THREATEN"}) {
            const auto& phrase = dynamic_cast<const Label&>(player.find(textOf(key)));
            const Rect button = drawnBox(*phrase.getParent());
            EXPECT_TRUE(liesWithin(button, screen)) << key << " is cut off or flush with the edge";
            EXPECT_FALSE(button.intersects(plate)) << key << " lies on the options' plate";
            EXPECT_TRUE(liesWithin(inkOf(phrase), phrase.getParent()->worldBoundingBox())) << key << " overflows";
            EXPECT_EQ(phrase.getLayout().font, "Verdana") << key;
        }
    }

    bool reportIsOpen() { return player.sees(a<BattleReport>()); }

    /// Waits for the player's move; false when the battle has ended first.
    bool awaitMyMove() {
        player.waitUntil([this] { return paced(player.sees(RUNNING_CLOCK) || reportIsOpen()); }, LONG_WAIT,
                         "the player's move");
        return !reportIsOpen();
    }

    /// Drags the first card that can be played to the first free lane.
    void dragACard() {
        const Battle& model = live();
        for (const MBattleCard* card : model.getMyHandCard()) {
            if (!card || card->getCost() > model.getMyCost()) continue;
            for (int lane = FIRST_LANE; lane <= LAST_LANE; ++lane) {
                if (model.getMyFightCard()[lane]) continue;
                player.drag(tarnox::Duel::card(card->getCid()), this->lane(lane)).wait(0.5f);
                return;
            }
        }
    }

    const Look RUNNING_CLOCK = image("Res/battle/battle_clock_enable.png");
};

/// The second player. It runs only when the first one starts it.
class DuelRival : public Duel {
protected:
    DuelRival() {
        if (!std::getenv(RIVAL_GAME)) return;
        ServerAddresses& addresses = ServerAddresses::current();
        addresses.game = std::getenv(RIVAL_GAME);
        addresses.staticAssets = addresses.game + "/static";
        addresses.chat = addresses.game + "/chat";
        addresses.matchPort = std::atoi(std::getenv(RIVAL_MATCH_PORT));
    }

    host::Activity rivalDevice{"rival-device"};
};

TEST_F(DuelRival, PlaysItsPartWhenStarted) {
    if (!std::getenv(RIVAL_GAME)) GTEST_SKIP() << "the second player of the duel";
    Settings::setBool("TRUSTEESHIP_BATTLE", true);
    searchAndMeet();
    if (std::string_view(std::getenv(RIVAL_SCRIPT)) == "silent") return;
    bool heardPhrase = false;
    player.waitUntil(
        [&] {
            for (int phrase = 1; phrase <= 4; ++phrase)
                heardPhrase |= player.sees(textOf("MSG_HI_" + std::to_string(phrase)));
            return paced(reportIsOpen());
        },
        LONG_WAIT, "the end");
    std::ofstream(std::getenv(RIVAL_REPORT)) << boardOf(live()) << '\n'
                                             << live().getBattleWin() << ' ' << heardPhrase << '\n';
    closeReport(player);
    EXPECT_TRUE(player.sees(a<SearchPlayerScene>()));
}

/// The first player, who starts the second and plays against it.
class TwoClients : public Duel {
protected:
    ~TwoClients() override {
        if (rival_ > 0 && waitpid(rival_, nullptr, WNOHANG) == 0) kill(rival_, SIGKILL);
        if (rival_ > 0) waitpid(rival_, nullptr, 0);
        std::remove(reportFile_.c_str());
    }

    void startRival(const char* script) {
        char self[4096] = {};
        ASSERT_GT(readlink("/proc/self/exe", self, sizeof self - 1), 0);
        setenv(RIVAL_GAME, server.gameUrl().c_str(), 1);
        setenv(RIVAL_MATCH_PORT, std::to_string(server.servicePort("match")).c_str(), 1);
        setenv(RIVAL_REPORT, reportFile_.c_str(), 1);
        setenv(RIVAL_SCRIPT, script, 1);
        std::string filter = "--gtest_filter=DuelRival.PlaysItsPartWhenStarted";
        char* arguments[] = {self, filter.data(), nullptr};
        ASSERT_EQ(posix_spawn(&rival_, self, nullptr, nullptr, arguments, environ), 0);
        unsetenv(RIVAL_GAME);
    }

    /// The exit status of the second player, once it has ended.
    int rivalEnds() {
        int status = -1;
        player.waitUntil([&] { return paced(waitpid(rival_, &status, WNOHANG) == rival_); }, 120, "the rival's end");
        rival_ = 0;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    pid_t rival_ = 0;
    const std::string reportFile_ = profile + "-rival.txt";
};

TEST_F(TwoClients, FindEachOtherAndPlayToTheEnd) {
    startRival("play");
    searchAndMeet().picture("online/duel-met");
    EXPECT_EQ(BattleOnlineScene::getInstance()->getOnlineModel().getBattleType(), 7);

    int moves = 0;
    while (awaitMyMove()) {
        switch (++moves) {
            case 1:
                dragACard();
                player.tap(image("Res/battle/btn_say_enable.png")).wait(0.5f).picture("online/duel-phrases");
                expectThePhrasesOnTheScreen();
                player.tap(textOf("LB_HI")).picture("online/duel-phrase");
                player.tap(FIGHT);
                break;
            case 2:
                // Trusteeship taken up after a drag still sends the dragged card with the rest.
                dragACard();
                Settings::setBool("TRUSTEESHIP_BATTLE", true);
                player.find<BattleOnlineScene>().optionConfirm(true);
                player.waitUntil([this] { return paced(!player.sees(RUNNING_CLOCK)); }, 10, "the automatic move");
                Settings::setBool("TRUSTEESHIP_BATTLE", false);
                break;
            case 3:
                player.waitUntil([this] { return paced(!player.sees(RUNNING_CLOCK)); }, 40, "the countdown's move");
                break;
            default:
                player.tap(OPTIONS).tap(image("Res/pop/pop_btn_giveup.png")).tap(image("Res/pop/pop_btn_ok.png"));
                player.waitUntil([this] { return paced(reportIsOpen()); }, 10, "the report");
        }
        if (moves == 4) break;
    }
    const std::string myBoard = boardOf(live());
    const bool won = live().getBattleWin();
    player.picture("online/duel-end");
    closeReport(player);

    ASSERT_EQ(rivalEnds(), 0);
    std::ifstream report(reportFile_);
    std::string rivalBoard;
    bool rivalWon = false;
    bool rivalHeardPhrase = false;
    std::getline(report, rivalBoard);
    report >> rivalWon >> rivalHeardPhrase;
    EXPECT_EQ(mirrored(rivalBoard), myBoard);
    EXPECT_TRUE(rivalHeardPhrase);
    EXPECT_NE(won, rivalWon);
    if (moves == 4) {
        EXPECT_TRUE(rivalWon) << "the surrender gave the rival the match";
    }

    const practice::Value record = server.send("battle/pvp_record")["data"]["pvp_data"];
    EXPECT_EQ(record["count"].asInt(), 1);
    EXPECT_EQ(record["wins"].asInt(), won ? 1 : 0);
}

TEST_F(TwoClients, ASilentRivalIsPlayedByTheComputerAndTheResultWaitsForALostServer) {
    startRival("silent");
    searchAndMeet();
    ASSERT_EQ(rivalEnds(), 0);
    const Look computerPlays = textOf("Break_Auto_Fight");
    player.waitUntil([&] { return player.sees(computerPlays) || player.sees(RUNNING_CLOCK); }, 60,
                     "a move or the wait");
    if (!player.sees(computerPlays)) player.tap(FIGHT).waitFor(computerPlays, 60);
    EXPECT_TRUE(live().opponentOffline());

    server.stop();
    awaitMove().tap(OPTIONS).tap(image("Res/pop/pop_btn_giveup.png")).tap(image("Res/pop/pop_btn_ok.png"));
    player.waitFor(textOf("Net_Excpetion"), 10).picture("online/result-not-sent");
    player.tap(textOf("Net_Excpetion")).waitFor(textOf("Net_Excpetion"), 10);
    EXPECT_FALSE(player.sees(a<BattleReport>()));
    server.start();
    player.tap(textOf("Net_Excpetion")).waitFor(a<BattleReport>(), 10);
    // The service cannot tell the new connection from anyone's who names the player, so the word of the connection
    // that played the match, gone with it, is the only one it would have taken.
    player.wait(1);
    EXPECT_EQ(server.send("battle/pvp_record")["data"]["pvp_data"]["count"].asInt(), 0);
}

}  // namespace
}  // namespace tarnox
