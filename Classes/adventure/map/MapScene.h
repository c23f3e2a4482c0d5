#pragma once

#include "adventure/map/StoryMapData.h"
#include "engine/scene/Layer.h"

namespace engine {
struct Payload;
class PropertyList;
}  // namespace engine

namespace tarnox {

class MapTopBarLayer;

/// The story map. It owns the map's data and holds the layers that show it: the pager, the stage detail, the maze, the
/// big-map selector, the chapter intro and the top bar.
///
/// A map index counts from 1 where it is the selected one, and from 0 where a parameter is called `mapIndex0`.
class MapScene : public Layer {
public:
    /// The tags of the children, which are also their z orders.
    enum Child { PAGER = 0, STAGE_DETAIL = 2, MAZE = 5, SELECTOR = 7, CHAPTER_INTRO = 8, TOP_BAR = 9, FADE = 11 };

    static constexpr int SELECTED_STAGE = -1;
    static constexpr float FADE_SECONDS = 1;
    /// While this setting is true, the chapter intro attaches the tutorial's guide in place of the map.
    static constexpr std::string_view INTRO_SETTING = "ChapterIntroLayerDisplay";

    /// `data` is that of pushMap/push_map_list.
    static Scene* scene(Dictionary data);
    static MapScene* create(Dictionary data);
    bool init(Dictionary data);

    /// The map that was created or shown last; null once it is gone.
    static MapScene* getInstance();

    /// The map hears of every battle's outcome, so it stops listening while another screen starts battles.
    void addBattleCallBackObserver();
    void removeBattleCallBackObserver();

    /// Starts the first battle of the tutorial.
    void enterStageOneBattle();
    /// Closes the stage detail or the maze, or else leaves the map.
    void onBack();

    // ---- Data. A map or a stage that does not exist reads as an empty one ----

    /// Replaces all data, and shows nothing of it yet.
    void fillData(const Dictionary& data);
    /// Replaces the maps by those of a reply, and shows the selected one afresh.
    void reLoadMap(const Dictionary& data);

    StoryMapData& getAllMapData() { return data_; }
    const Dictionary& getPassConfigData() const { return passConfig_; }
    const Dictionary& getCostData() const { return costData_; }
    MapRecord getMapData(int mapIndex0) const;
    MapRecord getSelectedMapData() const { return getMapData(selectedMap_ - 1); }
    StageRecord getStageInfo(int mapIndex0, int stageIndex) const;
    StageRecord getSelectedStageInfo() const { return getStageInfo(selectedMap_ - 1, SELECTED_STAGE); }
    void updateMapInfoById(MapRecord map, int mapIndex0);
    /// `stageIndex` -1 is the selected stage.
    void updateStageInfoByMapIdIndexId(StageRecord stage, int mapIndex0, int stageIndex);
    void setThreeStarStageUpdateData(const Dictionary& copies) { threeStarData_ = copies; }

    int getSelectMapIndex() const { return selectedMap_; }
    /// Also stores the choice with the player.
    void setSelectMapIndex(int index);
    int getSelectStageIndex() const { return selectedStage_; }
    void setSelectStageIndex(int index) { selectedStage_ = index; }
    int getMaxOpenMapID() const { return maxOpenMaps_; }
    int getSelectedBigMapId() const { return data_.bigMap; }
    int getMaxOpenBigMapId() const { return data_.openBigMaps; }
    bool isBossOpen() const { return getSelectedMapData().isBossOpen(); }
    bool isSecretOpen() const { return getSelectedMapData().isSecretOpen(); }
    bool isMazeOpen() const { return getSelectedMapData().isMazeOpen(); }

    /// The path of a picture of the selected big map.
    std::string bigMapImage(std::string_view name) const;
    /// For each map of the selected big map: its pictures and places in the selector, and its intro.
    PropertyList bigMapAreas() const;

    // ---- Layers ----

    MapTopBarLayer& getTopBar() const { return *topBar_; }
    /// Lays the stage detail, the maze or the selector over the pages.
    void coverPages(Node* layer, Child place);
    /// The pager stays off while its pages are covered.
    void setMapSceneSlideStageLayerTouchEnable(bool enabled);

    /// Fades over to the selected map: to its intro, if the player has not seen that yet.
    void readyEnterMap(Node* from);
    /// Swaps `from` for `layer` behind a fade through black. Without `from` it only fades in.
    void pushLayerByFadeInOut(float seconds, Node* from, Node* layer, Child place, Callback<> extra = {});

protected:
    void onEnter() override;
    void onEnterTransitionDidFinish() override;

private:
    struct PendingFade {
        /// Held to the end of the fade, because `extra` may be its own.
        Ref<Node> from;
        Ref<Node> layer;
        Child place = PAGER;
        Callback<> extra;
    };

    MapRecord* mapAt(int mapIndex0);
    int nearestOpenMap(int index) const;
    bool arePagesCovered() const;
    void uncoverPages(Child place);
    void fadeInOutMiddle();
    void fadeInOutCallBack();

    void battleCallBack(const Payload& result);
    void openNewMap();

    StoryMapData data_;
    Dictionary passConfig_;
    Dictionary costData_;
    std::optional<Dictionary> threeStarData_;
    int selectedMap_ = -1;
    int selectedStage_ = -1;
    int maxOpenMaps_ = 0;
    /// The last win was the first over a boss, so a new map opens when its dialogue is over.
    bool bossJustBeaten_ = false;
    /// Set by the battle that drove out a map's last demon, and kept until the next demon battle.
    bool coins_ = false;
    PendingFade fade_;
    MapTopBarLayer* topBar_ = nullptr;
};

}  // namespace tarnox
