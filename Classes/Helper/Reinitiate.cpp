#include "Helper/Reinitiate.h"

#include "Helper/CUAdapter.h"
#include "Helper/CUTools.h"
#include "engine/base/MainThread.h"
#include "engine/base/Notifications.h"
#include "widget/CUPopupLayer.h"

namespace tarnox {
namespace {

constexpr float SHOW_DELAY = 0.5f;
constexpr int TOUCH_PRIORITY = -512;

}  // namespace

void Reinitiate::offer(const REQUEST_PARAMS& request, const NetConnect::Delivery& delivery) {
    auto* resender = make<Reinitiate>(request, delivery);
    CUPopupLayer* popup =
        CUPopupLayer::create({resender, &Reinitiate::confirm}, tr("Helper_cannot_connect_server"), SHOW_DELAY);
    if (!popup) return;
    popup->setPriority(TOUCH_PRIORITY);
    popup->addChild(resender);
    resender->scheduleOnce(&Reinitiate::shown, SHOW_DELAY);
}

void Reinitiate::shown() {
    // The host's web view lies over the whole game, and would hide the popup from the player, whichever screen opened
    // it. Screens that keep state about their page are told as well.
    CUAdapter::closeWeb();
    Notifications::post(UNREACHABLE);
}

Reinitiate::~Reinitiate() {
    // The popup went with its screen, unanswered, which ends the request. Its caller is told outside the tear-down.
    if (request_.unsuccessful) MainThread::post([request = request_] { request.unsuccessful(); });
}

void Reinitiate::confirm() {
    // A chat message or a server list sent again to the chosen game server would be lost there.
    NetConnect::Delivery again = delivery_;
    again.spinner = true;
    NetConnect::httpRequest(std::exchange(request_, {}), again);
}

}  // namespace tarnox
