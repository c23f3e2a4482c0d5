#pragma once

#include "adventure/map/StoryMapData.h"
#include "engine/scene/Layer.h"
#include "widget/DialogueDelegate.h"

namespace tarnox {

class MapScene;
class StageButton;

/// What a page plays when it appears: nothing, a new star, or the gold of a beaten invasion.
enum StagePageMode { PAGE_PLAIN, PAGE_STAR, PAGE_COINS };

/// One map with its stages. It leads a tap on a stage to its dialogue, its detail, the maze or the event boss.
class StageLayer : public Layer, public DialogueDelegate {
public:
    /// `mapIndex` counts from 1; 0 is the selected map.
    static StageLayer* create(StagePageMode mode, int mapIndex, const StageOutcome& outcome = {});
    bool init(StagePageMode mode, int mapIndex, const StageOutcome& outcome);

    void dialogueDidEnd() override;

private:
    /// The numbers are those of the keys in the stage settings.
    enum DialogueMoment { BEFORE_FIRST_PLAY = 1, AFTER_FIRST_CLEAR = 2 };

    void show();
    StageButton* genStageSprite(Node& background, int stageIndex);
    StageButton* buttonAt(int stageIndex) const;
    void playStar(const StageOutcome& outcome);
    void playCoins();
    void starActionCallBack(int star);
    void setStageIconTouchDisable(float seconds);
    void setStageIconTouchEnable();

    bool isCurrentPage() const;
    void onSelectStage(Node* button);
    void enterStageLevelForNormalAndBossStage();
    void pushMaze();
    void visitEventBoss();

    void dialogWithStage(int stageId, DialogueMoment which);
    void announceWhatOpened();
    void openSpecailSatge();

    void getReceiveCardCallBack(const Dictionary& reply);
    void pushMazeCallback(const Dictionary& reply);
    void onBossBattleReqCallBack(Dictionary reply);

    MapScene* map_ = nullptr;
    int mapIndex_ = 0;
    MapRecord record_;
    /// By stage index; null for a closed stage.
    std::vector<StageButton*> buttons_;
    /// The stage that was tapped, or whose dialogue runs.
    int stageId_ = 0;
    int dialogueSection_ = 0;
    DialogueMoment dialogueMoment_ = BEFORE_FIRST_PLAY;
};

}  // namespace tarnox
