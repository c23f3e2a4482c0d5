/*
 * Computes tile numbers, positions and rectangles from a total size and a grid size; the tile size
 * is derived from the two and not stored. Number lookups first become a (column, row) position and
 * then go through the position lookups, so an invalid number travels on as `NO_POSITION` and is
 * turned down there.
 */
#include "widget/MyTileMap.h"

#include <algorithm>
#include <cmath>

namespace tarnox {
namespace {

constexpr float SMALLEST_WALLED_SIDE = 3;

}  // namespace

MyTileMap* MyTileMap::creatWithTotalSize(Size totalSize, Size mapSize, MapDirection direction, bool wall) {
    return make<MyTileMap>(totalSize, mapSize, direction, wall);
}

MyTileMap* MyTileMap::creat(Size tileSize, Size mapSize, MapDirection direction, bool wall) {
    return make<MyTileMap>(Size{tileSize.width * mapSize.width, tileSize.height * mapSize.height}, mapSize, direction,
                           wall);
}

MyTileMap::MyTileMap(Size totalSize, Size mapSize, MapDirection direction, bool wall)
    : totalSize_(totalSize),
      mapSize_(mapSize),
      direction_(direction),
      wall_(wall && std::min(mapSize.width, mapSize.height) >= SMALLEST_WALLED_SIDE) {
    setAnchorPoint(anchors::CENTER);
}

Size MyTileMap::getTileSize() const {
    return {totalSize_.width / mapSize_.width, totalSize_.height / mapSize_.height};
}

void MyTileMap::setTileSize(Size size) {
    totalSize_ = {size.width * mapSize_.width, size.height * mapSize_.height};
}

void MyTileMap::setMapSizeWithTileNoChange(Size size) {
    // Must be read before `mapSize_` changes, since it is derived from it: 100 wide over 5 columns
    // is 20 a tile, and 8 columns then make the total 160.
    const Size tile = getTileSize();
    mapSize_ = size;
    setTileSize(tile);
}

// A walled side of 10 counts 8. The floor of 0 matters when `setWall` or `setMapSize` leaves a
// wall on a tiny grid: two sides of 1 would otherwise give -1 each and multiply to one tile.
int MyTileMap::numbered(float tiles) const {
    return std::max(static_cast<int>(tiles) - 2 * wallThickness(), 0);
}

int MyTileMap::getTileCount() const {
    return numbered(mapSize_.width) * numbered(mapSize_.height);
}

bool MyTileMap::isEffectiveTileNumber(int number) const {
    return number > 0 && number <= getTileCount();
}

bool MyTileMap::isEffectiveTilePosition(Point tile) const {
    const Point whole{std::trunc(tile.x), std::trunc(tile.y)};
    return whole.x >= 0 && whole.x < mapSize_.width && whole.y >= 0 && whole.y < mapSize_.height;
}

Point MyTileMap::getTilePositionWithTileNumber(int number) const {
    // Also keeps `columns` from being 0 in the divisions below.
    if (!isEffectiveTileNumber(number)) return NO_POSITION;
    const int columns = numbered(mapSize_.width);
    // A walled grid of 5 by 4 numbers 3 columns and 2 rows. Number 5 gives 4 % 3 + 1 = 2 and 4 / 3
    // + 1 = 2, so column 2, row 2.
    return {(number - 1) % columns + wallThickness(), (number - 1) / columns + wallThickness()};
}

Rect MyTileMap::getRectWithTilePosition(Point tile) const {
    if (!isEffectiveTilePosition(tile)) return NO_RECT;
    const Point corner = getPosition() - totalSize_.at(getAnchorPoint().x, getAnchorPoint().y);
    // Coordinates grow upwards, so rows counted from the top are flipped: of 4 rows, row 0 lies 3
    // tiles above the bottom.
    const float rowFromBottom = direction_ == MAP_ROWS_FROM_TOP ? mapSize_.height - 1 - tile.y : tile.y;
    return {corner + getTileSize().at(tile.x, rowFromBottom), getTileSize()};
}

Rect MyTileMap::getRectWithTileNumber(int number) const {
    return getRectWithTilePosition(getTilePositionWithTileNumber(number));
}

Point MyTileMap::getCentralPositionWithTilePosition(Point tile) const {
    // The test is needed because the centre of `NO_RECT` would be (-1.5, -1.5), which callers
    // could not match with `NO_POSITION`.
    return isEffectiveTilePosition(tile) ? getRectWithTilePosition(tile).center() : NO_POSITION;
}

Point MyTileMap::getCentralPositionWithTileNumber(int number) const {
    return getCentralPositionWithTilePosition(getTilePositionWithTileNumber(number));
}

}  // namespace tarnox
