#pragma once

#include "adventure/map/StoryMapData.h"
#include "engine/scene/Layer.h"

namespace tarnox {

class MapScene;

/// The bar at the top of the story map: the map's name, its stars and star boxes, and the ball that opens the selector.
class MapTopBarLayer : public Layer {
public:
    static MapTopBarLayer* create();
    bool init();

    /// Shows the selected map.
    void fillData();

    /// Switches the ball.
    void setupBtnEnable(bool enabled);
    void reveal(bool ballEnabled);
    void conceal();

    /// Has the next `fillData` take the boxes' states from the map list, in place of those that it has kept in step.
    void setInitVecStarGradeStatus(bool rebuild) { rebuildsBoxStates_ = rebuild; }

private:
    enum BoxState { BOX_OUT_OF_REACH, BOX_CLAIMABLE, BOX_CLAIMED };
    using BoxStates = std::array<BoxState, STAR_BOXES>;

    void updateBoxStates();
    void setUpStarGradeBtn();
    Node* getStarGradeBtn(int box);
    std::string_view getBigMapBtnSprite() const;
    void updateBtnBG();

    void openBox(Node* button);
    void claimBox(int box);
    void onShowTopMap();

    MapScene* map_ = nullptr;
    MapRecord record_;
    /// By map, and the place of `record_` in it.
    std::vector<BoxStates> boxStates_;
    int mapIndex0_ = 0;
    bool rebuildsBoxStates_ = true;

    Node* boxRow_ = nullptr;
    ControlButton* ball_ = nullptr;
    Label* nameLabel_ = nullptr;
    Label* starLabel_ = nullptr;
};

}  // namespace tarnox
