/*
 * Turns SDL events into touches, text edits and life-cycle calls, and paces the game. Each turn
 * empties the event queue, steps the Director by the time since the last turn, draws if the game
 * is animating, and sleeps out the rest of the frame interval. The keyboard listener links text
 * fields to SDL's text input only while the loop runs.
 */
#include "host/MainLoop.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "HostEntry.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/ui/Keyboard.h"
#include "host/Window.h"

namespace host {
namespace {

using namespace engine;
using tarnox::HostEntry;
using Time = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

// Motion, press and release must carry the same id to count as one finger. One is enough, since
// only the left button makes touches.
constexpr int MOUSE_TOUCH = 0;

/// After a stall the game goes on from where it was, rather than leaping.
constexpr double LONGEST_FRAME = 0.25;

// SDL reports the mouse in window units, which differ from pixels on a high-density display, hence
// the two conversions.
Point canvasPoint(const Window& window, int x, int y) {
    return Director::shared().pixelToPoint(window.toPixel(x, y));
}

void handleWindowEvent(const Window& window, const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: return Director::shared().setFrameSize(window.pixelSize());
        case SDL_WINDOWEVENT_FOCUS_GAINED: return HostEntry::handleOnWindowFocusChanged(true);
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // The release of a button may go to another window once the focus is lost, so a touch
            // still held would never end.
            Director::shared().getTouchDispatcher().cancelAll();
            return HostEntry::handleOnWindowFocusChanged(false);
        // The message goes out before the game enters the background, and on the way back it
        // follows `enterForeground`.
        case SDL_WINDOWEVENT_MINIMIZED: HostEntry::nativeCallback("BACKGROUND"); return HostEntry::enterBackground();
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            // Both events also come when a window that was never minimized is maximized or set
            // back. A game that is still animating needs no waking then.
            if (Director::shared().isAnimating()) return;
            HostEntry::enterForeground();
            return HostEntry::nativeCallback("FOREGROUND");
        default: return;
    }
}

// Typed characters arrive as `SDL_TEXTINPUT`, so only the editing keys matter here. SDL repeats
// the event for a held key, which makes a held backspace go on deleting.
void handleKey(SDL_Keycode key) {
    if (key == SDLK_BACKSPACE) Keyboard::deleteBackward();
    if (key == SDLK_RETURN || key == SDLK_KP_ENTER || key == SDLK_ESCAPE) Keyboard::pressReturn();
}

void handle(const Window& window, const SDL_Event& event) {
    TouchDispatcher& touches = Director::shared().getTouchDispatcher();
    switch (event.type) {
        case SDL_QUIT: return HostEntry::end();
        case SDL_WINDOWEVENT: return handleWindowEvent(window, event.window);
        case SDL_TEXTINPUT: return Keyboard::insertText(event.text.text);
        case SDL_KEYDOWN: return handleKey(event.key.keysym.sym);
        // Comes without a pressed button too, so the dispatcher also gets moves for a touch that
        // has not begun.
        case SDL_MOUSEMOTION: return touches.moved(MOUSE_TOUCH, canvasPoint(window, event.motion.x, event.motion.y));
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.button != SDL_BUTTON_LEFT) return;
            const Point point = canvasPoint(window, event.button.x, event.button.y);
            return event.type == SDL_MOUSEBUTTONDOWN ? touches.began(MOUSE_TOUCH, point)
                                                     : touches.ended(MOUSE_TOUCH, point);
        }
        default: return;
    }
}

}  // namespace

void runMainLoop(Window& window) {
    Director& director = Director::shared();
    // SDL can start with text input already on; it should be on only while a field is attached.
    SDL_StopTextInput();
    Keyboard::setListener([](bool open) { open ? SDL_StartTextInput() : SDL_StopTextInput(); });

    for (Time::time_point last = Time::now(); !director.hasEnded();) {
        for (SDL_Event event; SDL_PollEvent(&event);) handle(window, event);

        // The frame is timed from here. At an interval of 1/60 s the turn sleeps until about 15.8
        // ms after this moment, and not at all if the work took longer.
        const Time::time_point now = Time::now();
        // `std::exchange` stores the new time as it hands out the old one, so sleeping and drawing
        // count towards the next step. A stall of 3 s passes on as 0.25 s.
        director.step(static_cast<float>(std::min(Seconds(now - std::exchange(last, now)).count(), LONGEST_FRAME)));
        // An event or the step itself may have ended the game. While it is not animating, steps go
        // on but nothing is drawn.
        if (director.isAnimating() && !director.hasEnded()) {
            director.draw();
            window.present();
        }
        // Just short of the interval, so that a display that paces the frames itself is never missed.
        std::this_thread::sleep_until(now + Seconds(0.95 * director.getFrameInterval()));
    }
    // A field attached or let go after the loop then no longer calls SDL.
    Keyboard::setListener({});
}

}  // namespace host
