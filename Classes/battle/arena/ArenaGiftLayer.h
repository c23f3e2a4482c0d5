#pragma once

#include "Helper/Prelude.h"
#include "engine/scene/Layer.h"

namespace tarnox {

/// The arena's reward page: the host's web view under a header with a close button.
class ArenaGiftLayer : public Layer {
public:
    static Scene* scene(std::string_view url);
    static ArenaGiftLayer* create(std::string_view url);
    bool init(std::string_view url);

protected:
    void onEnter() override;
    void onExit() override;

private:
    void closeWebAction();

    std::string url_;
    int headerHeight_ = 0;
};

}  // namespace tarnox
