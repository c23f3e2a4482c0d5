#pragma once

#include "engine/Forward.h"
#include "engine/base/Object.h"

namespace engine {

/// A change of a node over time. Make actions with the functions of Actions.h; each runs on one node at a time.
class Action : public Object {
public:
    explicit Action(double duration) : duration_(duration > 0 ? duration : 0) {}

    /// Seconds; infinite for an action that repeats for ever.
    double getDuration() const { return duration_; }

    int getTag() const { return tag_; }
    Action* setTag(int tag) {
        tag_ = tag;
        return this;
    }

    /// Begins a run: takes the node's present state as the starting one.
    virtual void start(Node& node) = 0;

    /// Puts the node where it belongs `time` seconds into the run. The last call of a run passes the duration itself;
    /// an ease may pass times outside the run.
    virtual void seek(Node& node, double time) = 0;

private:
    friend class ActionRunner;

    double duration_;
    double elapsed_ = 0;
    int tag_ = -1;
    bool started_ = false;
    unsigned long addedInPass_ = 0;
};

}  // namespace engine
