#pragma once

#include "cards/growth/GrowthStore.h"
#include "engine/scene/Layer.h"

namespace tarnox {

class CUButton;
class StrengButtomInfo;
class StrengRightTop;

/// The screen on which a main card is strengthened or varied, by a sacrifice or by growth material.
///
/// It shows whatever its store holds each time it enters the stage. From the hub the player picks the main card; from
/// the deck editor that card is fixed, and the results are handed back to the deck list.
class EvolveCardlayer : public Layer {
public:
    static Scene* scene();
    static EvolveCardlayer* create();
    bool init();

    bool touchBegan(const Touch&) override { return true; }
    void touchEnded(const Touch& touch) override;

protected:
    void onEnter() override;

private:
    /// The "is_variation" of a result.
    enum Outcome { NOTHING_GAINED, VARIED, STRENGTHENED };

    // What is shown: EvolveCardlayer.cpp.
    void addPanel();
    void addBlessing();
    void rebuild();
    void showChoice(const GrowthChoice& choice);
    void setEvolveCard(const GrowthChoice& choice);
    void addMaterialSwitch(const GrowthChoice& choice);
    void setItemEvolve(const Dictionary& item);
    std::optional<Dictionary> findSacrifice(int id) const;
    bool setSacrificeCard();
    void offerFirstCandidate(const GrowthChoice& choice);
    void showReady(bool ready);
    void showBlessing(const GrowthChoice& choice);

    // What the player does: EvolveCardlayerActions.cpp.
    void chooseMainCard();
    void chooseSacrifice();
    void returnToMaterial();
    const char* topLevelKey() const;
    const char* obstacleKey() const;
    void comfitmOp();
    void sendUpgrade();
    void upgradeEnded();
    void askForBlessing();
    void buyBlessing(bool confirmed);
    void buyBlessingCallback(Dictionary reply);

    // What comes of it: EvolveCardlayerResult.cpp.
    void onCompletedCallback(Dictionary reply);
    void payForStep(const GrowthChoice& result);
    void playSuccess();
    void variationFailed(const GrowthChoice& result);
    void consumeSacrifice();
    void sacrificeDisappear();
    void absorbStep();
    void postureStep();
    void finishVariation();
    void finishStrengthening(const GrowthChoice& result);
    void retireMainCard();

    Ref<GrowthStore> store_;
    Dictionary evolveResult_;
    // User card ids; 0 for none.
    int mainId_ = 0;
    int viceId_ = 0;
    int materialUses_ = 0;
    int kingNeeded_ = 0;
    bool atTopNormal_ = false;
    bool atTopVariation_ = false;
    bool hasCandidates_ = true;
    bool goldEnough_ = true;
    /// Material replaces the sacrifice.
    bool materialMode_ = false;
    /// The player wants a sacrifice although material is offered.
    bool useSacrifice_ = false;
    /// An upgrade is being decided or sent.
    bool busy_ = false;
    /// A card choice is being opened.
    bool picking_ = false;

    StrengRightTop* costBox_ = nullptr;
    StrengButtomInfo* bottomInfo_ = nullptr;
    Sprite* panel_ = nullptr;
    Node* mainSlot_ = nullptr;
    Node* viceSlot_ = nullptr;
    Node* materialSlot_ = nullptr;
    Sprite* mainLight_ = nullptr;
    Sprite* materialLight_ = nullptr;
    Sprite* sacrificeLight_ = nullptr;
    Sprite* readyLight_ = nullptr;
    ControlButton* arrow_ = nullptr;
    // Only a variation has these.
    ProgressTimer* blessBar_ = nullptr;
    ProgressTimer* blessTempBar_ = nullptr;
    CUButton* blessButton_ = nullptr;
};

}  // namespace tarnox
