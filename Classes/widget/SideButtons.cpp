/*
 * Places buttons downwards from a shared starting point, deriving each position from the button
 * placed before it.
 */
#include "widget/SideButtons.h"

#include "widget/CUButton.h"
#include "widget/Layout.h"

namespace tarnox {

std::vector<Node*> addSideButtons(Node& page, std::initializer_list<SideButton> buttons, double pitch) {
    std::vector<Node*> added;
    Point at = onScreen(0.99, 0.98);
    for (const auto& [icon, tapped] : buttons) {
        const Node* button = added.emplace_back(place(page, CUButton::create(tapped, icon), {.at = at}));
        // At pitch 1.2, a button 100 high puts the next one 120 lower.
        at = at - button->at(0, pitch);
    }
    return added;
}

void addTaggedSideButtons(Node& page, const Callback<Node*, int>& tapped,
                          const std::vector<TaggedSideButton>& buttons) {
    Point at = onScreen(0.99, 0.98);
    for (const auto& [icon, tag] : buttons) {
        const Node* button = place(page, CUButton::create(tapped, icon), {.at = at, .z = 1, .tag = tag});
        // The gap is a share of the screen, so it does not grow with the button.
        at = at - button->at(0, 1) - onScreen(0, 0.02);
    }
}

}  // namespace tarnox
