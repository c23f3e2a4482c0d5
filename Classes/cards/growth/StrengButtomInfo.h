#pragma once

#include "Helper/Prelude.h"
#include "engine/scene/Node.h"

namespace tarnox {

/// The counters at the bottom left of the growth screens: gold and the two growth materials.
class StrengButtomInfo : public Node {
public:
    static StrengButtomInfo* create();
    bool init();

    /// Shows the "gold", "hero" and "king" of the growth totals.
    void update(const Dictionary& totals);

private:
    /// The gold also becomes the player's.
    void setCoinNum(int gold);

    Label* coins_ = nullptr;
    Label* hero_ = nullptr;
    Label* king_ = nullptr;
};

}  // namespace tarnox
