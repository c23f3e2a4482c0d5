/*
 * Drives the client from one thread in steps of a frame, and frame is the heart of it: it lets
 * open requests finish, advances the scene and moves the server's clock. Waits and drags are
 * counted in such frames, so their length does not depend on the machine's speed. Gestures go to
 * the touch dispatcher, after aim has turned a look into a point. What cannot be found or is
 * waited for in vain throws, with a description of the screen in the message.
 */
#include "tests/support/Player.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <thread>

#include "Helper/NativeCache.h"
#include "Helper/NetConnect.h"
#include "HostEntry.h"
#include "engine/base/MainThread.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Director.h"
#include "engine/ui/Keyboard.h"
#include "server/PracticeServer.h"
#include "tests/support/Screen.h"

namespace testkit {
namespace {

using namespace tarnox;
using namespace std::chrono_literals;

constexpr int FINGER = 0;
constexpr int FRAMES_PER_SECOND = 60;
constexpr float QUIET_SECONDS = 0.6f;
constexpr float LONGEST_AIM = 2;
constexpr int MOST_STROKES = 60;

int framesIn(float seconds) {
    // The small deduction keeps a rounding error such as 36.000002 from costing an extra frame.
    // Zero seconds give no frames, and 0.01 seconds give one.
    return static_cast<int>(std::ceil(seconds * FRAMES_PER_SECOND - 1e-3));
}

[[noreturn]] void giveUp(const std::string& why) {
    throw std::runtime_error(why + "\n" + describeScreen());
}

TouchDispatcher& touches() {
    return Director::shared().getTouchDispatcher();
}

Size screenOfEnvironment() {
    int width = 960;
    int height = 640;
    // A value such as 1280x720; whatever part cannot be read keeps its default.
    if (const char* size = std::getenv("TARNOX_SCREEN")) std::sscanf(size, "%dx%d", &width, &height);
    return {width, height};
}

}  // namespace

// ---- Starting ----

Player& Player::useScreen(int width, int height) {
    screen_ = Size(width, height);
    return *this;
}

Player& Player::launch() {
    // Runs once, so a screen size set after the launch no longer has an effect.
    if (std::exchange(launched_, true)) return *this;
    const Size screen = screen_.value_or(screenOfEnvironment());
    HostEntry::nativeInit(static_cast<int>(screen.width), static_cast<int>(screen.height));
    frame();
    return *this;
}

Player& Player::signIn() {
    if (std::exchange(signedIn_, true)) return *this;
    launch();
    Director::shared().replaceScene(Scene::create());
    frame();
    NativeCache::sharedNativeCache()->setDevice();
    // The frame that follows waits for the reply, so the login is answered before anything else is
    // opened.
    NetConnect::requestHttp(apiRequest("user", "login", {{"device_type", 2}, {"server", 1}}));
    frame();
    return *this;
}

Player& Player::show(Node* node) {
    // Taken before signIn runs frames, so that the node stays alive until its scene holds it.
    const Ref<Node> held = node;
    signIn();
    auto* scene = dynamic_cast<Scene*>(node);
    Director::shared().pushScene(scene ? scene : Scene::create(node));
    return settle();
}

Player& Player::open(int route) {
    signIn();
    NetConnect::pushScene(static_cast<TARGETSCENES>(route));
    return settle();
}

// ---- Deeds ----

Point Player::aim(const Target& target) {
    if (!target.look) return target.point;
    const Look& look = *target.look;
    waitFor(look);
    // Something that never comes to rest is tapped where it is.
    for (int waited = 0; waited < framesIn(LONGEST_AIM); ++waited) {
        const Point before = centerOf(find(look));
        frame();
        waitFor(look);
        // At rest means that the centre moved less than 0.01 within a frame and no scene change is
        // under way.
        if ((centerOf(find(look)) - before).length() < 0.01f && !Director::shared().isChangingScene()) break;
    }
    return centerOf(find(look));
}

Player& Player::tap(const Target& target) {
    return tapQuickly(target).settle();
}

Player& Player::tapQuickly(const Target& target) {
    return press(target).release();
}

Player& Player::drag(const Target& from, const Target& to) {
    // The end is aimed at before the press, since the finger may move the target along.
    const Point end = aim(to);
    press(from).moveTo(end);
    // Moving to the same point again holds the finger still before it lifts, so the release
    // carries no speed.
    return moveTo(end).release().settle();
}

Player& Player::dragBy(const Target& from, Point offset) {
    const Point start = aim(from);
    return drag(start, start + offset);
}

Player& Player::press(const Target& target) {
    finger_ = aim(target);
    touches().began(FINGER, finger_);
    frame();
    return *this;
}

Player& Player::moveTo(const Target& target, float seconds) {
    const Point start = finger_;
    const Point way = aim(target) - start;
    const int steps = std::max(framesIn(seconds), 1);
    for (int step = 1; step <= steps; ++step) {
        finger_ = start + way * (static_cast<float>(step) / static_cast<float>(steps));
        touches().moved(FINGER, finger_);
        frame();
    }
    return *this;
}

Player& Player::release() {
    touches().ended(FINGER, finger_);
    frame();
    return *this;
}

Player& Player::scrollTo(const Look& look, Point stroke, std::optional<Point> over) {
    for (int strokes = 0; !sees(look); ++strokes) {
        if (strokes == MOST_STROKES) giveUp("scrolling did not bring up " + look.description());
        // The stroke is centred on its place: 200 upwards over a height of 320 runs from 220 to
        // 420.
        dragBy(over.value_or(visibleSize().center()) - stroke * 0.5f, stroke);
    }
    return *this;
}

Player& Player::type(std::string_view typed) {
    if (!Keyboard::getField()) giveUp("no text field holds the keyboard");
    while (!typed.empty()) {
        // Text up to the next backspace goes in as one piece: "ab\bc" inserts ab, deletes b and
        // inserts c.
        const std::size_t plain = std::min(typed.find('\b'), typed.size());
        plain > 0 ? Keyboard::insertText(typed.substr(0, plain)) : Keyboard::deleteBackward();
        typed.remove_prefix(std::max<std::size_t>(plain, 1));
    }
    frame();
    return *this;
}

// ---- Time ----

bool Player::finishRequests() {
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    bool any = false;
    // A reply that the test keeps back must not stop the clock.
    while (!HttpClient::isIdle() && server_.heldReplies() == 0) {
        if (std::chrono::steady_clock::now() > deadline) giveUp("a request never ended");
        any = true;
        std::this_thread::sleep_for(200us);
        // Work posted to this thread may start new requests, which the loop then waits for as
        // well.
        MainThread::runPosted();
    }
    return any;
}

bool Player::frame() {
    bool busy = finishRequests();
    busy |= Director::shared().isChangingScene();
    Director::shared().step(FRAME);
    if (++frames_ % FRAMES_PER_SECOND == 0) server_.advanceTime(1);
    // finishRequests stands first so that it runs even when busy is already true.
    return finishRequests() || busy;
}

Player& Player::wait(float seconds) {
    for (int left = framesIn(seconds); left > 0; --left) frame();
    return *this;
}

Player& Player::waitFor(const Look& look, float seconds) {
    return waitUntil([&] { return sees(look); }, seconds, look.description());
}

Player& Player::waitUntilGone(const Look& look, float seconds) {
    return waitUntil([&] { return !sees(look); }, seconds, look.description() + " to go");
}

Player& Player::waitUntil(const std::function<bool()>& condition, float seconds, std::string_view what) {
    // The condition is checked before the first frame, so what already holds costs no time.
    for (int left = framesIn(seconds); !condition(); --left) {
        if (left <= 0) giveUp("waited in vain for " + std::string(what));
        frame();
    }
    return *this;
}

// Needs 36 quiet frames in a row, and a busy one starts the count again. Running out of patience
// ends the wait without an error.
Player& Player::settle() {
    for (int quiet = 0, left = framesIn(PATIENCE); quiet < framesIn(QUIET_SECONDS) && left > 0; --left) {
        quiet = frame() ? 0 : quiet + 1;
    }
    return *this;
}

// ---- Looking ----

Node& Player::find(const Look& look) const {
    const auto nodes = look.findAll();
    if (nodes.empty()) giveUp("cannot see " + look.description());
    return *nodes.back();
}

Player& Player::picture(std::string_view name) {
    Screen::savePicture(name);
    return *this;
}

}  // namespace testkit
