#include "widget/SideButtons.h"

#include "widget/CUButton.h"
#include "widget/Layout.h"

namespace tarnox {

std::vector<Node*> addSideButtons(Node& page, std::initializer_list<SideButton> buttons, double pitch) {
    std::vector<Node*> added;
    Point at = onScreen(0.99, 0.98);
    for (const auto& [icon, tapped] : buttons) {
        const Node* button = added.emplace_back(place(page, CUButton::create(tapped, icon), {.at = at}));
        at = at - button->at(0, pitch);
    }
    return added;
}

}  // namespace tarnox
