#pragma once

#include "Helper/Prelude.h"
#include "engine/scene/Node.h"

namespace tarnox {

/// Where row 0 lies.
enum MapDirection { MAP_ROWS_FROM_TOP, MAP_ROWS_FROM_BOTTOM };

/// The geometry of a grid of equal tiles around the node's position and anchor, in its parent's coordinates. It draws
/// nothing. Tiles are numbered from 1, row by row; a wall keeps the outermost ring out of the numbering.
class MyTileMap : public Node {
public:
    /// The answers for a tile that does not exist.
    static constexpr Point NO_POSITION{-1, -1};
    static constexpr Rect NO_RECT{-1, -1, -1, -1};

    /// `mapSize` is columns by rows. A grid with fewer than three of either gets no wall.
    static MyTileMap* creatWithTotalSize(Size totalSize, Size mapSize, MapDirection direction, bool wall);
    static MyTileMap* creat(Size tileSize, Size mapSize, MapDirection direction, bool wall);
    MyTileMap(Size totalSize, Size mapSize, MapDirection direction, bool wall);

    int getTileCount() const;
    bool isEffectiveTileNumber(int number) const;
    bool isEffectiveTilePosition(Point tile) const;

    /// A tile position is (column, row).
    Point getTilePositionWithTileNumber(int number) const;
    Rect getRectWithTilePosition(Point tile) const;
    Rect getRectWithTileNumber(int number) const;
    Point getCentralPositionWithTilePosition(Point tile) const;
    Point getCentralPositionWithTileNumber(int number) const;

    Size getTotalSize() const { return totalSize_; }
    Size getTileSize() const;
    Size getMapSize() const { return mapSize_; }

    /// These two keep the total size or set it, and the tiles follow.
    void setTotalSize(Size size) { totalSize_ = size; }
    void setMapSize(Size size) { mapSize_ = size; }

    /// These two keep the tile size or set it, and the total follows.
    void setTileSize(Size size);
    void setMapSizeWithTileNoChange(Size size);

    MapDirection getDirection() const { return direction_; }
    void setDirection(MapDirection direction) { direction_ = direction; }
    bool haveWall() const { return wall_; }
    void setWall(bool wall) { wall_ = wall; }

private:
    int wallThickness() const { return wall_ ? 1 : 0; }
    int numbered(float tiles) const;

    Size totalSize_;
    Size mapSize_;
    MapDirection direction_;
    bool wall_;
};

}  // namespace tarnox
