/*
 * Runs the frame and the stack of scenes. Changes to the stack take effect at once in the list,
 * but the running scene is swapped only in `step`, after posted work, actions and timers, so code
 * in the middle of a frame never loses its scene. Popped scenes wait in a list of their own until
 * that swap cleans them up. Drawing uses a canvas in points, fitted into the frame in pixels. The
 * design resolution is worked out from the frame size known at that moment, so the frame size has
 * to be set first.
 */
#include "engine/scene/Director.h"

#include <algorithm>
#include <cmath>

#include "engine/action/ActionRunner.h"
#include "engine/action/Scheduler.h"
#include "engine/base/Clock.h"
#include "engine/base/MainThread.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/Renderer.h"

namespace engine {

Director& Director::shared() {
    // Never destroyed: nodes that statics hold still reach it while the process exits.
    static auto* director = new Director();
    return *director;
}

Director::Director()
    : scheduler_(make<Scheduler>()),
      touchDispatcher_(std::make_unique<TouchDispatcher>()),
      actionRunner_(std::make_unique<ActionRunner>()),
      renderer_(std::make_unique<Renderer>()) {}

Director::~Director() = default;

// ---- Canvas ----

void Director::setFrameSize(Size pixels) {
    // At least one pixel each way keeps the ratio and scale divisions away from zero.
    frameSize_ = {std::max(pixels.width, 1.0f), std::max(pixels.height, 1.0f)};
    if (!designed_) visibleSize_ = frameSize_;
}

void Director::setDesignResolution(Size design, Fit fit) {
    const double ratio = static_cast<double>(frameSize_.width) / frameSize_.height;
    // The small allowance stops rounding noise from adding a point. A design width of 960 on 1136
    // by 640 pixels gives a height of 540.8, rounded up to 541.
    const auto wholePoints = [](double length) { return std::ceil(length - 1e-6); };
    visibleSize_ = fit == Fit::FixedWidth ? Size(design.width, wholePoints(design.width / ratio))
                                          : Size(wholePoints(design.height * ratio), design.height);
    designed_ = true;
}

Rect Director::viewport() const {
    const float scale = std::min(frameSize_.width / visibleSize_.width, frameSize_.height / visibleSize_.height);
    const Size fitted(std::round(visibleSize_.width * scale), std::round(visibleSize_.height * scale));
    const Point margin(std::floor((frameSize_.width - fitted.width) / 2),
                       std::floor((frameSize_.height - fitted.height) / 2));
    // The canvas is rounded up to whole points; that alone must not leave a black line at the edge.
    if (margin.x < scale && margin.y < scale) return {{}, frameSize_};
    return {margin, fitted};
}

Point Director::pixelToPoint(Point pixel) const {
    const Rect view = viewport();
    // Pixels count down from the top and points up from the bottom, so y is turned over before the
    // margin comes off.
    return visibleSize_.at((static_cast<double>(pixel.x) - view.minX()) / view.size.width,
                           (static_cast<double>(frameSize_.height) - pixel.y - view.minY()) / view.size.height);
}

// ---- Scene stack ----

void Director::runWithScene(Scene* scene) {
    pushScene(scene);
}

void Director::pushScene(Scene* scene, Fade fade) {
    if (!scene) return;
    stack_.emplace_back(scene);
    beginChange(fade);
}

void Director::replaceScene(Scene* scene, Fade fade) {
    if (!scene) return;
    if (!stack_.empty()) discardTop();
    pushScene(scene, fade);
}

void Director::popScene() {
    popToSceneStackLevel(getSceneCount() - 1);
}

void Director::popToSceneStackLevel(int level) {
    // Any level below 1 counts as 1, and an empty stack is left alone.
    while (getSceneCount() > std::max(level, 1)) {
        discardTop();
        // Popping has no fade of its own and ends one that is under way.
        beginChange({});
    }
}

void Director::discardTop() {
    discarded_.push_back(std::move(stack_.back()));
    stack_.pop_back();
}

void Director::beginChange(Fade fade) {
    fade_ = fade;
    fadeElapsed_ = 0;
    touchDispatcher_->setEnabled(fade.seconds <= 0);
}

bool Director::isChangingScene() const {
    return fade_.seconds > 0 || (!stack_.empty() && stack_.back() != running_);
}

void Director::changeScene(float seconds) {
    if (fade_.seconds > 0) {
        touchDispatcher_->cancelAll();
        fadeElapsed_ += seconds;
        // In a fade of 1 second the old scene stays until 0.5 seconds, when the screen is black;
        // the new one is then uncovered until 1 second.
        if (fadeElapsed_ < fade_.seconds / 2) return;
        if (fadeElapsed_ >= fade_.seconds) beginChange({});
    }
    const bool fading = fade_.seconds > 0;
    switchToTop();
    // Without a fade this runs on every step, so finishTransition must bear repeated calls on the
    // same scene.
    if (const Ref<Scene> scene = running_; scene && !fading) scene->finishTransition();
}

void Director::switchToTop() {
    const bool changes = running_ != (stack_.empty() ? nullptr : stack_.back().get());
    if (changes && running_) running_->exit();
    // The list is taken out first, so a scene discarded during a cleanup joins a fresh list and
    // does not disturb this loop.
    for (const auto& scene : std::exchange(discarded_, {})) {
        // A scene that was popped and pushed again is still in use and must not be cleaned up.
        if (std::find(stack_.begin(), stack_.end(), scene) == stack_.end()) scene->cleanup();
    }
    if (!changes) return;

    // Leaving may have changed the stack once more, so the top is read only now. The outgoing scene is released
    // here, before the incoming one enters.
    running_ = stack_.empty() ? nullptr : stack_.back();
    if (!running_) return;
    running_->enter();
    if (sceneListener_) sceneListener_();
}

// ---- Frame ----

void Director::step(float seconds) {
    // Comes before the animation check, so the game can end while animation is stopped.
    if (endRequested_) return shutDown();
    if (!animating_) return;
    Clock::advance(seconds);
    MainThread::runPosted();
    actionRunner_->update(seconds);
    scheduler_->update(seconds);
    changeScene(seconds);
    ReleasePool::drain();
}

void Director::shutDown() {
    touchDispatcher_->cancelAll();
    while (!stack_.empty()) discardTop();
    // With the stack empty, this exits the running scene and cleans up the discarded ones.
    switchToTop();
    ReleasePool::drain();
    ended_ = true;
}

void Director::draw() {
    renderer_->beginFrame(frameSize_, viewport(), visibleSize_);
    if (running_) running_->visit(*renderer_, {});
    if (fade_.seconds > 0) {
        // Rises from 0 to 1 at half time and falls back: a quarter of the way through it is 0.5,
        // an alpha of 127.
        const float darkness = std::clamp(1 - std::abs(2 * fadeElapsed_ / fade_.seconds - 1), 0.0f, 1.0f);
        renderer_->drawQuad({}, {}, Rect({}, visibleSize_), {0, 0, 0, static_cast<std::uint8_t>(255 * darkness)});
    }
    if (overlay_) overlay_->visit(*renderer_, {});
    renderer_->endFrame();
}

void Director::restoreContext() {
    renderer_->forgetContext();
}

Size visibleSize() {
    return Director::shared().getVisibleSize();
}

Scene* runningScene() {
    return Director::shared().getRunningScene();
}

}  // namespace engine
