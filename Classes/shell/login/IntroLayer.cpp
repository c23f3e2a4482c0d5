#include "shell/login/IntroLayer.h"

#include "Helper/CUAdapter.h"
#include "shell/login/LoginScene.h"
#include "widget/Kit.h"

namespace tarnox {
namespace {

/// Whether the intro video has been started once on this device.
constexpr std::string_view VIDEO_SHOWN_KEY = "is_show";
constexpr std::string_view INTRO_VIDEO = "video/cg.mp4";
constexpr float SPLASH_SECONDS = 3.0f;
/// For a host that never says that the video has ended.
constexpr float LONGEST_VIDEO_SECONDS = 35.0f;
/// Leaves the notification's call before the scene changes.
constexpr float LEAVING_SECONDS = 0.01f;

}  // namespace

Scene* IntroLayer::scene() {
    return Scene::create(create());
}

IntroLayer* IntroLayer::create() {
    return make<IntroLayer>();
}

bool IntroLayer::init() {
    Notifications::observe("VIDEO_COMPLETION", {this, &IntroLayer::moviePlaybackFinished});
    addSprite(*this, "Res/login/login_startpage_bg.png", {.at = screenCenter()});
    playerState().setDevice();
    if (playerState().getPlatform() != PLATFORM_NONE) CUAdapter::SDKInit();
    return true;
}

void IntroLayer::onEnter() {
    if (Settings::getBool(VIDEO_SHOWN_KEY)) {
        scheduleOnce(&IntroLayer::makeTransition, SPLASH_SECONDS);
        return;
    }
    // Written before the video plays, so that a run killed during the video does not play it again.
    Settings::setBool(VIDEO_SHOWN_KEY, true);
    scheduleOnce(&IntroLayer::androidintro, SPLASH_SECONDS);
}

void IntroLayer::onExit() {
    Notifications::remove(this, "VIDEO_COMPLETION");
}

void IntroLayer::androidintro() {
    CUAdapter::playVedio(INTRO_VIDEO);
    scheduleOnce(&IntroLayer::makeTransition, LONGEST_VIDEO_SECONDS);
}

void IntroLayer::makeTransition() {
    moviePlaybackFinished();
}

void IntroLayer::moviePlaybackFinished() {
    scheduleOnce(&IntroLayer::one, LEAVING_SECONDS);
}

void IntroLayer::one() {
    // The video's end and the fall-back may both come before the new scene shows.
    if (std::exchange(leaving_, true)) return;
    Director::shared().replaceScene(LoginScene::scene());
}

}  // namespace tarnox
