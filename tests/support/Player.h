#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "engine/base/Geometry.h"
#include "tests/support/Look.h"

namespace practice {
class PracticeServer;
}

namespace testkit {

/// Plays the real client with one finger and a keyboard, on a stepped clock.
///
/// Every touch goes through the real dispatcher, so a covered or off-screen button does not respond. Each deed waits
/// until its target is there and at rest, and afterwards lets the game settle. What does not come ends the test with a
/// list of what is on the screen. All seconds are the game's; the clock stands still while a request is under way.
class Player {
public:
    /// A thing on the screen, or a point of the canvas.
    struct Target {
        Target(Look thing) : look(std::move(thing)) {}
        Target(engine::Point place) : point(place) {}

        std::optional<Look> look;
        engine::Point point;
    };

    static constexpr float FRAME = 1.0f / 60;
    static constexpr float PATIENCE = 10;

    explicit Player(practice::PracticeServer& server) : server_(server) {}

    // ---- Starting ----

    /// The size of the screen in pixels. Set it before anything else; it is 960x640, or $TARNOX_SCREEN ("1024x768").
    Player& useScreen(int width, int height);

    /// Starts the app, which shows its splash screen.
    Player& launch();

    /// Starts the app and logs in behind the scenes. What is left is an empty scene at the bottom of the stack.
    Player& signIn();

    /// Pushes a scene, or a new scene that holds `node`. Sign in before making it.
    Player& show(engine::Node* node);

    /// Signs in if need be, and follows a route of the router.
    Player& open(int route);

    // ---- Deeds ----

    Player& tap(const Target& target);

    /// Taps and lets one frame pass, to look at what happens meanwhile or to tap again.
    Player& tapQuickly(const Target& target);

    /// Moves in a straight line and stops before lifting, so that a list is not flung.
    Player& drag(const Target& from, const Target& to);
    Player& dragBy(const Target& from, engine::Point offset);

    /// The parts of a drag.
    Player& press(const Target& target);
    Player& moveTo(const Target& target, float seconds = 0.2f);
    Player& release();

    /// Drags by `stroke` across `over` (the middle of the screen) again and again until `look` is in sight.
    Player& scrollTo(const Look& look, engine::Point stroke = {0, 160}, std::optional<engine::Point> over = {});

    /// Types into the field that holds the keyboard. "\b" is backspace and "\n" return.
    Player& type(std::string_view typed);

    // ---- Time ----

    Player& wait(float seconds);
    Player& waitFor(const Look& look, float seconds = PATIENCE);
    Player& waitUntilGone(const Look& look, float seconds = PATIENCE);
    Player& waitUntil(const std::function<bool()>& condition, float seconds = PATIENCE,
                      std::string_view what = "a condition");

    /// Lets time pass until no request and no change of scene has been seen for long enough for a button's or a
    /// popup's animation to end.
    Player& settle();

    // ---- Looking ----

    bool sees(const Look& look) const { return count(look) > 0; }
    int count(const Look& look) const { return static_cast<int>(look.findAll().size()); }

    /// The topmost match, which must exist.
    engine::Node& find(const Look& look) const;
    template <class T>
    T& find() const {
        return dynamic_cast<T&>(find(a<T>()));
    }

    /// Writes build/screens/<name>.png; the name may start with a folder.
    Player& picture(std::string_view name);

private:
    /// True when a request was under way or the scene was changing.
    bool frame();
    bool finishRequests();
    engine::Point aim(const Target& target);

    practice::PracticeServer& server_;
    std::optional<engine::Size> screen_;
    engine::Point finger_;
    long frames_ = 0;
    bool launched_ = false;
    bool signedIn_ = false;
};

}  // namespace testkit
