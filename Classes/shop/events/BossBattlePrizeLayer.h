#pragma once

#include "Helper/Prelude.h"
#include "engine/data/Dictionary.h"
#include "engine/scene/Layer.h"

namespace tarnox {

/// The prizes of the event boss, over its screen: for the final blow, for damage and for the ranking.
class BossBattlePrizeLayer : public Layer {
public:
    /// Points of damage that each tier of the damage prizes stands for; a tier past the table stands for 0.
    static constexpr int TIER_POINTS[] = {15, 75, 225, 375, 525, 675, 900, 3000, 7500};

    /// `data` is that of boss/boss_reward. The caller adds the page.
    static BossBattlePrizeLayer* create(Dictionary data);
    bool init(Dictionary data);

    bool touchBegan(const Touch& touch) override;

private:
    Node* setupPrize(const Sprite& board);
    Node* getAngelPrize(const Dictionary& entry);
    void onBack();

    Dictionary reply_;
};

}  // namespace tarnox
