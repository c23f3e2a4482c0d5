#pragma once

#include "engine/base/Geometry.h"

struct SDL_Window;

namespace host {

/// A window with a current OpenGL ES 2 context that has a stencil buffer.
class Window {
public:
    enum class Kind {
        OnScreen,
        Offscreen,  ///< Needs no display; for tests and benchmarks.
    };

    /// Throws `std::runtime_error`, with a line for the user, when there is no display or no such context.
    Window(engine::Size size, Kind kind);
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    engine::Size pixelSize() const;

    /// The pixel under a point of the window; the two differ on a dense display.
    engine::Point toPixel(int x, int y) const;

    void present();

    /// Destroys the context with all that it holds and makes another, as a phone does to an app in the background.
    void recreateContext();

private:
    void createContext();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
};

}  // namespace host
