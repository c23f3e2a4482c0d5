#pragma once

#include "Helper/Prelude.h"
#include "engine/scene/Layer.h"

namespace tarnox {

/// The page that explains the arenas.
class ArenaRuleLayer : public Layer {
public:
    static Scene* scene();
    static ArenaRuleLayer* create();
    bool init();

private:
    void onBack();
};

}  // namespace tarnox
