#pragma once

#include "Helper/Prelude.h"
#include "engine/scene/Node.h"

namespace tarnox {

/// The notice of a new level and what it brings. Any tap closes it and posts "LEVELLAYER_DEL".
class LevelLayer : public Node {
public:
    /// Puts it on the running scene. `gains` holds "level", "hp", "card_group_num" and "card_slot_up".
    static LevelLayer* create(const Dictionary& gains);
    bool init(const Dictionary& gains);

    bool touchBegan(const Touch& touch) override;
};

}  // namespace tarnox
