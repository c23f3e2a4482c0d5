#pragma once

#include "Helper/Prelude.h"
#include "engine/scene/Layer.h"

namespace engine {
class PropertyList;
}

namespace tarnox {

class MapScene;

/// The selector that slides down over the story map: an entrance to each open map, and a button for each big map.
class BigMapLayer : public Layer {
public:
    /// With `animate`, the newest map appears before the player's eyes.
    static BigMapLayer* create(bool animate);
    bool init(bool animate);

    /// Slides away and removes itself, unless it is still moving.
    void popBigMap();

    bool touchBegan(const Touch&) override { return true; }

private:
    void showBigMap(Point position);
    void addArea(const PropertyList& area, int mapIndex);
    void addBigMapButton(Node& row, int id);
    Action* genMoveAnimate(bool reverse);
    void backGroundMaskAnimate(int opacity);
    void slidIn();
    void mapUnlockAnimate();

    void gotoStage(Node* entrance);
    void changeBigMap(Node* button);
    void chooseBigMapCallBack(const Dictionary& reply);

    MapScene* map_ = nullptr;
    Node* dim_ = nullptr;
    Ref<Node> picture_;
    bool animatesOpening_ = false;
    bool busy_ = false;
};

}  // namespace tarnox
