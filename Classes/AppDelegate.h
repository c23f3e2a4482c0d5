#pragma once

#include "Helper/Prelude.h"
#include "engine/platform/Application.h"

namespace tarnox {

/// The game as the engine sees it: it sets the canvas up and opens the splash screen.
class AppDelegate : public Application {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};

}  // namespace tarnox
