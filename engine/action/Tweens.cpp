// The actions that change one property of a node, and the steps that take no time.

#include <algorithm>
#include <cmath>

#include "engine/action/Actions.h"
#include "engine/action/Animation.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"

namespace engine::act {
namespace {

/// Puts the node at a share of the way: 0 at the start and exactly 1 at the end.
using Apply = std::function<void(Node&, float share)>;

/// Reads the node's state at the start of a run, and gives what plays that run.
using Begin = std::function<Apply(Node&)>;

// `begin_` runs at each start and replaces `apply_`, so a repeated tween sets out from where the
// node is by then. `seek` needs a `start` before it, since `apply_` is empty until then.
class Tween : public Action {
public:
    Tween(double seconds, Begin begin) : Action(seconds), begin_(std::move(begin)) {}

    void start(Node& node) override { apply_ = begin_(node); }
    void seek(Node& node, double time) override {
        // A timeless tween goes straight to its end instead of dividing by zero.
        apply_(node, getDuration() > 0 ? static_cast<float>(time / getDuration()) : 1);
    }

private:
    Begin begin_;
    Apply apply_;
};

Action* tween(float seconds, Begin begin) {
    return make<Tween>(seconds, std::move(begin));
}

/// A change that does not depend on the node's state.
Action* fixedTween(float seconds, Apply apply) {
    return tween(seconds, [apply = std::move(apply)](Node&) { return apply; });
}

// Acts once for each seek, and so relies on the runner and the combinations to seek a timeless
// action once per round.
Action* step(std::function<void(Node&)> act) {
    return fixedTween(0, [act = std::move(act)](Node& node, float) { act(node); });
}

Point lerp(Point from, Point to, float share) {
    return {std::lerp(from.x, to.x, share), std::lerp(from.y, to.y, share)};
}

std::uint8_t lerpChannel(int from, int to, float share) {
    // An ease can push the share outside 0 to 1. From 0 to 255 a share of 1.2 gives 306, which is
    // held at 255; the bare cast would wrap it to 50.
    return static_cast<std::uint8_t>(std::clamp(std::lround(from + (to - from) * share), 0L, 255L));
}

Apply scaling(const Node& node, Point to) {
    return [from = Point(node.getScaleX(), node.getScaleY()), to](Node& target, float share) {
        const Point scale = lerp(from, to, share);
        target.setScaleX(scale.x);
        target.setScaleY(scale.y);
    };
}

Apply turning(float from, float by) {
    return [=](Node& node, float share) { node.setRotation(from + by * share); };
}

Apply fading(int from, int to) {
    return [=](Node& node, float share) { node.setOpacity(lerpChannel(from, to, share)); };
}

}  // namespace

Action* moveTo(float seconds, Point position) {
    return tween(seconds, [=](Node& node) -> Apply {
        return [=, from = node.getPosition()](Node& target, float share) {
            target.setPosition(lerp(from, position, share));
        };
    });
}

Action* moveBy(float seconds, Point offset) {
    return tween(seconds, [=](Node& node) -> Apply {
        // Whatever else moves the node meanwhile adds up with this.
        return [=, from = node.getPosition(), last = node.getPosition()](Node& target, float share) mutable {
            // Shifts the starting point by what others have moved the node since the last seek.
            // For an offset of 20 from 0, the node stands at 10 halfway; if something pushes it to
            // 13, `from` becomes 3 and the move ends at 23.
            from += target.getPosition() - last;
            last = from + offset * share;
            target.setPosition(last);
        };
    });
}

Action* scaleTo(float seconds, float scale) {
    return scaleTo(seconds, scale, scale);
}

Action* scaleTo(float seconds, float scaleX, float scaleY) {
    return tween(seconds, [=](Node& node) { return scaling(node, {scaleX, scaleY}); });
}

Action* scaleBy(float seconds, float factor) {
    return tween(seconds,
                 [=](Node& node) { return scaling(node, Point(node.getScaleX(), node.getScaleY()) * factor); });
}

Action* rotateTo(float seconds, float degrees) {
    return tween(seconds, [=](Node& node) {
        // The remainder lies between -180 and 180. From 350 to 10 degrees the difference of -340
        // becomes 20, so the turn runs from -10, which looks the same as 350, and ends on the
        // requested 10 itself.
        const float by = std::remainder(degrees - node.getRotation(), 360.0f);
        return turning(degrees - by, by);
    });
}

Action* rotateBy(float seconds, float degrees) {
    // Drops whole turns first, so 725 degrees starts as 5. An endlessly repeated spin thus keeps
    // its angle small, where a float is still precise.
    return tween(seconds, [=](Node& node) { return turning(std::fmod(node.getRotation(), 360.0f), degrees); });
}

Action* fadeIn(float seconds) {
    return fixedTween(seconds, fading(0, 255));
}

Action* fadeOut(float seconds) {
    return fixedTween(seconds, fading(255, 0));
}

Action* fadeTo(float seconds, int opacity) {
    return tween(seconds, [=](Node& node) { return fading(node.getOpacity(), opacity); });
}

Action* tintTo(float seconds, Color color) {
    return tween(seconds, [=](Node& node) -> Apply {
        return [=, from = node.getColor()](Node& target, float share) {
            target.setColor({lerpChannel(from.r, color.r, share), lerpChannel(from.g, color.g, share),
                             lerpChannel(from.b, color.b, share)});
        };
    });
}

Action* orbit(float seconds, float fromDegrees, float byDegrees) {
    return fixedTween(seconds, [=](Node& node, float share) { node.setOrbitAngle(fromDegrees + byDegrees * share); });
}

// On a node of another type this just lets the time pass.
Action* progressFromTo(float seconds, float fromPercent, float toPercent) {
    return fixedTween(seconds, [=](Node& node, float share) {
        if (auto* timer = dynamic_cast<ProgressTimer*>(&node)) {
            timer->setPercentage(std::lerp(fromPercent, toPercent, share));
        }
    });
}

// The animation must not be null, as its length is read here. The action then holds a reference,
// so the caller need not keep it.
Action* animate(Animation* animation) {
    const int count = static_cast<int>(animation->getFrames().size());
    return fixedTween(
        animation->getDelay() * static_cast<float>(count), [count, held = Ref(animation)](Node& node, float share) {
            auto* sprite = dynamic_cast<Sprite*>(&node);
            if (!sprite || count == 0) return;
            // Four frames at a share of 0.6 give 2.4, hence index 2. At share 1 the product is 4,
            // one past the last frame, so the clamp keeps index 3.
            sprite->setTexture(held->getFrames()[std::clamp(static_cast<int>(share * count), 0, count - 1)]);
        });
}

// Changes nothing; its length alone holds back the steps that follow in a sequence.
Action* delay(float seconds) {
    return fixedTween(seconds, [](Node&, float) {});
}

Action* show() {
    return step([](Node& node) { node.setVisible(true); });
}

Action* hide() {
    return step([](Node& node) { node.setVisible(false); });
}

// The runner holds a reference to the node while it goes through its actions, so the node outlives
// this step even if the parent held the last other one.
Action* removeSelf() {
    return step([](Node& node) { node.removeFromParent(); });
}

// The callback stays in the action, so a repeat calls it again in each round.
Action* call(Callback<Node*> callback) {
    return step([callback = std::move(callback)](Node& node) { callback(&node); });
}

Action* call(Callback<> callback) {
    return step([callback = std::move(callback)](Node&) { callback(); });
}

}  // namespace engine::act
