#pragma once

#include "Helper/Prelude.h"

namespace tarnox {

/// Adds the page's main button in the upper right corner, beside the strip that tells what it costs in strength.
/// Returns the label for that cost.
Label* addCostCorner(Node& page, std::string_view caption, float fontSize, Callback<Node*, int> tapped,
                     std::string_view buttonIcon, int priority);

}  // namespace tarnox
