#pragma once

#include "Helper/Prelude.h"
#include "engine/scene/Node.h"

namespace tarnox {

/// The player's mana: a crystal for each point of this half-turn, lit while it is unspent, and both numbers.
class CostPanel : public Node {
public:
    static CostPanel* create(int count);
    bool init(int count);

    /// Begins a half-turn with `count` points.
    void updateCostSheet(int count);
    /// Shows what is left of them. A negative value is ignored.
    void setCost(int value);

private:
    struct Crystal {
        Ref<Sprite> empty;
        Ref<Sprite> lit;
    };

    void createCostSheet(int count);

    std::vector<Crystal> crystals_;
    Label* remainingLabel_ = nullptr;
    Label* totalLabel_ = nullptr;
};

}  // namespace tarnox
