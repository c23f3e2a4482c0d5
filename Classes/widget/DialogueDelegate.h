#pragma once

namespace tarnox {

class DialogueDelegate {
public:
    virtual ~DialogueDelegate() = default;

    /// Called once, when the dialogue has left the screen.
    virtual void dialogueDidEnd() = 0;
};

}  // namespace tarnox
