#pragma once

#include "Helper/ApiRequest.h"
#include "adventure/maze/MazeTile.h"

namespace tarnox {

class MazeScene;
class MazeTopBar;

/// The board of one floor of the maze. The player walks from tile to tile; the server hears of it only in a save.
class Maze : public Node {
public:
    /// A column from the left and a row from the top.
    struct TileCoord {
        int x = 0;
        int y = 0;
    };

    /// The floor that the maze's latest reply describes.
    static Maze* create();
    bool init();

    /// The centre of a tile's picture. Its face is the upper half.
    Point positionForTileCoord(TileCoord tile) const;

    /// Takes the cost of the last tapped tile from the player's strength.
    void deductAp();
    /// Tells the server where the player stands, what was explored and what it cost.
    void exitSave();

    bool touchBegan(const Touch& touch) override;

protected:
    void onExit() override;

private:
    enum SaveType { SAVE = 0, NEXT_FLOOR = 3 };

    void addTiles();
    TileCoord tileCoordForPosition(Point position) const;
    bool isValidTileCoord(TileCoord tile) const;
    /// Null outside the grid.
    MazeTile* tileForTileCoord(TileCoord tile) const;
    /// Whether the tile has a floor to walk on.
    bool isWall(TileCoord tile) const;

    void updateHigTile();
    void higForTileCoord(TileCoord tile, MazeTile::Depth depth);
    void cleanupHigTile();

    bool isValidCost(const MazeTile& target);
    void stepOnto(TileCoord target);
    void moveToward(TileCoord target, Callback<> then = {});
    void moveTowardCallback();
    void enterEndsealBattle();
    /// Applies and shows the gains of the player's tile, from this one on.
    void awardShow(int index);
    ApiRequest resolveParam(SaveType type) const;

    WeakRef<MazeScene> maze_;
    Dictionary info_;
    int rows_ = 0;
    int columns_ = 0;
    Point offset_;
    /// Column by column.
    std::vector<MazeTile*> tiles_;
    std::vector<MazeTile*> highlighted_;
    /// Every tile that was opened on this board, as [x, y].
    std::vector<Value> explored_;
    TileCoord player_;
    int pendingCost_ = 0;
    Sprite* marker_ = nullptr;
    MazeTopBar* topBar_ = nullptr;
};

}  // namespace tarnox
