#pragma once

#include "Helper/Prelude.h"

/// What tells a tap from a scroll, for the things that lie in lists.
namespace tarnox {

/// Rows and entry tiles are asked before the list under them.
inline constexpr int ROW_TOUCH_PRIORITY = -1;

/// The straight distance, in points, up to which a touch is still a tap.
inline constexpr float TAP_DISTANCE = 15;

/// True when the player sees the row at this screen point: it is neither hidden nor scrolled out of its list there.
bool showsAt(const Node& row, Point world);

/// True when the finger has moved at most 14 whole points along each axis of the row's parent.
bool heldStill(const Node& row, const Touch& touch);

}  // namespace tarnox
