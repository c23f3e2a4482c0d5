#pragma once

#include <vector>

#include "engine/Forward.h"
#include "engine/base/Object.h"

namespace engine {

/// Moves the actions of the nodes on the stage on, once a frame.
class ActionRunner {
public:
    void add(Node& node, Action& action);
    void update(float seconds);

    /// False once the action that is being moved on has been stopped by one of its own steps.
    bool isCurrentStillRunning() const;

private:
    void advance(Node& node, Action& action, float seconds);

    std::vector<WeakRef<Node>> nodes_;
    unsigned long pass_ = 0;
    const Node* currentNode_ = nullptr;
    const Action* currentAction_ = nullptr;
};

}  // namespace engine
