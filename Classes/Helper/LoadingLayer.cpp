/*
 * Covers the scene with a translucent black veil, a centred plate and a wheel that turns until the
 * layer goes.
 */
#include "Helper/LoadingLayer.h"

#include "Helper/NativeCache.h"
#include "engine/action/Actions.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Sprite.h"

namespace tarnox {
namespace {

constexpr int TOUCH_PRIORITY = -200;
constexpr int Z_ORDER = 16;
constexpr Color4 VEIL{0, 0, 0, 125};
constexpr float TURN_SECONDS = 1.5f;
constexpr float TURN_DEGREES = 359;

}  // namespace

LoadingLayer* LoadingLayer::create() {
    return make<LoadingLayer>();
}

LoadingLayer::LoadingLayer() {
    setTag(TAG);
    setZOrder(Z_ORDER);
    listenForTouches(TOUCH_PRIORITY, true);
    addChild(ColorLayer::create(VEIL));
    addChild(Sprite::create("Res/common/common_loading_bg.png"))->setPosition(center());
    Sprite* wheel = addChild(Sprite::create("Res/common/common_loading_rotate.png"));
    wheel->setPosition(center());
    wheel->runAction(act::repeatForever(act::rotateBy(TURN_SECONDS, TURN_DEGREES)));
}

LoadingLayer::~LoadingLayer() {
    // Clearing here rather than in the callers means the flag falls however the layer ends, even
    // when it goes down with its scene. `NativeCache::unLock` counts on this.
    playerState().clearLock();
}

}  // namespace tarnox
