#pragma once

#include <initializer_list>

#include "Helper/Prelude.h"

namespace tarnox {

struct SideButton {
    std::string_view icon;
    Callback<Node*, int> tapped;
};

/// Adds a page's `CUButton`s in a column down from its upper-right corner, `pitch` button heights apart.
std::vector<Node*> addSideButtons(Node& page, std::initializer_list<SideButton> buttons, double pitch = 1.2);

}  // namespace tarnox
