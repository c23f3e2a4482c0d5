#pragma once

#include "battle/BBattleScene.h"

namespace tarnox {

/// The tutorial's third battle: an ordinary one, but for the drag rule and any aid cards at the first deal.
class CBattleScene : public BBattleScene {
public:
    static Scene* scene(Dictionary data);
    static CBattleScene* create(Dictionary data);

protected:
    void maskCardBit() override {}
    void initBoss() override;
    void initMyHandCard() override;
    void pullMyHandCard() override;
};

}  // namespace tarnox
