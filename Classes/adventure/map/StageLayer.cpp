/*
 * Shows one map with a button for each open stage, plays what the last battle changed, and leads a
 * tap on to the right screen. The vector of buttons runs parallel to the stages of the record, and
 * a button's tag is its stage index, so one index serves for both. A tap first stores the selected
 * stage in the map scene and its id in this layer, because the later steps, replies and dialogue
 * endings read them from there. Work that waits for a reply or a dialogue continues in a callback.
 */
#include "adventure/map/StageLayer.h"

#include "Helper/PageScrollLayer.h"
#include "Helper/Seams.h"
#include "adventure/map/MapScene.h"
#include "adventure/map/MapTopBarLayer.h"
#include "adventure/map/StageBattle.h"
#include "adventure/map/StageButton.h"
#include "adventure/map/StageLevelLayer.h"
#include "adventure/maze/MazeScene.h"
#include "engine/data/PropertyList.h"
#include "widget/Card.h"
#include "widget/Kit.h"

namespace tarnox {
namespace {

constexpr int FIRST_BIG_MAP = 1;
constexpr int MAZE_GUIDE = 1;
constexpr float STAR_PAUSE_SECONDS = 0.9f;

/// A feature that the first clear of a stage opens.
struct FeatureNews {
    std::string_view passConfigKey;
    std::string_view picture;
    TARGETSCENES route;
    // Stays null for a feature that has no lock to clear.
    void (NativeCache::*setLock)(bool) = nullptr;
};

constexpr FeatureNews FEATURES[] = {
    {"arena", "Res/map/open_arena_icon.png", TARGET_ARENA},
    {"snatch", "Res/map/open_snatch.png", TARGET_SNATCH},
    {"team", "Res/map/open_unfight.png", TARGET_UNFIGHT},
    {"resolve", "Res/map/open_magicroom_resolve.png", TARGET_STRENG, &NativeCache::setIsResolveLock},
    {"variation", "Res/map/open_magicroom_upgrade.png", TARGET_STRENG, &NativeCache::setIsVariationLock},
};

void announce(const FeatureNews& feature, MapScene* map) {
    // The reference to the feature outlives this call because it points into the constant table; a
    // local copy of an entry would be gone when the player answers.
    const auto answered = [map, &feature](bool go) {
        if (!go) return;
        map->removeBattleCallBackObserver();
        // The lock is cleared only if the player chooses to go there now.
        if (feature.setLock) (playerState().*feature.setLock)(false);
        NetConnect::pushScene(feature.route);
    };
    CUPopupLayer::create(Sprite::create(feature.picture), {map, answered});
}

}  // namespace

StageLayer* StageLayer::create(StagePageMode mode, int mapIndex, const StageOutcome& outcome) {
    return make<StageLayer>(mode, mapIndex, outcome);
}

bool StageLayer::init(StagePageMode mode, int mapIndex, const StageOutcome& outcome) {
    map_ = MapScene::getInstance();
    mapIndex_ = mapIndex == 0 ? map_->getSelectMapIndex() : mapIndex;
    // The buttons must exist before either animation below looks them up.
    show();
    if (mode == PAGE_STAR) playStar(outcome);
    if (mode == PAGE_COINS) playCoins();
    return true;
}

void StageLayer::show() {
    map_->getTopBar().reveal(true);
    // The layer keeps its own copy of the record, so a change to it reaches the map scene only
    // when it is written back, as playCoins() does.
    record_ = map_->getMapData(mapIndex_ - 1);
    Sprite* background = addSprite(*this, map_->bigMapImage(record_.image), {.at = screenCenter()});
    for (int index = 0; index < std::ssize(record_.stages); ++index) {
        // A closed stage still takes a slot, so that the positions in both lists agree.
        buttons_.push_back(record_.stages[index].open ? genStageSprite(*background, index) : nullptr);
    }
}

StageButton* StageLayer::genStageSprite(Node& background, int stageIndex) {
    const StageRecord& stage = record_.stages[stageIndex];
    StageButton* button = StageButton::create(stage, {this, &StageLayer::onSelectStage});
    // The stage's position names a corner of the button, and half the button's size is added to
    // get from there to its centre.
    const Point corner = background.at(stage.position.x, stage.position.y);
    return place(background, button, {.at = corner + button->center(), .tag = stageIndex});
}

StageButton* StageLayer::buttonAt(int stageIndex) const {
    // The record checks the index first, so an index without a stage never reaches the vector. The
    // result can still be null for a closed stage, and callers test for that.
    return record_.stageAt(stageIndex) ? buttons_[stageIndex] : nullptr;
}

// ---- After a battle ----

void StageLayer::playStar(const StageOutcome& outcome) {
    // The shield stays until starActionCallBack() removes it, when the star has landed after 0.7
    // seconds. The icons stay disabled a little longer, for 0.9 seconds.
    ShieldLayer::createAndAdd(this);
    setStageIconTouchDisable(STAR_PAUSE_SECONDS);
    for (const int stageId : outcome.openedStages) {
        if (StageButton* button = buttonAt(record_.indexOfStage(stageId))) button->newStageAnimate();
    }
    if (StageButton* button = buttonAt(map_->getSelectStageIndex())) button->stageStarAnimate(outcome.star);
    // The star is copied into the callback, since the outcome is only a reference and may be gone
    // by then.
    scheduleOnce([this, star = outcome.star] { starActionCallBack(star); }, StageButton::LANDING_SECONDS);
}

void StageLayer::starActionCallBack(int star) {
    removeChildByTag(ShieldLayer::TAG);
    // Only the first star has a dialogue after it; a second or third star ends here.
    if (star == 1) dialogWithStage(map_->getSelectedStageInfo().id, AFTER_FIRST_CLEAR);
}

void StageLayer::playCoins() {
    record_.demon = false;
    float seconds = 0;
    for (int index = 0; index < std::ssize(record_.stages); ++index) {
        StageRecord& stage = record_.stages[index];
        // The test for an open stage also protects the access to the buttons below, which are null
        // for closed stages.
        if (!stage.open || !stage.hasDemonGoldWaiting()) continue;
        stage.award = false;
        // Each stage waits one second longer than the one before. With three stages the delays are
        // 0, 1 and 2, and the icons come back after 4 seconds, when the last rise has ended at
        // 2.5.
        buttons_[index]->stageCoinAnimate(stage.demonGold, seconds++);
    }
    setStageIconTouchDisable(seconds + 1);
    // Writes the cleared marks back, so that a page built later from the map scene's data does not
    // play the same gold again.
    map_->updateMapInfoById(record_, mapIndex_ - 1);
}

void StageLayer::setStageIconTouchDisable(float seconds) {
    for (StageButton* button : buttons_) {
        if (button) button->setEnabled(false);
    }
    scheduleOnce(&StageLayer::setStageIconTouchEnable, seconds);
}

void StageLayer::setStageIconTouchEnable() {
    for (StageButton* button : buttons_) {
        if (button) button->setEnabled(true);
    }
}

// ---- A tap on a stage ----

bool StageLayer::isCurrentPage() const {
    // While the pager slides, its page and the selected map differ.
    const auto* pager = dynamic_cast<const PageScrollLayer*>(getParent());
    // A parent that is not a pager makes the cast null, and the tap is then ignored.
    return pager && pager->numberOfRunningActions() == 0 && map_->getSelectMapIndex() == mapIndex_;
}

void StageLayer::onSelectStage(Node* button) {
    if (!isCurrentPage()) return;
    playEffectMusic("button.mp3");
    const StageRecord& stage = record_.stages[button->getTag()];
    if (stage.hasDemonGoldWaiting()) {
        CUPopupLayer::create(tr("Map_attack_gain_note"));
        return;
    }
    // This has to precede every branch below, because the detail layer and the gift check ask the
    // map scene for the selected stage.
    map_->setSelectStageIndex(button->getTag());
    stageId_ = stage.id;

    // A boss activity overrides the stage's own type, so even a normal stage leads to the event
    // boss while it lasts.
    switch (stage.activity == ACTIVITY_BOSS ? STAGE_EVENT_BOSS : stage.type) {
        case STAGE_NORMAL:
        case STAGE_BOSS:
            // Only normal and boss stages without a star try the opening dialogue. With a star
            // they fall through and open the detail directly, as a secret stage does at any time.
            if (stage.star == 0) return dialogWithStage(stage.id, BEFORE_FIRST_PLAY);
            [[fallthrough]];
        case STAGE_SECRET: return enterStageLevelForNormalAndBossStage();
        case STAGE_MAZE: return pushMaze();
        case STAGE_EVENT_BOSS: return visitEventBoss();
        default: break;
    }
}

void StageLayer::enterStageLevelForNormalAndBossStage() {
    const StageRecord stage = map_->getSelectedStageInfo();
    // When a gift is due, the card is fetched first and the detail opens only with the reply.
    if (map_->getAllMapData().isGiftDue(stage)) {
        NetConnect::requestLoading(this, &StageLayer::getReceiveCardCallBack,
                                   apiRequest("pushMap", "guide_card", {{"stage_sid", stage.id}}));
    } else {
        map_->coverPages(StageLevelLayer::create(), MapScene::STAGE_DETAIL);
    }
}

void StageLayer::getReceiveCardCallBack(const Dictionary& reply) {
    // The player may have left the page while the request was under way; the reply is then
    // dropped.
    if (!isRunning()) return;
    StageLevelLayer* detail = StageLevelLayer::create();
    // The card must be handed over before the layer is shown, because its onEnter() is what
    // presents it.
    detail->setGuideReceiveCard(Card::createCard(reply.getDictionary("card_data")));
    map_->coverPages(detail, MapScene::STAGE_DETAIL);
}

void StageLayer::pushMaze() {
    NetConnect::requestLoading(
        this, &StageLayer::pushMazeCallback,
        apiRequest("maze", "maze_battle", {{"stage_id", stageId_}, {"guide", Seams::isGuide() ? 1 : 0}}));
}

void StageLayer::pushMazeCallback(const Dictionary& reply) {
    if (!isRunning()) return;
    map_->getTopBar().conceal();
    map_->removeBattleCallBackObserver();
    map_->coverPages(MazeScene::create(reply, stageId_), MapScene::MAZE);
}

void StageLayer::visitEventBoss() {
    NetConnect::requestLoading(this, &StageLayer::onBossBattleReqCallBack,
                               apiRequest("boss", "index", {{"boss_id", stageId_}, {"map_enter", 1}}));
    map_->removeBattleCallBackObserver();
}

void StageLayer::onBossBattleReqCallBack(Dictionary reply) {
    if (!isRunning()) return;
    // A map list in the reply means that the map has changed, so the notice takes the place of the
    // battle.
    if (reply.has("push_map")) return announceMapChange("Map_boss_dead_tips", reply);
    reply.set("boss_stage_id", stageId_);
    Director::shared().pushScene(Seams::bossBattleScene(reply));
}

// ---- Dialogues ----

void StageLayer::dialogWithStage(int stageId, DialogueMoment which) {
    // Stored here too, because after a battle this method runs without a tap, and
    // announceWhatOpened() compares this id.
    stageId_ = stageId;
    const PropertyList settings = PropertyList::load("Configure/stageSettings.plist")[std::to_string(stageId)];
    const int moment = which;
    const int section = settings.getInt(format("dialog_section_%d", moment));
    // Only the dialogue before the first play is skipped as seen. With section 12 and a saved step
    // of 15 it counts as seen; section 0 never does.
    const bool wasSeen = which == BEFORE_FIRST_PLAY && section != 0 && playerState().getStageDialogStep() >= section;

    if (settings.getBool(format("stage_dialog_%d", moment)) && !wasSeen) {
        dialogueSection_ = section;
        dialogueMoment_ = which;
        // If the story starts, dialogueDidEnd() carries on later. If not, the lines below do the
        // same follow-up at once.
        if (Seams::tellStory(section, this)) return;
    }
    if (which == BEFORE_FIRST_PLAY) return enterStageLevelForNormalAndBossStage();
    Notifications::post("DIALOGUEENDCALLBACK");
    announceWhatOpened();
}

void StageLayer::dialogueDidEnd() {
    // First, so that the `user_info` of a request that follows has the new step.
    playerState().setStageDialogStep(dialogueSection_);
    if (dialogueMoment_ == BEFORE_FIRST_PLAY) {
        enterStageLevelForNormalAndBossStage();
    } else {
        announceWhatOpened();
        Notifications::post("DIALOGUEENDCALLBACK");
    }
    map_->setMapSceneSlideStageLayerTouchEnable(true);
}

void StageLayer::announceWhatOpened() {
    if (map_->getSelectedBigMapId() != FIRST_BIG_MAP) return;
    if (stageId_ == map_->getAllMapData().firstOpenMazeStage()) Seams::executeGuide(map_->getParent(), MAZE_GUIDE);
    openSpecailSatge();
}

void StageLayer::openSpecailSatge() {
    for (const FeatureNews& feature : FEATURES) {
        const Dictionary opening = map_->getPassConfigData().getDictionary(feature.passConfigKey);
        // The first match ends the search, so a stage announces at most one feature and the
        // table's order decides which.
        if (opening.getInt("stage_id") == stageId_) return announce(feature, map_);
    }
}

}  // namespace tarnox
