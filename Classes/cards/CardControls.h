#pragma once

#include "widget/CUButton.h"

/// Controls that several of the card screens have in common.
namespace tarnox {

/// A button in the column down the right edge; `place` counts steps from the top.
CUButton* addSideButton(Node& screen, int place, std::string_view icon, CUButton::Tapped tapped);

/// The face of the button that strengthens a card, or varies it.
std::string_view upgradeIcon(bool variation);

/// The question before cards are sold or resolved.
void askBeforeSale(std::string_view title, std::string_view text, Callback<> confirmed);

}  // namespace tarnox
