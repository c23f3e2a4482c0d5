#include "engine/action/Scheduler.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {
namespace {

/// Sixty frames of 1/60 s must make one second, whichever way the sum was rounded.
constexpr double TOLERANCE = 1e-5;

}  // namespace

void Scheduler::schedule(Callback<float> callback, float interval) {
    add({std::move(callback), interval, false});
}

void Scheduler::scheduleOnce(Callback<float> callback, float delay) {
    add({std::move(callback), delay, true});
}

void Scheduler::add(Timer timer) {
    for (Timer& existing : timers_) {
        if (existing.callback == timer.callback && existing.node == timer.node) {
            existing.callback = std::move(timer.callback);
            existing.interval = timer.interval;
            existing.once = timer.once;
            return;
        }
    }
    timers_.push_back(std::move(timer));
}

void Scheduler::unschedule(const Callback<float>& callback) {
    remove(callback.target(), callback.key());
}

// Removing only empties a timer; `update` sweeps them out, so its indexes stay valid.

void Scheduler::remove(const Object* target, const CallbackKey& key) {
    for (Timer& timer : timers_) {
        if (timer.callback.target() == target && timer.callback.key() == key) timer.callback = nullptr;
    }
}

void Scheduler::unscheduleAll(const Object* target) {
    for (Timer& timer : timers_) {
        if (timer.callback.target() == target) timer.callback = nullptr;
    }
}

void Scheduler::removeStageTimers(const Node* node) {
    for (Timer& timer : timers_) {
        if (timer.node == node) timer.callback = nullptr;
    }
}

void Scheduler::update(float seconds) {
    const Ref<Scheduler> self = this;
    // Timers added on the way start with the next update.
    const std::size_t count = timers_.size();
    for (std::size_t index = 0; index < count; ++index) {
        Timer& timer = timers_[index];
        if (!timer.callback || (timer.node && !timer.node->isRunning())) continue;
        timer.elapsed += seconds;
        timer.sinceLastCall += seconds;
        if (timer.elapsed + TOLERANCE < timer.interval) continue;

        // The remainder carries over so that a countdown does not drift; a stall is not made up for.
        timer.elapsed = timer.interval > 0 ? std::fmod(timer.elapsed - timer.interval, timer.interval) : 0;
        const float passed = std::exchange(timer.sinceLastCall, 0.0f);
        if (timer.once) {
            std::exchange(timer.callback, nullptr)(passed);
        } else {
            timer.callback(passed);
        }
    }
    std::erase_if(timers_, [](const Timer& timer) { return !timer.callback; });
}

}  // namespace engine
