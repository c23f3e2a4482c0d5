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

struct TaggedSideButton {
    std::string_view icon;
    int tag;
};

/// The same column, a little tighter and at z 1, for buttons that share one handler which tells them by their tags.
void addTaggedSideButtons(Node& page, const Callback<Node*, int>& tapped, const std::vector<TaggedSideButton>& buttons);

}  // namespace tarnox
