#include "shell/main/GameAnnouncementLayer.h"

#include "Helper/CUAdapter.h"
#include "Helper/Reinitiate.h"
#include "Helper/ServerAddresses.h"
#include "engine/net/Url.h"
#include "widget/Kit.h"

namespace tarnox {
namespace {

constexpr std::string_view NOTICE_PATH = "/homepage/notice_simple.php";
constexpr double WEB_WIDTH = 0.86;
constexpr int CLOSE_PRIORITY = -10;
constexpr int PRIORITY = -8;
constexpr int CLOSE_Z = 1000;
constexpr int CLOSE_TAG = 1;

}  // namespace

GameAnnouncementLayer* GameAnnouncementLayer::create() {
    return make<GameAnnouncementLayer>();
}

bool GameAnnouncementLayer::init() {
    addImageButton(*this, "Res/login/activation_close_btn.png", {this, &GameAnnouncementLayer::closeWebAction},
                   CLOSE_PRIORITY,
                   {.at = onScreen(1, 1), .anchor = anchors::TOP_RIGHT, .z = CLOSE_Z, .tag = CLOSE_TAG});
    listenForTouches(PRIORITY, true);
    // The notice gives way to the popup that says the server cannot be reached, which it would otherwise hide.
    Notifications::observe(Reinitiate::UNREACHABLE, {this, &GameAnnouncementLayer::closeWebAction});
    return true;
}

// The web view lies over every scene, so it is shown exactly while the layer is on the stage.

void GameAnnouncementLayer::onEnter() {
    const Size screen = visibleSize();
    CUAdapter::openWeb(url::withQuery(ServerAddresses::current().game + std::string(NOTICE_PATH), {{"name", "tumek"}}),
                       static_cast<int>(WEB_WIDTH * screen.width), static_cast<int>(screen.height),
                       static_cast<int>(screen.width / 2 - WEB_WIDTH / 2 * screen.width), 0);
}

void GameAnnouncementLayer::onExit() {
    CUAdapter::closeWeb();
}

bool GameAnnouncementLayer::touchBegan(const Touch&) {
    // Wherever it falls, also before the page has loaded.
    closeWebAction();
    return true;
}

void GameAnnouncementLayer::closeWebAction() {
    CUAdapter::closeWeb();
    removeChildByTag(CLOSE_TAG);
    removeFromParent();
}

}  // namespace tarnox
