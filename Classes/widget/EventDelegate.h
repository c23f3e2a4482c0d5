#pragma once

#include "Helper/Prelude.h"
#include "engine/scene/Node.h"

namespace tarnox {

/// The relay behind the standard back button: it lets only the first press through.
class EventDelegate : public Node {
public:
    /// The button's layer in its screen, the panel in the layer, and the button on the panel.
    static constexpr int LAYER_TAG = 555;
    static constexpr int PANEL_TAG = 666;
    static constexpr int BUTTON_TAG = 777;

    static EventDelegate* create(Callback<Node*> action);
    explicit EventDelegate(Callback<Node*> action) : action_(std::move(action)) {}

    void backButtonAction(Node* sender);

private:
    Callback<Node*> action_;
};

}  // namespace tarnox
