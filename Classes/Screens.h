#pragma once

namespace tarnox {

/// Gives the router its screens and the seams their hooks. This is the one place that knows every feature.
void wireScreens();

}  // namespace tarnox
