#pragma once

#include "Helper/Prelude.h"
#include "engine/data/Dictionary.h"

/// Rows of reward icons, made to be the content of a popup:
///
///     CUPopupLayer::createGoods(tr("System_gain"), makeRewardRow(reply.getRecords("gain")));
namespace tarnox {

struct RewardRowStyle {
    /// The font size of each reward's name, shown under its icon; 0 for no names.
    float nameSize = 0;
    /// When given, the icon of a card is a button that hands its `GainItem` to this.
    Callback<const Dictionary&> cardTapped{};
};

/// The icons of these `GainItem`s side by side, in a node that is placed by its centre.
Node* makeRewardRow(const std::vector<Dictionary>& gains, const RewardRowStyle& style = {});

/// The same row of any icons. A null one leaves a gap.
Node* makeIconRow(const std::vector<Node*>& icons);

/// A button that shows nothing but `icon`, and has its size.
ControlButton* makeIconButton(Node* icon, Callback<Node*, int> tapped, int priority);

}  // namespace tarnox
