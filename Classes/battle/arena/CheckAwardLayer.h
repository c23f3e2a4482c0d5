#pragma once

#include "Helper/Prelude.h"
#include "engine/data/Dictionary.h"
#include "engine/scene/Layer.h"

namespace tarnox {

/// The panel that tells what the player's place on the ladder earns, and what a better one would.
class CheckAwardLayer : public Layer {
public:
    /// `data` is that of arena/ranking_reward. The caller adds the layer.
    static CheckAwardLayer* create(Dictionary data);
    bool init(Dictionary data);

    bool touchBegan(const Touch& touch) override;

private:
    void setup(const Dictionary& data);
    void addRewardLine(double y, const std::string& condition, const Dictionary& reward);
    void addGold(Sprite& coin, const Dictionary& reward);
    /// In fractions of the panel's size, from its centre.
    Point onPanel(double x, double y) const;

    void onCloseBtn();

    Sprite* panel_ = nullptr;
};

}  // namespace tarnox
