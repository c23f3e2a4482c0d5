/*
 * Keeps a tree of nodes that are placed, drawn, entered and left together. Transforms are worked
 * out afresh from the fields at each call, and `visit` hands the product down while drawing. A
 * parent holds counted references to its children, which point back with a plain pointer, and
 * `children_` stays sorted by z because `drawTree` relies on it. `adopt` and `removeChild` pass
 * stage changes on through `enter`, `finishTransition` and `exit`, which also keep the touch
 * registration in step. Hooks run in the midst of these, so state is checked again after them.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/action/Action.h"
#include "engine/action/ActionRunner.h"
#include "engine/action/Scheduler.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace engine {
namespace {

constexpr float RADIANS_PER_DEGREE = std::numbers::pi_v<float> / 180;

}  // namespace

Node* Node::create() {
    return make<Node>();
}

Node::Node() = default;

Node::~Node() {
    // A child may outlive its parent through another reference, and must not keep a pointer to it.
    for (const auto& child : children_) child->parent_ = nullptr;
}

// ---- Place and size ----

void Node::setContentSize(Size size) {
    size_ = size;
}

// Scales and turns about the anchor, then shifts the result so that the anchor lands on its place.
// A 100 by 50 node with a centred anchor, scale 2 and position (200, 100) has its pivot at (50,
// 25), which the map takes to (100, 50), so its corner comes to (100, 50).
Transform Node::transformWithScale(Point scale) const {
    const Point pivot = size_.at(anchor_.x, anchor_.y);
    const Point place = ignoresAnchor_ ? position_ + pivot : position_;
    Transform map{scale.x, 0, 0, scale.y, 0, 0};
    if (rotation_ != 0) {
        const float cosine = std::cos(rotation_ * RADIANS_PER_DEGREE);
        // The minus makes positive degrees turn clockwise while y grows upwards.
        const float sine = -std::sin(rotation_ * RADIANS_PER_DEGREE);
        map = {cosine * scale.x, sine * scale.x, -sine * scale.y, cosine * scale.y, 0, 0};
    }
    const Point corner = place - map.apply(pivot);
    map.tx = corner.x;
    map.ty = corner.y;
    return map;
}

Transform Node::nodeToParentTransform() const {
    return transformWithScale(scale_);
}

Transform Node::nodeToWorldTransform() const {
    return parent_ ? parent_->nodeToWorldTransform() * nodeToParentTransform() : nodeToParentTransform();
}

Rect Node::boundingBox() const {
    return nodeToParentTransform().apply(Rect({}, size_));
}

Rect Node::worldBoundingBox() const {
    return nodeToWorldTransform().apply(Rect({}, size_));
}

Point Node::convertToNodeSpace(Point world) const {
    return nodeToWorldTransform().inverted().apply(world);
}

Point Node::convertToWorldSpace(Point local) const {
    return nodeToWorldTransform().apply(local);
}

Point Node::convertToParentSpace(Point world) const {
    return parent_ ? parent_->convertToNodeSpace(world) : world;
}

// Tests the upright box, so a node turned by 45 degrees also accepts points in the box's corners,
// outside its picture.
bool Node::containsWorldPoint(Point world) const {
    return boundingBox().contains(convertToParentSpace(world));
}

// ---- Looks ----

bool Node::isVisibleInTree() const {
    return visible_ && (!parent_ || parent_->isVisibleInTree());
}

void Node::setColor(Color color) {
    color_ = color;
}

void Node::setOpacity(int opacity) {
    opacity_ = std::clamp(opacity, 0, 255);
}

Color4 Node::displayedColor() const {
    int opacity = opacity_;
    // The walk ends at the first ancestor that does not cascade, even if one above it does. An
    // opacity of 128 under a cascading parent of 128 gives 64.
    for (const Node* above = parent_; above && above->cascadesOpacity_; above = above->parent_) {
        opacity = opacity * above->opacity_ / 255;
    }
    return {color_.r, color_.g, color_.b, static_cast<std::uint8_t>(opacity)};
}

bool Node::isClippedAt(Point world) const {
    if (clipRect_ && !clipRect_->contains(convertToNodeSpace(world))) return true;
    return parent_ && parent_->isClippedAt(world);
}

std::string Node::shownText() const {
    return {};
}

std::string Node::shownImage() const {
    return {};
}

void Node::visit(Renderer& renderer, const Transform& parentToWorld) {
    if (!visible_) return;
    // The cosine narrows the picture: 60 degrees halves its width and 180 gives -1, which mirrors
    // it. `nodeToParentTransform` leaves this out, so boxes and touch tests do not change.
    const float facing = orbitAngle_ == 0 ? 1 : std::cos(orbitAngle_ * RADIANS_PER_DEGREE);
    const Transform toWorld = parentToWorld * transformWithScale({scale_.x * facing, scale_.y});
    if (clipRect_) renderer.pushClip(toWorld.apply(*clipRect_));
    drawTree(renderer, toWorld);
    if (clipRect_) renderer.popClip();
}

void Node::drawTree(Renderer& renderer, const Transform& toWorld) {
    std::size_t index = 0;
    // Stops at the first child that is not behind the parent; the second loop carries on from the
    // same index.
    for (; index < children_.size() && children_[index]->zOrder_ < 0; ++index)
        children_[index]->visit(renderer, toWorld);
    draw(renderer, toWorld);
    for (; index < children_.size(); ++index) children_[index]->visit(renderer, toWorld);
}

void Node::draw(Renderer&, const Transform&) {}

// ---- Tree ----

void Node::adopt(Node* child, std::optional<int> z, std::optional<int> tag) {
    if (!child) return;
    // The hooks below may drop the last outside reference to this node.
    const Ref<Node> self = this;
    const Ref<Node> held = child;
    // Comes before `parent_` changes, since it works through the old parent. Without clean-up the
    // actions and timers move along.
    child->removeFromParent(false);
    child->zOrder_ = z.value_or(child->zOrder_);
    child->tag_ = tag.value_or(child->tag_);
    child->parent_ = this;
    insertInOrder(held);
    // Off the stage the child only waits; this node's own `enter` will bring it on later.
    if (!running_) return;
    child->enter();
    if (transitionFinished_) child->finishTransition();
}

void Node::insertInOrder(Ref<Node> child) {
    // The upper bound puts a newcomer after its equals: a new 0 among 0, 0, 1 becomes the third
    // child.
    const auto place = std::upper_bound(children_.begin(), children_.end(), child->zOrder_,
                                        [](int z, const Ref<Node>& other) { return z < other->zOrder_; });
    children_.insert(place, std::move(child));
}

void Node::setZOrder(int z) {
    zOrder_ = z;
    if (!parent_) return;
    // The parent's list may hold the only reference, which the next line erases. Even an unchanged
    // z moves the node behind its equals in the list, so it is drawn after them.
    Ref<Node> self = this;
    std::erase(parent_->children_, this);
    parent_->insertInOrder(std::move(self));
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) return;
    const Ref<Node> self = this;
    // The caller may be deep inside one of the child's own functions.
    ReleasePool::hold(child);
    // Runs while the child is still linked, so `onExit` can reach its parent.
    child->exit();
    // Its exit may have removed it already, or moved it elsewhere.
    if (child->parent_ != this) return;
    if (cleanup) child->cleanup();
    child->parent_ = nullptr;
    std::erase(children_, child);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    removeChild(getChildByTag(tag), cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    const Ref<Node> self = this;
    // A child that a hook has already taken away is passed over by `removeChild`, and one that a
    // hook adds meanwhile stays.
    for (const auto& child : std::vector(children_)) removeChild(child, cleanup);
}

void Node::removeFromParent(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

Node* Node::getChildByTag(int tag) const {
    for (const auto& child : children_) {
        if (child->tag_ == tag) return child;
    }
    return nullptr;
}

// ---- Stage. Any hook may add or remove any node, so each loop works on a copy and checks before every step. ----

void Node::enter() {
    if (running_) return;
    running_ = true;
    // Registers ahead of the children, so that at equal priority a child, registered later, is
    // asked first.
    if (touchEnabled_) Director::shared().getTouchDispatcher().add(*this);
    for (const auto& child : std::vector(children_)) {
        if (running_ && child->parent_ == this) child->enter();
    }
    // A child's hook may have taken this node off the stage, or off and on again; in the second
    // case the nested call has already run `onEnter`.
    if (!running_ || entered_) return;
    entered_ = true;
    onEnter();
}

void Node::finishTransition() {
    if (!running_ || transitionFinished_) return;
    transitionFinished_ = true;
    for (const auto& child : std::vector(children_)) {
        if (running_ && child->parent_ == this) child->finishTransition();
    }
    if (running_) onEnterTransitionDidFinish();
}

void Node::exit() {
    if (!running_) return;
    // Cleared first, so that a nested `exit` returns at once and a child added by a hook does not
    // enter.
    running_ = false;
    transitionFinished_ = false;
    if (touchEnabled_) Director::shared().getTouchDispatcher().remove(*this);
    for (const auto& child : std::vector(children_)) {
        if (child->parent_ == this) child->exit();
    }
    // Pairs the hooks: a node removed before its own `onEnter` ran gets no `onExit` either.
    if (std::exchange(entered_, false)) onExit();
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAll();
    for (const auto& child : std::vector(children_)) child->cleanup();
}

void Node::onEnter() {}
void Node::onEnterTransitionDidFinish() {}
void Node::onExit() {}

// ---- Actions and timers ----

Action* Node::runAction(Action* action) {
    if (action) Director::shared().getActionRunner().add(*this, *action);
    return action;
}

void Node::stopAction(Action* action) {
    std::erase(actions_, action);
}

void Node::stopActionByTag(int tag) {
    std::erase_if(actions_, [tag](const Ref<Action>& action) { return action->getTag() == tag; });
}

void Node::stopAllActions() {
    // Through a local, because an action may hold the last reference to something that stops actions as it goes.
    const auto stopped = std::exchange(actions_, {});
}

void Node::addTimer(Callback<float> callback, float seconds, TimerKind kind) {
    Scheduler& scheduler = Director::shared().getScheduler();
    Scheduler::Timer timer{std::move(callback), seconds, kind != TimerKind::Repeating, this};
    // A node without timers has none to match, so its first one goes straight into the list, as
    // separate ones do. The flag stays set when `removeTimer` takes single timers away.
    if (kind == TimerKind::Separate || !hasTimers_) {
        scheduler.timers_.push_back(std::move(timer));
    } else {
        scheduler.add(std::move(timer));
    }
    hasTimers_ = true;
}

void Node::removeTimer(const CallbackKey& key) {
    if (hasTimers_) Director::shared().getScheduler().remove(this, key);
}

void Node::unscheduleAll() {
    if (std::exchange(hasTimers_, false)) Director::shared().getScheduler().removeStageTimers(this);
}

// ---- Touches ----

void Node::listenForTouches(int priority, bool swallow) {
    swallowsTouches_ = swallow;
    // The qualified calls pass by any override. The priority is set first, so that a node on the
    // stage registers with it in place.
    Node::setTouchPriority(priority);
    Node::setTouchEnabled(true);
}

void Node::setTouchEnabled(bool enabled) {
    // An unchanged value must not register the node twice. Off the stage only the flag changes,
    // and `enter` registers later.
    if (std::exchange(touchEnabled_, enabled) == enabled || !running_) return;
    TouchDispatcher& dispatcher = Director::shared().getTouchDispatcher();
    enabled ? dispatcher.add(*this) : dispatcher.remove(*this);
}

void Node::setTouchPriority(int priority) {
    touchPriority_ = priority;
}

bool Node::touchBegan(const Touch&) {
    return false;
}

void Node::touchMoved(const Touch&) {}
void Node::touchEnded(const Touch&) {}
void Node::touchCancelled(const Touch&) {}

}  // namespace engine
