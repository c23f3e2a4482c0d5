#include "battle/BBattleScene.h"

#include "Helper/Seams.h"
#include "battle/CardBit.h"
#include "engine/ui/ControlButton.h"

namespace tarnox {
namespace {

constexpr int FIRST_OPEN_LANE = 2;

}  // namespace

Scene* BBattleScene::scene(Dictionary data) {
    return sceneOf(create(data));
}

BBattleScene* BBattleScene::create(Dictionary data) {
    return make<BBattleScene>(data);
}

void BBattleScene::initBoss() {
    optionButton_->setVisible(false);
    for (int lane = FIRST_LANE; lane <= LAST_LANE; ++lane) {
        if (lane != FIRST_OPEN_LANE) cardBits_[lane]->shut();
    }
    BattleScene::initBoss();  // NOLINT(bugprone-parent-virtual-call): the plain battle's step, on purpose
}

void BBattleScene::initEnemyHandCard() {
    BattleScene::initEnemyHandCard();  // NOLINT(bugprone-parent-virtual-call): the plain battle's step, on purpose
}

void BBattleScene::initMyHandCard() {
    BattleScene::initMyHandCard();  // NOLINT(bugprone-parent-virtual-call): the plain battle's step, on purpose
    Seams::executeGuide(getParent());
}

void BBattleScene::pullMyHandCard() {
    if (!std::exchange(firstDraw_, false)) {
        for (int lane = FIRST_LANE; lane <= LAST_LANE; ++lane) {
            if (!myFightCards_[lane]) cardBits_[lane]->setDisabled(false);
        }
    }
    BattleScene::pullMyHandCard();  // NOLINT(bugprone-parent-virtual-call): the plain battle's step, on purpose
}

}  // namespace tarnox
