#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Touch.h"

namespace engine {
namespace {

/// A finger that has moved less than this, in points, may still be tapping.
constexpr float DRAG_THRESHOLD = 8;

/// The share of the finger's way that the content follows beyond its ends.
constexpr float OVERSHOOT_GRIP = 0.4f;

/// The speed of a fling is that of about the last so many seconds of the drag.
constexpr float SPEED_MEMORY = 0.04f;

// Points per second.
constexpr float TOP_SPEED = 4000;
constexpr float REST_SPEED = 30;

// Rates of decay per second: of a fling's speed, and of the spring that pulls the content back to an end.
constexpr float FRICTION = 2.8f;
constexpr float STIFFNESS = 14;

constexpr float REST_DISTANCE = 0.5f;

}  // namespace

ScrollView* ScrollView::create(Size viewSize, Node* container, ScrollDirection direction) {
    return make<ScrollView>(viewSize, container, direction);
}

ScrollView::ScrollView(Size viewSize, Node* container, ScrollDirection direction) : direction_(direction) {
    setViewSize(viewSize);
    setContainer(container ? container : Node::create());
    listenForTouches(0, false);
}

void ScrollView::setContainer(Node* container) {
    if (!container) return;
    if (container != container_) {
        if (container_) removeChild(container_);
        container_ = addChild(container);
    }
    container->setAnchorPoint(anchors::BOTTOM_LEFT);
    setContentOffset({});
}

void ScrollView::setViewSize(Size size) {
    Node::setContentSize(size);
    setClipSize(size);
    viewChanged();
}

void ScrollView::setContentSize(Size size) {
    container_->setContentSize(size);
}

void ScrollView::setContentOffset(Point offset) {
    shiftTo(offset);
    stopCoasting();
}

void ScrollView::shiftTo(Point offset) {
    container_->setPosition(offset);
    viewChanged();
}

Point ScrollView::getContentOffset() const {
    return container_->getPosition();
}

float ScrollView::topOffset() const {
    return height() - container_->height();
}

Point ScrollView::clampOffset(Point offset) const {
    if (direction_ == ScrollDirection::Horizontal) {
        return {std::clamp(offset.x, std::min(width() - container_->width(), 0.0f), 0.0f), offset.y};
    }
    return {offset.x, std::clamp(offset.y, topOffset(), std::max(topOffset(), 0.0f))};
}

float ScrollView::along(Point point) const {
    return direction_ == ScrollDirection::Horizontal ? point.x : point.y;
}

float ScrollView::overshoot() const {
    return along(getContentOffset() - clampOffset(getContentOffset()));
}

void ScrollView::moveBy(float distance) {
    const Point axis = direction_ == ScrollDirection::Horizontal ? Point{1, 0} : Point{0, 1};
    shiftTo(getContentOffset() + axis * distance);
}

void ScrollView::setTouchEnabled(bool enabled) {
    Node::setTouchEnabled(enabled);
    if (enabled || !touchId_) return;
    speed_ = 0;
    release();
}

bool ScrollView::touchBegan(const Touch& touch) {
    if (touchId_ && touchId_ != touch.getId()) return false;
    if (!isTouchEnabled() || !isVisibleInTree() || isClippedAt(touch.getLocation())) return false;
    touchId_ = touch.getId();
    // A finger that catches moving content has it in hand at once.
    dragging_ = std::exchange(coasting_, false);
    speed_ = draggedThisFrame_ = 0;
    unschedule(&ScrollView::coast);
    schedule(&ScrollView::measureSpeed);
    return true;
}

void ScrollView::touchMoved(const Touch& touch) {
    if (touchId_ != touch.getId()) return;
    const Point from = dragging_ ? touch.getPreviousLocation() : touch.getStartLocation();
    const float way = along(convertToNodeSpace(touch.getLocation()) - convertToNodeSpace(from));
    if (!dragging_ && std::abs(way) < DRAG_THRESHOLD) return;
    dragging_ = true;

    // Work from where the content would be with a full grip, so that dragging back retraces the same way.
    const float beyond = overshoot();
    const float unresisted = way + beyond / OVERSHOOT_GRIP - beyond;
    const Point free = getContentOffset() + Point{unresisted, unresisted};
    const float distance = unresisted - along(free - clampOffset(free)) * (1 - OVERSHOOT_GRIP);
    draggedThisFrame_ += distance;
    moveBy(distance);
}

void ScrollView::touchEnded(const Touch& touch) {
    if (touchId_ == touch.getId()) release();
}

void ScrollView::touchCancelled(const Touch& touch) {
    if (touchId_ != touch.getId()) return;
    speed_ = 0;
    release();
}

void ScrollView::onExit() {
    if (isMoving()) shiftTo(clampOffset(getContentOffset()));
    touchId_.reset();
    dragging_ = false;
    unschedule(&ScrollView::measureSpeed);
    stopCoasting();
}

void ScrollView::measureSpeed(float seconds) {
    if (seconds <= 0) return;
    const float sample = std::exchange(draggedThisFrame_, 0.0f) / seconds;
    speed_ = std::lerp(sample, speed_, std::exp(-seconds / SPEED_MEMORY));
}

void ScrollView::release() {
    touchId_.reset();
    unschedule(&ScrollView::measureSpeed);
    speed_ = std::clamp(speed_, -TOP_SPEED, TOP_SPEED);
    const bool coasts = std::exchange(dragging_, false) && (std::abs(speed_) > REST_SPEED || overshoot() != 0);
    coasting_ = coasts;
    if (coasts) schedule(&ScrollView::coast);
    if (const auto delegate = delegate_.lock()) delegate->scrollViewFingerLifted(this);
    if (!coasts) reportStop();
}

void ScrollView::coast(float seconds) {
    if (const float beyond = overshoot(); beyond != 0) {
        // A critically damped spring, solved exactly so that a long frame cannot make it swing.
        const float decay = std::exp(-STIFFNESS * seconds);
        const float drift = (speed_ + STIFFNESS * beyond) * seconds;
        speed_ = (speed_ - STIFFNESS * drift) * decay;
        moveBy((beyond + drift) * decay - beyond);
    } else {
        const float lost = speed_ * (1 - std::exp(-FRICTION * seconds));
        speed_ -= lost;
        moveBy(lost / FRICTION);
    }
    if (std::abs(speed_) < REST_SPEED && std::abs(overshoot()) < REST_DISTANCE) {
        setContentOffset(clampOffset(getContentOffset()));
    }
}

void ScrollView::stopCoasting() {
    if (!std::exchange(coasting_, false)) return;
    unschedule(&ScrollView::coast);
    reportStop();
}

void ScrollView::reportStop() {
    if (const auto delegate = delegate_.lock()) delegate->scrollViewAboutToStop(this);
}

}  // namespace engine
