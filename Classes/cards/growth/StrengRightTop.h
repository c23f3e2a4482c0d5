#pragma once

#include "Helper/Prelude.h"
#include "engine/scene/Node.h"

namespace tarnox {

/// The box at the top right of the growth screens that shows a cost or a gain.
class StrengRightTop : public Node {
public:
    static StrengRightTop* create();
    bool init();

    void setAvailableGold(int gold) { availableGold_ = gold; }
    /// A cost in gold; red when it is more than is available.
    void setCost(int gold);
    /// A gain in gold.
    void setCoinNum(int gold) { showGain(gold); }

    /// Turns the box over to essence.
    void setJhIcon();
    void setJhNum(int essence) { showGain(essence); }

private:
    void showGain(int amount);
    void show(std::string_view captionKey, int amount, Color color);

    int availableGold_ = 0;
    Label* caption_ = nullptr;
    Sprite* currency_ = nullptr;
    Label* amount_ = nullptr;
};

}  // namespace tarnox
