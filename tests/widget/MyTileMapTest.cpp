/*
 * Checks which centre a tile number leads to, for rows counted from either end, with and without a
 * wall. Numbers start at 1, and one outside the map gives (-1, -1).
 */
#include <gtest/gtest.h>

#include "widget/MyTileMap.h"

namespace tarnox {
namespace {

TEST(MyTileMap, NumbersItsTilesRowByRowAroundItsPosition) {
    // Rows counted from the bottom put tile 5 of a 4 by 2 map at the start of the upper row, where
    // tile 1 lies when counting from the top: both give (850, 550).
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

}  // namespace
}  // namespace tarnox
