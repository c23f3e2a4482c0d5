#pragma once

#include <functional>

namespace engine {

/// The way from the engine's workers back to the thread that draws and runs the game.
class MainThread {
public:
    /// Runs `task` on the main thread at the start of a later frame, in the order posted. Any thread may call it.
    static void post(std::function<void()> task);

    /// Runs what has been posted so far. The director calls it once a frame.
    static void runPosted();
};

}  // namespace engine
