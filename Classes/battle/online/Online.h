#pragma once

#include <memory>
#include <optional>

#include "Helper/CustomSock.h"
#include "Helper/Prelude.h"
#include "battle/rules/BattleSide.h"
#include "engine/data/Dictionary.h"
#include "engine/scene/Node.h"

namespace tarnox {

constexpr int ONLINE_SERVER_PORT = 9501;
/// How long connecting may hold the drawing thread, in whole seconds.
constexpr int ONLINE_SERVER_BLOCK_SEC = 2;
/// Failed sends in a row that count as a lost connection.
constexpr int ONLINE_SEND_RETRY_TIMES = 3;
/// The most messages that a screen takes in one frame: as many of the smallest frames as the receive ring holds, so
/// that a peer that never stops sending cannot hold the frame for ever.
constexpr int ONLINE_MESSAGES_PER_FRAME = PvpFrame::MAX / PvpFrame::PREFIX;

inline constexpr const char* CLIENT_CMD_ONLINE = "ONLINE";
inline constexpr const char* CLIENT_CMD_FIGHT = "FIGHT";
inline constexpr const char* CLIENT_CMD_SAY = "SAY";
inline constexpr const char* CLIENT_CMD_GIVEUP = "GIVEUP";
inline constexpr const char* CLIENT_CMD_BATTLE_WINLOST = "WINLOST";

/// What the match server's messages are; any other "cmd" is passed over.
enum PvpServerCmd : int {
    PVP_CMD_MATCH = 1,
    PVP_CMD_FIGHT = 2,
    PVP_CMD_GIVEUP = 3,
    PVP_CMD_SAY = 4,
};

/// The texts that the client sends to the match server.
namespace PvpMessage {
/// Written by hand, members in this order, as the match server has always read it.
std::string online(int uid, int level);
/// No "fight" member when nothing was placed.
std::string fight(int uid, int fightUid, const Placements& placements);
std::string say(int uid, int fightUid, std::string_view phrase);
std::string giveUp(int uid, int fightUid);
std::string winLost(int uid, bool won);
inline constexpr const char* HEARTBEAT = "1";
}  // namespace PvpMessage

/// The one connection to the match server. It keeps itself alive with a heartbeat on a scheduler of its own, sends
/// message texts with immediate retries and hands out one received message at a time.
///
/// When the connection is lost it says so, once, in a popup whose closing leads back to a fresh lobby.
class Online : public Node {
public:
    /// The instance; a new one connects first. Check `isConnect`, since a failed connection is an instance too.
    static Online* create();
    static Online* instance();
    static void destroy();

    /// Back to a fresh lobby over the arena's hub. It needs no connection.
    static void backScene();

    ~Online() override;

    bool isConnect();
    /// One attempt: false unless the text was queued and flushed.
    bool sendOnce(std::string_view text);
    /// Up to three attempts; the third failure in a row opens the lost-connection popup.
    bool sendData(std::string_view text);
    /// The next whole message, or nothing. A text that does not parse is an empty dictionary.
    std::optional<Dictionary> receiveData();

    int getFightUid() const { return fightUid_; }
    void setFightUid(int fightUid) { fightUid_ = fightUid; }
    int getHeartFailCount() const { return heartFailCount_; }
    int getSendFailCount() const { return sendFailCount_; }
    bool hasHeartbeat() const { return heartScheduler_ != nullptr; }
    /// The connection was found lost and said so; the screens that poll it stop, and its popup leads on.
    bool isBroken() const { return broken_; }

    void heartBeat();

    bool init();

private:
    void stopHeartbeat();
    void showBreak();

    int fightUid_ = 0;
    std::unique_ptr<CustomSock> sock_;
    Ref<Scheduler> heartScheduler_;
    int heartFailCount_ = 0;
    int sendFailCount_ = 0;
    bool broken_ = false;
    std::vector<char> frame_;
};

}  // namespace tarnox
