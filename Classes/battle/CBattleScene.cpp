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
    BattleScene::initBoss();
}

void CBattleScene::initMyHandCard() {
    updateEnemyData();
    optionButton_->setEnabled(true);
    drawWithHelp();
}

void CBattleScene::pullMyHandCard() {
    BattleScene::pullMyHandCard();
}

}  // namespace tarnox
