#pragma once

#include "Helper/Prelude.h"
#include "engine/data/Dictionary.h"
#include "engine/scene/Node.h"

namespace tarnox {

class MazeScene;

/// The maze's information panel: how far the player has come, what there is to find, and the ways to enter and reset.
class MazeLayer : public Node {
public:
    static MazeLayer* create();
    bool init();

private:
    void setup();
    void addProgress();
    void addGoods();
    void setupReset();
    void setupButton();

    void openHandler();
    void resetHandler();
    void confirm(bool confirmed);
    void buyConfirm(bool confirmed);

    MazeScene* maze_ = nullptr;
    Dictionary info_;
    Sprite* panel_ = nullptr;
};

}  // namespace tarnox
