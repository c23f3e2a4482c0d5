// The battle screen's life: its start, the options, surrender and the report to the server.

#include "battle/BattleScene.h"

#include "battle/BattleReport.h"
#include "engine/render/TextureCache.h"
#include "widget/Kit.h"

namespace tarnox {
namespace {

/// The "stage_grade" of a battle that has none.
constexpr int NO_STAGE_GRADE = 11;
constexpr float SECONDS_AFTER_FAILURE = 2;

// Picks the members of the set-up that `end` sends back. Zero "is_revenge" is left out, and so is
// a grade of 11, which a missing "stage_grade" also reads as; a grade of 0 is sent.
Dictionary paramsToEcho(const Dictionary& data) {
    Dictionary params;
    if (const int isRevenge = data.getInt("is_revenge")) params.set("is_revenge", isRevenge);
    if (data.has("stage_copies")) params.set("stage_copies", data.getString("stage_copies"));
    const int grade = data.getInt("stage_grade", NO_STAGE_GRADE);
    if (grade != NO_STAGE_GRADE) params.set("stage_grade", grade);
    return params;
}

}  // namespace

Scene* BattleScene::scene(Dictionary data) {
    return sceneOf(create(data));
}

Scene* BattleScene::sceneOf(BattleScene* screen) {
    // Passes a failed `create` on as a null scene.
    return screen ? Scene::create(screen) : nullptr;
}

BattleScene* BattleScene::create(Dictionary data) {
    return make<BattleScene>(data);
}

bool BattleScene::init(Dictionary data) {
    echoedParams_ = paramsToEcho(data);
    if (!startModel(Battle::create(data))) return false;
    setup();
    // The markers must stand before `initBoss`, because `kingPosition` measures from the king's
    // marker.
    if (!setupCardBit()) return false;
    initBoss();
    return true;
}

bool BattleScene::startModel(Battle* model) {
    if (!model) {
        CUWarning::create(tr("Battle_noKing"));
        return false;
    }
    battleModel_ = model;
    model->battleStart();
    playerMoves_ = model->getMyFirst();
    return true;
}

void BattleScene::onEnter() {
    playBackgroundMusic("battle.mp3");
}

void BattleScene::onExit() {
    playBackgroundMusic("main.mp3");
    TextureCache::removeUnused();
}

// ---- Options ----

void BattleScene::optionHandler() {
    CUPopupLayer* popup =
        CUPopupLayer::createBattleOption({this, &BattleScene::optionConfirm}, battleModel_->curPassConditionStatus());
    // The model's flag is not `battleEnded_`, which `stopBattle` sets for the screen. Once the
    // model is over, the popup opens with this button disabled.
    if (!popup || !battleModel_->getBattleOver()) return;
    popup->getCanceButton()->setEnabled(false);
    popup->getCanceButton()->setHighlighted(true);
}

void BattleScene::optionConfirm(bool goOn) {
    if (goOn) {
        // Going on plays the hand automatically only with the setting on and the start button
        // enabled; otherwise the choice just returns to the battle.
        if (!Settings::getBool("TRUSTEESHIP_BATTLE") || !startButton_->isEnabled()) return;
        // Locked first, so that no card can be dragged while the hand is being played.
        lockCardDrag();
        pushMyHandCardToFight();
    } else if (Seams::isGuide() || battleEnded_) {
        CUWarning::create(tr("Battle_youCannotSurrender"));
    } else {
        CUPopupLayer::create(tr("Battle_surrender"), tr("Battle_isSurrender"), {this, &BattleScene::capitulateConfirm});
    }
}

// The battle runs on behind the question, and may have ended by the time it is answered.
void BattleScene::capitulateConfirm(bool confirmed) {
    if (!confirmed || battleEnded_) return;
    // The outcome is set before `end`, which reads both the gain and the server's parameters from
    // the model.
    battleModel_->setBattleOver(true);
    battleModel_->setBattleWin(false);
    battleModel_->setBattlePass(false);
    end();
}

// ---- The end ----

bool BattleScene::stopBattle() {
    // `std::exchange` sets the flag and yields its old value, so only the first caller gets true.
    // `end` relies on this to report once.
    if (std::exchange(battleEnded_, true)) return false;
    lockCardDrag();
    return true;
}

void BattleScene::end() {
    if (!stopBattle()) return;
    // Kept in a member because the report is made later, in `battleSuccess`, which takes no reply
    // data.
    battleResult_ = battleModel_->getBattleGain();
    NetConnect::requestLoading(
        this, &BattleScene::battleSuccess, nullptr, &BattleScene::battleFailure,
        apiRequest("battle", "battle_result", battleModel_->getBackServerParams().merge(echoedParams_)));
}

void BattleScene::battleSuccess() {
    BattleReport::create(battleResult_);
    // On the scene, since the report is drawn over all of this screen's children.
    Seams::resumeGuide(getParent());
}

void BattleScene::battleFailure() {
    // Without a confirmed result no report is shown; the screen leaves by itself after the delay.
    scheduleOnce([] { Director::shared().popScene(); }, SECONDS_AFTER_FAILURE);
}

}  // namespace tarnox
