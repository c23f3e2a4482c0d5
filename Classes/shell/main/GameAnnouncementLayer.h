#pragma once

#include "Helper/Prelude.h"
#include "engine/scene/Layer.h"

namespace tarnox {

/// The notice page: the server's notices in the host's web view, until the close button or any touch.
class GameAnnouncementLayer : public Layer {
public:
    /// The caller adds it.
    static GameAnnouncementLayer* create();
    bool init();

    bool touchBegan(const Touch& touch) override;

protected:
    void onEnter() override;
    void onExit() override;

private:
    void closeWebAction();
};

}  // namespace tarnox
