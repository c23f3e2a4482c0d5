#pragma once

#include "Helper/Prelude.h"
#include "engine/scene/Node.h"

namespace tarnox {

/// The one screen-wide touch lock. It ends with `unlock`, or when the scene under it leaves the stage.
class LockNode : public Node {
public:
    /// True when the lock was already taken; otherwise takes it.
    static bool lock();
    static void unlock();

    bool touchBegan(const Touch&) override { return true; }

protected:
    void onExit() override;
};

}  // namespace tarnox
