#pragma once

#include "Helper/Prelude.h"
#include "engine/data/Dictionary.h"
#include "engine/scene/Node.h"

namespace tarnox {

enum TILESTATUS {
    TILE_CLOSED,  ///< Floor that has not been explored.
    TILE_OPEN,
    TILE_EMPTY,  ///< No floor.
};

/// One cell of the maze's board.
class MazeTile : public Node {
public:
    /// Every other type is plain floor.
    enum Type { STAIRS = 3, BOSS = 4, TREASURE = 7, EVENT_BATTLE = 8 };

    /// What stands on a tile is drawn over all tiles, and behind or in front of the player's marker.
    enum Depth { BEHIND_MARKER = 1, MARKER = 2, BEFORE_MARKER = 3 };

    /// Adds the tile to `board`, and with it its overlay and its icon.
    static MazeTile* create(Node& board, Point center, const Dictionary& record);
    MazeTile(Node& board, Point center, const Dictionary& record);

    const Dictionary& getTileDic() const { return record_; }
    int getType() const { return record_.getInt("type", -1); }
    bool holdsTreasure() const { return getType() == TREASURE && icon_; }

    TILESTATUS getStatus() const { return status_; }
    /// Only a closed tile changes.
    void setStatus(TILESTATUS status);

    bool getHighlighted() const;
    /// A highlighted tile also shows what lies hidden on it.
    void setHighlighted(bool highlighted);
    void setTreasureZorder(Depth depth);

private:
    bool isLandmark() const;
    void drawGround();

    Dictionary record_;
    TILESTATUS status_ = TILE_CLOSED;
    Sprite* ground_ = nullptr;
    Sprite* overlay_ = nullptr;
    Sprite* icon_ = nullptr;
};

}  // namespace tarnox
