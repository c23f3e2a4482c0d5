// The actions that are made of other actions.

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/action/ActionRunner.h"
#include "engine/action/Actions.h"
#include "engine/scene/Director.h"

namespace engine::act {
namespace {

using Parts = std::vector<Ref<Action>>;

constexpr double FOR_EVER = std::numeric_limits<double>::infinity();

// The runner knows just the outermost action, so a nested sequence or repeat learns here that the
// whole run was stopped.
bool stopped() {
    return !Director::shared().getActionRunner().isCurrentStillRunning();
}

Parts hold(const std::vector<Action*>& actions) {
    Parts parts;
    for (Action* action : actions) {
        // Null entries are skipped, so a list may hold a step that is absent.
        if (action) parts.emplace_back(action);
    }
    return parts;
}

// Plays its steps by position: `currentBegins_` is the summed length of the finished ones. With
// steps of 0.2 s and 0.3 s, a seek to 0.25 gives the first its last seek at 0.2, then starts the
// second and seeks it to 0.05.
class Sequence : public Action {
public:
    Sequence(double duration, Parts steps) : Action(duration), steps_(std::move(steps)) {}

    void start(Node&) override {
        current_ = 0;
        currentBegins_ = 0;
        currentStarted_ = false;
    }

    void seek(Node& node, double time) override {
        while (current_ < steps_.size()) {
            Action& step = *steps_[current_];
            if (!currentStarted_ && step.getDuration() > 0 && stopped()) return;
            if (!std::exchange(currentStarted_, true)) step.start(node);
            // At the full duration every step left is finished, even if rounding puts the end of
            // the last one slightly later.
            if (time < getDuration() && time < currentBegins_ + step.getDuration()) {
                return step.seek(node, time - currentBegins_);
            }
            currentBegins_ += step.getDuration();
            currentStarted_ = false;
            ++current_;
            step.seek(node, step.getDuration());
        }
    }

private:
    Parts steps_;
    std::size_t current_ = 0;
    double currentBegins_ = 0;
    bool currentStarted_ = false;
};

class Spawn : public Action {
public:
    Spawn(double duration, Parts actions) : Action(duration), actions_(std::move(actions)) {}

    void start(Node& node) override {
        // Marks which actions have had their last seek. Without it a short action would force its
        // end state on the node in each frame until the longest one ends, and a timeless call
        // would be repeated.
        finished_.assign(actions_.size(), false);
        for (const auto& action : actions_) action->start(node);
    }

    void seek(Node& node, double time) override {
        for (std::size_t index = 0; index < actions_.size(); ++index) {
            if (finished_[index]) continue;
            Action& action = *actions_[index];
            finished_[index] = time >= action.getDuration();
            action.seek(node, std::min(time, action.getDuration()));
        }
    }

private:
    Parts actions_;
    std::vector<bool> finished_;
};

class Repeat : public Action {
public:
    // Infinity times a length of zero is not a number, so the endless case sets its duration
    // directly.
    Repeat(Action* action, double times)
        : Action(times == FOR_EVER ? FOR_EVER : action->getDuration() * times), action_(action), times_(times) {}

    void start(Node& node) override {
        done_ = 0;
        action_->start(node);
    }

    void seek(Node& node, double time) override {
        const double once = action_->getDuration();
        // Completes each round that `time` has passed, so none loses its last seek in a long
        // frame. With three rounds of 0.5 s, a seek to 1.2 finishes two and seeks the third to
        // 0.2. The test against the whole duration completes the last round despite rounding.
        while (done_ < times_ && (time >= getDuration() || time >= (done_ + 1) * once)) {
            action_->seek(node, once);
            if (++done_ >= times_ || stopped()) return;
            action_->start(node);
            // Something timeless that is repeated for ever runs once a frame.
            if (once == 0 && times_ == FOR_EVER) return;
        }
        // In the first round `time` is passed on as it is, because zero times the length of an
        // endless inner action would not be a number.
        if (done_ < times_) action_->seek(node, done_ > 0 ? time - done_ * once : time);
    }

private:
    Ref<Action> action_;
    double times_;
    double done_ = 0;
};

class Ease : public Action {
public:
    Ease(Action* action, std::function<double(double)> curve)
        : Action(action->getDuration()), action_(action), curve_(std::move(curve)) {}

    void start(Node& node) override { action_->start(node); }

    void seek(Node& node, double time) override {
        const double duration = getDuration();
        // The end bypasses the curve, so the action lands exactly on its duration and a zero
        // length is not divided by. Negative times, which an outer ease may send, are raised to 0,
        // as a fractional power of a negative share has no real value.
        action_->seek(node, time >= duration ? duration : curve_(std::max(time, 0.0) / duration) * duration);
    }

private:
    Ref<Action> action_;
    std::function<double(double)> curve_;
};

// Halfway this gives 2 to the power of -5, about 0.031. Zero is set apart because the formula
// would leave about 0.001 there.
double exponential(double t) {
    return t <= 0 ? 0 : std::exp2(10 * (t - 1));
}

// Dips below 0 before it rises to 1: at 0.5 it gives about -0.088, so the eased action is sought
// before its start. Mirrored by `outOf`, it overshoots to about 1.088 instead.
double back(double t) {
    constexpr double OVERSHOOT = 1.70158;
    return t * t * ((OVERSHOOT + 1) * t - OVERSHOOT);
}

/// The ease-out that mirrors an ease-in.
auto outOf(auto in) {
    return [=](double t) { return 1 - in(1 - t); };
}

// Plays the ease-in at half size, then its mirror image. With a rate of 2, a share of 0.25 becomes
// 0.125 and 0.75 becomes 0.875.
auto inAndOutOf(auto in) {
    return [=](double t) { return t < 0.5 ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2; };
}

auto power(double rate) {
    return [=](double t) { return std::pow(t, rate); };
}

}  // namespace

Action* sequence(const std::vector<Action*>& steps) {
    Parts parts = hold(steps);
    double duration = 0;
    // A step that repeats for ever makes the sum infinite, and the steps behind it are not reached
    // by time.
    for (const auto& part : parts) duration += part->getDuration();
    return make<Sequence>(duration, std::move(parts));
}

Action* spawn(const std::vector<Action*>& actions) {
    Parts parts = hold(actions);
    double duration = 0;
    for (const auto& part : parts) duration = std::max(duration, part->getDuration());
    return make<Spawn>(duration, std::move(parts));
}

Action* repeat(Action* action, int times) {
    return make<Repeat>(action, times);
}

Action* repeatForever(Action* action) {
    return make<Repeat>(action, FOR_EVER);
}

Action* easeIn(Action* action, float rate) {
    return make<Ease>(action, power(rate));
}

Action* easeOut(Action* action, float rate) {
    return make<Ease>(action, outOf(power(rate)));
}

Action* easeInOut(Action* action, float rate) {
    return make<Ease>(action, inAndOutOf(power(rate)));
}

Action* easeExponentialIn(Action* action) {
    return make<Ease>(action, exponential);
}

Action* easeExponentialOut(Action* action) {
    return make<Ease>(action, outOf(exponential));
}

Action* easeExponentialInOut(Action* action) {
    return make<Ease>(action, inAndOutOf(exponential));
}

Action* easeBackIn(Action* action) {
    return make<Ease>(action, back);
}

Action* easeBackOut(Action* action) {
    return make<Ease>(action, outOf(back));
}

}  // namespace engine::act
