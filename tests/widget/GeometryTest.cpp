/*
 * Checks grid and rectangle arithmetic without a player or a page. A grid is centred on its
 * position and y grows upwards, so a 400 by 200 grid at (1000, 500) reaches from x 800 to 1200 and
 * from y 400 to 600. The grids come from factory methods and are released by draining the pool
 * after the last use.
 */
#include <gtest/gtest.h>

#include "widget/Layout.h"
#include "widget/MyTileMap.h"

namespace tarnox {
namespace {

TEST(MyTileMap, NumbersItsTilesRowByRowAroundItsPosition) {
    // A wall takes the outer ring out of the numbering: of 5 by 5 tiles, each 80 by 40, the inner
    // nine remain, and tile 1 sits in the second column and row, at (920, 540). With two columns
    // no ring is taken, and 2 by 5 keeps its ten tiles.
    const struct {
        Size map;
        MapDirection direction{};
        bool wall = false;
        int number = 0;
        Point center;
    } cases[] = {
        {{4, 2}, MAP_ROWS_FROM_TOP, false, 1, {850, 550}},    {{4, 2}, MAP_ROWS_FROM_TOP, false, 8, {1150, 450}},
        {{4, 2}, MAP_ROWS_FROM_BOTTOM, false, 5, {850, 550}}, {{4, 2}, MAP_ROWS_FROM_TOP, false, 0, {-1, -1}},
        {{4, 2}, MAP_ROWS_FROM_TOP, false, 9, {-1, -1}},      {{5, 5}, MAP_ROWS_FROM_TOP, true, 1, {920, 540}},
        {{5, 5}, MAP_ROWS_FROM_TOP, true, 9, {1080, 460}},    {{5, 5}, MAP_ROWS_FROM_TOP, true, 10, {-1, -1}},
        {{2, 5}, MAP_ROWS_FROM_TOP, true, 10, {1100, 420}},
    };
    for (const auto& [map, direction, wall, number, center] : cases) {
        MyTileMap* grid = MyTileMap::creatWithTotalSize({400, 200}, map, direction, wall);
        grid->setPosition(1000, 500);
        EXPECT_EQ(grid->getCentralPositionWithTileNumber(number), center) << map.width << " columns, tile " << number;
    }
    ReleasePool::drain();
}

TEST(MyTileMap, MadeFromItsTilesItKeepsThemOrItsTotalAsTold) {
    MyTileMap* grid = MyTileMap::creat({100, 50}, {4, 2}, MAP_ROWS_FROM_TOP, false);
    grid->setPosition(1000, 500);
    EXPECT_EQ(grid->getTotalSize(), Size(400, 100));
    EXPECT_EQ(grid->getRectWithTileNumber(1), Rect(800, 500, 100, 50));
    EXPECT_EQ(grid->getRectWithTileNumber(8), Rect(1100, 450, 100, 50));
    EXPECT_EQ(grid->getRectWithTileNumber(9), MyTileMap::NO_RECT);

    // The first setter keeps the tile size and lets the total grow. The second keeps the total of
    // 500 by 100, so 10 by 4 tiles shrink to 50 by 25. The third keeps the 10 by 4 map and
    // recomputes the total.
    grid->setMapSizeWithTileNoChange({5, 2});
    EXPECT_EQ(grid->getTotalSize(), Size(500, 100));
    grid->setMapSize({10, 4});
    EXPECT_EQ(grid->getTileSize(), Size(50, 25));
    grid->setTileSize({10, 10});
    EXPECT_EQ(grid->getTotalSize(), Size(100, 40));
    ReleasePool::drain();
}

TEST(RectIntersection, IsTheSharedPartOrANegativeGap) {
    EXPECT_EQ(RectIntersection({0, 0, 10, 10}, {5, 5, 10, 10}), Rect(5, 5, 5, 5));
    const Rect apart = RectIntersection({0, 0, 10, 10}, {20, 0, 5, 5});
    // The left edge is the larger one, 20, and the right edge the smaller one, 10, which gives the
    // width of -10. A point inside that gap must not count as contained.
    EXPECT_EQ(apart, Rect(20, 0, -10, 5));
    EXPECT_FALSE(apart.contains({15, 2}));
}

}  // namespace
}  // namespace tarnox
