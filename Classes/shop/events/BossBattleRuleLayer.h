#pragma once

#include "Helper/Prelude.h"
#include "engine/scene/Layer.h"

namespace tarnox {

/// The rules of the event boss, over its screen.
class BossBattleRuleLayer : public Layer {
public:
    static BossBattleRuleLayer* create();
    bool init();

    bool touchBegan(const Touch& touch) override;

private:
    void onBack();
};

}  // namespace tarnox
