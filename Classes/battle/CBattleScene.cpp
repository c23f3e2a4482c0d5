#include "battle/CBattleScene.h"

#include "engine/ui/ControlButton.h"

namespace tarnox {

Scene* CBattleScene::scene(Dictionary data) {
    return sceneOf(create(data));
}

CBattleScene* CBattleScene::create(Dictionary data) {
    return make<CBattleScene>(data);
}

void CBattleScene::initBoss() {
    maskCardBit();
    BattleScene::initBoss();  // NOLINT(bugprone-parent-virtual-call): the plain battle's step, on purpose
}

void CBattleScene::initMyHandCard() {
    updateEnemyData();
    optionButton_->setEnabled(true);
    drawWithHelp();
}

void CBattleScene::pullMyHandCard() {
    BattleScene::pullMyHandCard();  // NOLINT(bugprone-parent-virtual-call): the plain battle's step, on purpose
}

}  // namespace tarnox
