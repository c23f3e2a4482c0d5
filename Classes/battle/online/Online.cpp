/*
 * Holds the single connection to the match server for the live-match screens, builds the texts
 * sent over it and reads the frames that come back. A caller creates the shared instance, tests
 * its connection, then sends with retries and polls for one parsed message at a time, while a
 * separate scheduler sends heartbeats. Failed sends and failed heartbeats are counted apart, yet
 * both end in the same lost-connection step, which stops the heartbeat, marks the instance broken
 * and puts up a popup leading to a new lobby.
 */
#include "battle/online/Online.h"

#include <algorithm>
#include <array>

#include "Helper/ServerAddresses.h"
#include "battle/online/SearchPlayerScene.h"
#include "engine/action/Scheduler.h"
#include "widget/Kit.h"

namespace tarnox {
namespace {

constexpr float HEARTBEAT_SECONDS = 15;
// Failed beats in a row that mean a lost connection: at one beat per 15 seconds, about 30 seconds
// after the last good one.
constexpr int HEARTBEATS_LOST = 2;
/// The level of the arena's hub on the scene stack.
constexpr int HUB_LEVEL = 2;
constexpr std::size_t MESSAGE_MAX = 1023;

Ref<Online> current;

std::string matchHost() {
    const std::string& host = ServerAddresses::current().matchHost;
    return host.empty() ? "127.0.0.1" : host;
}

int matchPort() {
    const int port = ServerAddresses::current().matchPort;
    return port > 0 ? port : ONLINE_SERVER_PORT;
}

Dictionary inMatch(std::string_view cmd, int uid, int fightUid) {
    return {{"cmd", cmd}, {"uid", uid}, {"fight_uid", fightUid}};
}

}  // namespace

namespace PvpMessage {

std::string online(int uid, int level) {
    return format(R"({"cmd":"%s","uid":%d,"level":%d})", CLIENT_CMD_ONLINE, uid, level);
}

std::string fight(int uid, int fightUid, const Placements& placements) {
    Dictionary message = inMatch(CLIENT_CMD_FIGHT, uid, fightUid);
    for (const auto& [handPosition, slot] : placements) {
        message.append("fight", Dictionary{{"h", handPosition}, {"s", slot}});
    }
    return message.compact();
}

std::string say(int uid, int fightUid, std::string_view phrase) {
    return inMatch(CLIENT_CMD_SAY, uid, fightUid).set("say", phrase).compact();
}

std::string giveUp(int uid, int fightUid) {
    return inMatch(CLIENT_CMD_GIVEUP, uid, fightUid).compact();
}

std::string winLost(int uid, bool won) {
    return Dictionary{{"cmd", CLIENT_CMD_BATTLE_WINLOST}, {"uid", uid}, {"result", won ? 1 : 0}}.compact();
}

}  // namespace PvpMessage

Online* Online::create() {
    if (!current) current = make<Online>();
    return current;
}

Online* Online::instance() {
    return current;
}

void Online::destroy() {
    // Held for the rest of the call, in case the instance is destroying itself from one of its own callbacks.
    const Ref<Online> ending = std::exchange(current, nullptr);
    // `current` is already null here, so `instance` no longer hands this object out. The heartbeat
    // is ended explicitly, in case another reference keeps the object alive.
    if (ending) ending->stopHeartbeat();
}

bool Online::init() {
    sock_ = std::make_unique<CustomSock>();
    // A failed connect still returns true, so `create` keeps the instance; it then has no
    // heartbeat scheduler.
    if (!sock_->Create(matchHost(), matchPort(), ONLINE_SERVER_BLOCK_SEC, false)) return true;
    heartScheduler_ = make<Scheduler>();
    Director::shared().getScheduler().schedule({heartScheduler_.get(), &Scheduler::update});
    heartScheduler_->schedule({this, &Online::heartBeat}, HEARTBEAT_SECONDS);
    return true;
}

Online::~Online() {
    stopHeartbeat();
}

void Online::stopHeartbeat() {
    // Reached from `destroy`, `showBreak` and the destructor, so a repeated call must find nothing
    // to do.
    if (!heartScheduler_) return;
    Director::shared().getScheduler().unschedule({heartScheduler_.get(), &Scheduler::update});
    heartScheduler_->unscheduleAll(this);
    heartScheduler_ = nullptr;
}

bool Online::isConnect() {
    return sock_ && sock_->Check();
}

bool Online::sendOnce(std::string_view text) {
    if (!isConnect()) return false;
    const std::size_t length = std::min(text.size(), MESSAGE_MAX);
    return sock_->SendMsg(text.data(), static_cast<int>(length)) && sock_->Flush();
}

bool Online::sendData(std::string_view text) {
    while (!sendOnce(text)) {
        // The count outlives the call and is reset by a success. After giving up it stands at 3,
        // so the next failed send gives up on its first attempt.
        if (++sendFailCount_ >= ONLINE_SEND_RETRY_TIMES) {
            showBreak();
            return false;
        }
    }
    sendFailCount_ = 0;
    return true;
}

void Online::heartBeat() {
    heartFailCount_ = sendOnce(PvpMessage::HEARTBEAT) ? 0 : heartFailCount_ + 1;
    if (heartFailCount_ >= HEARTBEATS_LOST) showBreak();
}

void Online::showBreak() {
    stopHeartbeat();
    // A second popup would lead back to the lobby a second time, from a screen that is already gone.
    if (std::exchange(broken_, true)) return;
    Scene* scene = Director::shared().getRunningScene();
    if (!scene) return;
    CUPopupLayer::create({scene, [](bool) { backScene(); }}, tr("Online_Break"));
}

std::optional<Dictionary> Online::receiveData() {
    if (!isConnect()) return std::nullopt;
    // Polled every frame, so the buffer for the largest frame is made once.
    if (frame_.empty()) frame_.resize(PvpFrame::MAX);
    int size = PvpFrame::MAX;
    if (!sock_->ReceiveMsg(frame_.data(), size) || size < PvpFrame::PREFIX) return std::nullopt;
    const std::string_view text(frame_.data() + PvpFrame::PREFIX, static_cast<std::size_t>(size - PvpFrame::PREFIX));
    // An unreadable text must differ from `nullopt`, which a polling loop takes as the end of the
    // waiting messages.
    return Dictionary::tryParse(text).value_or(Dictionary());
}

void Online::backScene() {
    Director& director = Director::shared();
    director.popToSceneStackLevel(HUB_LEVEL);
    director.pushScene(SearchPlayerScene::scene());
}

}  // namespace tarnox
