#pragma once

#include "Helper/PageScrollLayer.h"
#include "adventure/map/StoryMapData.h"

namespace tarnox {

class MapScene;

/// The story map's pager: a page for each open map, and two arrows. Only the current page and its neighbours are built.
class SlideStageLayer : public Layer, public PageScrollLayerDelegate {
public:
    /// Opens at this map, counted from 1, whose page plays `outcome`.
    static SlideStageLayer* create(int mapIndex, const StageOutcome& outcome = {});
    bool init(int mapIndex, const StageOutcome& outcome);

    /// Switches swiping and the arrows.
    void setLayerTouchEnable(bool enabled);
    /// Makes room for the maps that have opened since the pager was built.
    void addNewPages();

    bool scrollLayerMayScroll(PageScrollLayer*) override;
    void scrollLayerScrolledToPageNumber(PageScrollLayer*, int page) override;

protected:
    void onEnter() override;

private:
    ControlButton* addArrow(std::string_view image, int tag);
    void buildPagesAround(int page);
    void mapChangeBtnShow();
    void enableArrows(bool enabled);
    void mapChange(Node* arrow);

    MapScene* map_ = nullptr;
    /// Null, like the arrows, while no map is open.
    PageScrollLayer* pager_ = nullptr;
    ControlButton* leftArrow_ = nullptr;
    ControlButton* rightArrow_ = nullptr;
    bool takesTouches_ = true;
};

}  // namespace tarnox
