#pragma once

#include "Helper/Prelude.h"
#include "engine/data/Dictionary.h"
#include "engine/scene/Layer.h"

namespace tarnox {

/// The whole guild log, or a war stage's, over the running screen; nothing under it reacts until it is closed.
class GuildLogPopupLayer : public Layer {
public:
    /// Adds the popup to the running scene.
    static void popup(std::string_view text);
    static GuildLogPopupLayer* create(std::string_view text);
    bool init(std::string_view text);

    /// The newest `count` lines of `logs`, the newest last: "time  content", one a line.
    static std::string getLogStringWithJson(const Dictionary& data, int count);

    bool touchBegan(const Touch&) override { return true; }
};

}  // namespace tarnox
