#pragma once

#include "Helper/Prelude.h"
#include "engine/scene/Layer.h"

namespace tarnox {

class MapScene;

/// The lines that rise over a map when the player first enters it. A tap, or their end, hands over to the pager.
class ChapterIntroLayer : public Layer {
public:
    static ChapterIntroLayer* create();
    bool init();

    void setIsTouch(bool takesTaps) { takesTaps_ = takesTaps; }
    bool touchBegan(const Touch& touch) override;

protected:
    void onExit() override;

private:
    void addScenery();
    /// Returns how many there are.
    int addLines();
    void actionCallBack();
    void addNewIntroCallBack();

    MapScene* map_ = nullptr;
    bool takesTaps_ = false;
};

}  // namespace tarnox
