/*
 * Sends chat requests and turns their replies into one notification that the panel can observe.
 * The requests share the channel in channel_, which overrides the receiver passed by the caller
 * when it is world or guild. Manual lists, timed polls and sent lines all end in msgObserver,
 * which shortens the list and posts it. The single instance is held weakly and reached through
 * sharedChatHelper.
 */
#include "social/chat/ChatHelper.h"

#include "Helper/Seams.h"
#include "Helper/ServerAddresses.h"
#include "widget/Kit.h"

namespace tarnox {
namespace {

constexpr int SHARED_CARD_PRIORITY = -21;

WeakRef<ChatHelper>& sharedInstance() {
    static WeakRef<ChatHelper> instance;
    return instance;
}

}  // namespace

// Makes a helper only when the weak slot is empty, so a caller should ask again each time instead
// of keeping the pointer beyond the scene's life.
ChatHelper* ChatHelper::sharedChatHelper() {
    WeakRef<ChatHelper>& instance = sharedInstance();
    if (!instance) {
        auto* helper = make<ChatHelper>();
        instance = helper;
        if (Scene* scene = runningScene()) scene->addChild(helper);
    }
    return instance.get();
}

ChatHelper* ChatHelper::current() {
    return sharedInstance().get();
}

ChatHelper::~ChatHelper() {
    // The slot is cleared only if it still names this helper, so a late destruction cannot drop a
    // newer one.
    if (sharedInstance().get() == this) sharedInstance() = nullptr;
}

void ChatHelper::send(std::string_view content, int recvUid) {
    Dictionary parameters = chatParameters(recvUid);
    parameters.set("nickname", playerState().getNickname());
    parameters.set("content", std::string(content));
    parameters.set("guild_id", playerState().getGuidId());
    post("send", parameters);
}

void ChatHelper::sendCard(int cardId, int recvUid) {
    Dictionary parameters = chatParameters(recvUid);
    parameters.set("nickname", playerState().getNickname());
    parameters.set("card_id", cardId);
    post("send", parameters);
}

void ChatHelper::list(int recvUid) {
    post("index", listParameters(recvUid));
}

void ChatHelper::setRecvMsgTimer(float) {
    // A panel that moved to another screen must not keep polling from under a covered one.
    Scene* scene = runningScene();
    if (scene && getParent() != scene) scene->addChild(this);
    schedule(&ChatHelper::timerMsg, POLL_SECONDS);
}

void ChatHelper::closeRecvMsgTimer() {
    unschedule(&ChatHelper::timerMsg);
}

void ChatHelper::sendInvite(int friendUid) {
    NetConnect::requestLoading(this, &ChatHelper::inviteCallBack,
                               apiRequest("friend", "apply_friend", {{"friend_uid", friendUid}}));
}

void ChatHelper::showCard(int cardId, int ownerUid) {
    NetConnect::requestLoading(
        this, &ChatHelper::showCardCallBack,
        apiRequest("card", "card_detail", {{"user_card_id", cardId}, {"user_card_uid", ownerUid}}));
}

int ChatHelper::receiver(int recvUid) const {
    // With the guild channel set, receiver 42 becomes -2; with channel 0 it stays 42.
    return channel_ == WORLD_CHANNEL || channel_ == GUILD_CHANNEL ? channel_ : recvUid;
}

Dictionary ChatHelper::chatParameters(int recvUid) const {
    return {{"recv_uid", receiver(recvUid)}, {"server", Settings::getInt("SERVER_ID", 0)}};
}

Dictionary ChatHelper::listParameters(int recvUid) const {
    Dictionary parameters = chatParameters(recvUid);
    parameters.set("guild_id", playerState().getGuidId());
    return parameters;
}

// The action picks the callback: "send" goes to sendMsgCallBack and any other action to
// msgListCallBack.
void ChatHelper::post(std::string_view action, const Dictionary& parameters) {
    const ApiRequest request = apiRequest("chat", action, parameters);
    if (action == "send") {
        NetConnect::requestHttp(this, &ChatHelper::sendMsgCallBack, request, ServerAddresses::current().chat);
    } else {
        NetConnect::requestHttp(this, &ChatHelper::msgListCallBack, request, ServerAddresses::current().chat);
    }
}

void ChatHelper::timerMsg() {
    // While a poll waits, perhaps under its resend popup, the next would only stack another popup on it.
    if (polling_) return;
    // Set before the request goes out. Both pollCallBack and pollEnded clear it; if a path left it
    // set, every later tick would return early and polling would stop.
    polling_ = true;
    NetConnect::httpRequest({apiRequest("chat", "index", listParameters(0)),
                             this,
                             {this, &ChatHelper::pollCallBack},
                             {},
                             {this, &ChatHelper::pollEnded}},
                            {.url = ServerAddresses::current().chat});
}

// ---- Replies ----

void ChatHelper::msgListCallBack(const Dictionary& data) {
    msgObserver(data);
}

void ChatHelper::pollCallBack(const Dictionary& data) {
    polling_ = false;
    msgObserver(data);
}

void ChatHelper::pollEnded() {
    polling_ = false;
}

void ChatHelper::sendMsgCallBack(const Dictionary& data) {
    msgObserver(data);
}

// Copies the reply member by member so that the list can be replaced without changing the caller's
// data. A list of 250 lines keeps its first 100; a shorter list, or a value that is no array,
// passes unchanged.
void ChatHelper::msgObserver(const Dictionary& data) {
    Dictionary shown;
    for (const std::string& name : data.memberNames()) shown.set(name, data.get(name));
    if (const Value lines = data.get("chat_list"); lines.isArray() && std::ssize(lines.items()) > MOST_LINES) {
        shown.set("chat_list", std::vector<Value>(lines.items().begin(), lines.items().begin() + MOST_LINES));
    }
    // The data travels as JSON text, so an observer has to parse it again.
    Notifications::postText("CHAT_MSG_LIST", shown.compact());
}

void ChatHelper::showCardCallBack(const Dictionary& data) {
    // No layer may come back, in which case there is no priority to set.
    if (Layer* detail = Seams::showCard(data)) detail->setTouchPriority(SHARED_CARD_PRIORITY);
}

void ChatHelper::inviteCallBack(const Dictionary&) {}

}  // namespace tarnox
