#pragma once

#include "Helper/Prelude.h"
#include "engine/scene/Node.h"

namespace tarnox {

/// The counters over the maze's board: the floor, the treasures opened and the tiles explored.
class MazeTopBar : public Node {
public:
    static MazeTopBar* create(const Dictionary& info);
    bool init(const Dictionary& info);

    int getTreasure() const { return treasures_; }
    void setTreasure(int count);
    int getThrough() const { return explored_; }
    void setThrough(int count);

private:
    int treasures_ = 0;
    int explored_ = 0;
    Label* treasureLabel_ = nullptr;
    Label* exploredLabel_ = nullptr;
};

}  // namespace tarnox
