#pragma once

namespace engine {

/// What the engine tells the game about the life of the process.
class Application {
public:
    virtual ~Application() = default;

    /// The surface exists and the director knows its size: set the canvas up and run the first scene.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
};

}  // namespace engine
