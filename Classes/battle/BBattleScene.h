#pragma once

#include "battle/ABattleScene.h"

namespace tarnox {

/// The tutorial's second battle: an ordinary start, but with a single lane open for the first two turns.
class BBattleScene : public ABattleScene {
public:
    static Scene* scene(Dictionary data);
    static BBattleScene* create(Dictionary data);

protected:
    void initBoss() override;
    void initEnemyHandCard() override;
    void initMyHandCard() override;
    void pullMyHandCard() override;

private:
    /// No draw has followed the deal yet.
    bool firstDraw_ = true;
};

}  // namespace tarnox
