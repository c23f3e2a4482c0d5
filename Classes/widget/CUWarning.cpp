/*
 * Keeps one toast node on the running scene and takes it through a cycle: show adds a line and
 * waits, startFading sets the rhythm, and fadeNewest fades one line a beat, newest first, until
 * none is left and the node removes itself. An accepted text restarts the cycle. Leaving the stage
 * drops the shared reference, so the next text builds a toast in the scene that runs then.
 */
#include "widget/CUWarning.h"

#include "engine/action/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "widget/Layout.h"

namespace tarnox {
namespace {

constexpr int TOAST_Z = 1000;
constexpr std::size_t MAX_LINES = 3;
constexpr float SHOW_SECONDS = 1;
constexpr float FADE_INTERVAL = 0.3f;
constexpr float FADE_SECONDS = 0.5f;

WeakRef<CUWarning> instance;

}  // namespace

void CUWarning::create(std::string_view text) {
    if (CUWarning* toast = getInstance()) toast->show(text);
}

void CUWarning::create(const char* text) {
    if (text) create(std::string_view(text));
}

CUWarning* CUWarning::getInstance() {
    if (!instance && runningScene()) instance = runningScene()->addChild(make<CUWarning>(), TOAST_Z);
    return instance;
}

void CUWarning::onExit() {
    if (instance == this) instance = nullptr;
    clear();
    removeFromParent();
}

void CUWarning::show(std::string_view text) {
    if (containers_.size() >= MAX_LINES) return;
    // Stops a fade that is under way, so the lines still standing wait the full second again with
    // the new one.
    unscheduleAll();

    Point position = onScreen(0.5, 0.6);
    if (!containers_.empty() && containers_.back()->getString() == text) {
        position = containers_.back()->getPosition() + Point(0, containers_.back()->height());
    } else {
        clear();
    }

    const float width = 0.9f * visibleSize().width;
    Label* shadow = addLabel(*this, text, verdana(30, palette::BLACK).wrapped(width), {.at = position});
    addLabel(*shadow, text, verdana(30, palette::YELLOW).wrapped(width),
             {.at = Point(-2, 1), .anchor = anchors::BOTTOM_LEFT});
    // The yellow text is a child of the black one and follows its fade only through this.
    shadow->setCascadeOpacity(true);
    containers_.emplace_back(shadow);
    scheduleOnce(&CUWarning::startFading, SHOW_SECONDS);
}

void CUWarning::startFading() {
    schedule(&CUWarning::fadeNewest, FADE_INTERVAL);
}

void CUWarning::fadeNewest() {
    if (containers_.empty()) {
        removeFromParent();
        return;
    }
    containers_.back()->runAction(act::fadeOut(FADE_SECONDS));
    // Only the list lets go here; the label stays a child and goes on fading until clear.
    containers_.pop_back();
}

void CUWarning::clear() {
    removeAllChildren();
    containers_.clear();
}

}  // namespace tarnox
