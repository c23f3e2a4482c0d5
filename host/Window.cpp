/*
 * Opens an SDL window with an OpenGL ES 2 context and holds both until the object is destroyed.
 * The constructor works in a fixed order: hints, video subsystem, context attributes, window,
 * context, as each step reads what was set before it. The first context and a later replacement
 * both come from `createContext`, so they are set up alike.
 */
#include "host/Window.h"

#include <SDL.h>

#include <stdexcept>
#include <string>

namespace host {
namespace {

// Call it straight after the SDL call that failed: `SDL_GetError` gives the latest error, which
// another SDL call may replace.
[[noreturn]] void fail(const std::string& what) {
    throw std::runtime_error(what + ": " + SDL_GetError());
}

// A variable that is set to an empty text counts as unset.
bool isSet(const char* variable) {
    const char* value = SDL_getenv(variable);
    return value && *value;
}

}  // namespace

Window::Window(engine::Size size, Kind kind) {
    if (kind == Kind::Offscreen) {
        // Override priority is needed because an SDL_VIDEODRIVER in the environment beats a hint
        // of normal priority.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    } else if (!isSet("DISPLAY") && !isSet("WAYLAND_DISPLAY") && !isSet("SDL_VIDEODRIVER")) {
        // SDL would fall back to drawing off the screen, and the game would run unseen.
        throw std::runtime_error("no display: neither DISPLAY nor WAYLAND_DISPLAY is set");
    } else if (!isSet("SDL_VIDEODRIVER")) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,wayland");
    }
    SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // With its handlers, SDL turns SIGINT and SIGTERM into quit events, and a program that reads
    // no events would not stop on them.
    if (kind == Kind::Offscreen) SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) fail("cannot open the display");

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const auto bits : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE, SDL_GL_STENCIL_SIZE}) {
        SDL_GL_SetAttribute(bits, 8);
    }
    window_ = SDL_CreateWindow("TarnoX", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, static_cast<int>(size.width),
                               static_cast<int>(size.height),
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) fail("cannot open a window");
    createContext();
}

Window::~Window() {
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::createContext() {
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) fail("cannot start OpenGL ES 2");
    // The interval goes with the current context, so it is set again for each new one.
    SDL_GL_SetSwapInterval(1);
}

void Window::recreateContext() {
    SDL_GL_DeleteContext(context_);
    createContext();
}

engine::Size Window::pixelSize() const {
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(window_, &width, &height);
    return {width, height};
}

// Goes by fractions of the window: at 960x640 over 1920x1280 pixels, (480, 160) becomes 0.5 and
// 0.25 of the pixel size. The casts keep the division from cutting these to 0.
engine::Point Window::toPixel(int x, int y) const {
    int width = 1;
    int height = 1;
    SDL_GetWindowSize(window_, &width, &height);
    return pixelSize().at(static_cast<double>(x) / width, static_cast<double>(y) / height);
}

void Window::present() {
    SDL_GL_SwapWindow(window_);
}

}  // namespace host
