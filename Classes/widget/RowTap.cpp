#include "widget/RowTap.h"

#include <cmath>

#include "engine/input/Touch.h"
#include "engine/scene/Node.h"

namespace tarnox {
namespace {

constexpr float AXIS_LIMIT = 14;

}  // namespace

bool showsAt(const Node& row, Point world) {
    return row.isVisibleInTree() && row.containsWorldPoint(world) && !row.isClippedAt(world);
}

bool heldStill(const Node& row, const Touch& touch) {
    // Both points are converted now: a parent that scrolled along with the finger must not hide the finger's way.
    const Point way =
        row.convertToParentSpace(touch.getLocation()) - row.convertToParentSpace(touch.getStartLocation());
    return std::trunc(std::abs(way.x)) <= AXIS_LIMIT && std::trunc(std::abs(way.y)) <= AXIS_LIMIT;
}

}  // namespace tarnox
