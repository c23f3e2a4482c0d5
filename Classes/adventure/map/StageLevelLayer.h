#pragma once

#include "adventure/map/StoryMapData.h"
#include "engine/scene/Layer.h"
#include "widget/DialogueDelegate.h"

namespace tarnox {

class Card;
class MapScene;
struct PassCondition;

/// The detail of the map's selected stage: its three levels with their conditions and rewards, and the way into battle.
class StageLevelLayer : public Layer, public DialogueDelegate {
public:
    static StageLevelLayer* create();
    bool init();

    /// The card is presented when the layer enters the stage, once.
    void setGuideReceiveCard(Card* card);
    void dialogueDidEnd() override;

    bool touchBegan(const Touch& touch) override;
    void touchEnded(const Touch& touch) override;

protected:
    void onEnter() override;
    void onExit() override;

private:
    static constexpr int NO_LEVEL = -1;

    void addRewardRow();
    void addPanel();
    Node* genStageLevel(int level) const;
    Node* genStageLevelIcon(int level) const;
    void difficultLevelSelected(int level);
    int getDifficultCost() const;
    int levelAt(Point world) const;

    void battle();
    void checkIsPass(const Dictionary& setup);
    void offerToFixDeck(const PassCondition& condition, int matches, const Dictionary& setup);
    void enterBattle(const Dictionary& setup);
    std::string_view describeChange(const Dictionary& reply) const;

    void presentGift(Node* card);
    void displayReceiveCardDialog();

    MapScene* map_ = nullptr;
    StageRecord stage_;
    Ref<Node> guideReceiveCard_;
    std::array<Node*, STAGE_LEVELS> levelCards_{};
    int selectedLevel_ = NO_LEVEL;
    int pressedLevel_ = NO_LEVEL;
    Label* goldLabel_ = nullptr;
    Label* expLabel_ = nullptr;
    Label* goddessLabel_ = nullptr;
    Label* costLabel_ = nullptr;
};

}  // namespace tarnox
