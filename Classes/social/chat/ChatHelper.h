#pragma once

#include "Helper/Prelude.h"
#include "engine/data/Dictionary.h"
#include "engine/scene/Node.h"

namespace tarnox {

/// The client of the chat service: it sends lines and card shares to the world or the guild channel, fetches a
/// channel's recent lines, also every five seconds while its poll is armed, and posts each list it gets as
/// "CHAT_MSG_LIST" with the JSON text of the reply's data. It also asks the game server for what a tapped link wants.
///
/// It lives under the scene that runs when it is first needed, and goes with that scene.
class ChatHelper : public Node {
public:
    static constexpr int WORLD_CHANNEL = -1;
    static constexpr int GUILD_CHANNEL = -2;
    static constexpr float POLL_SECONDS = 5;
    /// Lines of a list that are passed on, from its start: as many as the panel shows, and the ticker keeps. A
    /// reply may hold any number, and the rest would only cost their parsing and layout.
    static constexpr int MOST_LINES = 100;

    static ChatHelper* sharedChatHelper();
    /// The service if there is one now, without making one.
    static ChatHelper* current();
    ~ChatHelper() override;

    /// The channel of every later request: -1 world, -2 guild. Any other value sends to the receiver of each call.
    void setChatType(int channel) { channel_ = channel; }
    int getChatType() const { return channel_; }

    void send(std::string_view content, int recvUid);
    /// Shares one of the player's cards, by its user card id.
    void sendCard(int cardId, int recvUid);
    void list(int recvUid);

    /// Polls the channel that is set at each tick. The poll follows the running scene, so that it runs wherever the
    /// panel is shown.
    void setRecvMsgTimer(float seconds = POLL_SECONDS);
    void closeRecvMsgTimer();

    /// A friend request to the sender of a chat line.
    void sendInvite(int friendUid);
    /// Opens the card that another player shared.
    void showCard(int cardId, int ownerUid);

private:
    int receiver(int recvUid) const;
    Dictionary chatParameters(int recvUid) const;
    Dictionary listParameters(int recvUid) const;
    void post(std::string_view action, const Dictionary& parameters);
    void timerMsg();

    void msgListCallBack(const Dictionary& data);
    void pollCallBack(const Dictionary& data);
    void pollEnded();
    void sendMsgCallBack(const Dictionary& data);
    void msgObserver(const Dictionary& data);
    void showCardCallBack(const Dictionary& data);
    void inviteCallBack(const Dictionary& data);

    int channel_ = 0;
    bool polling_ = false;
};

}  // namespace tarnox
