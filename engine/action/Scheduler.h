#pragma once

#include <deque>

#include "engine/Forward.h"
#include "engine/base/Callback.h"

namespace engine {

/// Calls timers as its time passes. A timer ends with its target, and runs whether or not that is on the stage.
///
/// The director ticks the main one. To tick another, schedule its `update` there.
class Scheduler : public Object {
public:
    /// Calls back every `interval` seconds (0: at every update) with the seconds since the last call.
    /// Scheduling the same callback again keeps one timer, which takes the new interval.
    void schedule(Callback<float> callback, float interval = 0);
    void scheduleOnce(Callback<float> callback, float delay);

    void unschedule(const Callback<float>& callback);
    void unscheduleAll(const Object* target);

    void update(float seconds);

private:
    friend class Node;

    struct Timer {
        Callback<float> callback;
        float interval = 0;
        bool once = false;
        /// Set when the target is a node whose timer waits while it is off the stage.
        const Node* node = nullptr;
        double elapsed = 0;
        float sinceLastCall = 0;
    };

    void add(Timer timer);
    void remove(const Object* target, const CallbackKey& key);
    void removeStageTimers(const Node* node);

    // A deque, because a timer that is being called may add others.
    std::deque<Timer> timers_;
};

}  // namespace engine
