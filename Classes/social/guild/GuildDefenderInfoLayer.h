#pragma once

#include "Helper/Prelude.h"
#include "engine/data/Dictionary.h"
#include "engine/scene/Layer.h"

namespace tarnox {

/// A stage of the guild war map: its defender's level and cards, its battle log and the attack on it.
class GuildDefenderInfoLayer : public Layer {
public:
    /// Adds the popup to `parent`, or to the running scene without one, and lets it spring open.
    static GuildDefenderInfoLayer* popup(Dictionary detail, Node* parent);
    static GuildDefenderInfoLayer* create(Dictionary detail);
    bool init(Dictionary detail);

    /// The defender's cards side by side, the leader first; empty without a leader.
    static Node* getScrollViewContainer(const Dictionary& stage);

    bool touchBegan(const Touch&) override { return true; }

private:
    void logClicked();
    void combatClicked();

    Dictionary detail_;
};

}  // namespace tarnox
