/*
 * Turns a route into a request, and the reply into a screen whose place on the stack depends on
 * `level_`.
 */
#include "Helper/PushScene.h"

#include "Helper/NetConnect.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"

namespace tarnox {

PushScene::PushScene(TARGETSCENES route, int level, Callback<> unsuccessful)
    : route_(route), level_(level), unsuccessful_(std::move(unsuccessful)) {}

void PushScene::request() {
    const auto request = Routes::requestOf(route_);
    // Both halves are checked before anything is sent, because `sceneHander` calls the maker
    // without testing it.
    if (request && Routes::makerOf(route_)) {
        NetConnect::requestLoading(this, &PushScene::sceneHander, nullptr, unsuccessful_, *request);
    } else {
        log::warning("no screen for route " + std::to_string(route_));
        unsuccessful_();
    }
}

void PushScene::sceneHander(const Dictionary& data) {
    Scene* scene = Routes::makerOf(route_)(data);
    if (!scene) {
        unsuccessful_();
    } else if (level_ < PUSH) {
        Director::shared().replaceScene(scene);
    } else {
        // Popping comes first, so the new screen lands on top of the level that was kept.
        if (level_ > PUSH) Director::shared().popToSceneStackLevel(level_);
        Director::shared().pushScene(scene);
    }
}

}  // namespace tarnox
