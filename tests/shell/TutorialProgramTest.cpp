// The tutorial survives the death of the real program: killed right after a step was saved, the game starts again
// where the save says and plays on to the free hub. The player here knows the guide's script, and taps and drags
// only where it shows its finger.

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/data/PropertyList.h"
#include "server/Archive.h"
#include "server/Json.h"
#include "tests/shell/Tutorial.h"

// Last: its X headers' macros would rename the words of headers after it.
#include "tests/host/Desktop.h"

namespace tarnox {
namespace {

using namespace tutorial;
namespace desktop = testkit::desktop;
using desktop::Clock;
using namespace std::chrono_literals;

/// Where the journey in this process hands over to the real program, and where the real program is killed: both are
/// saved steps.
struct KillPoint {
    int handedOver;
    int killedAfter;
};

void PrintTo(const KillPoint& point, std::ostream* out) {
    *out << "handed over at " << point.handedOver << ", killed after " << point.killedAfter;
}

/// A coordinate of the script, measured as the guide measures it on the window's side of `visible` pixels.
double measured(double value, int how, double visible) {
    switch (how) {
        case 1: return value + visible / 2;
        case 2: return value * visible;
        case 0: return value < 0 ? value + visible : value;
        default: return value;
    }
}

class KilledProgram : public Tutorial, public testing::WithParamInterface<KillPoint> {
protected:
    void SetUp() override { screen_.start(); }
    void TearDown() override { screen_.stop(); }

    /// A new device plays the tutorial here up to a save, and leaves what a phone keeps of an app: its device id, its
    /// settings, and the world of its own server.
    void handOverAt(int saved) {
        logIn();
        becomeAPlayer();
        follow([&] { return server.player().progress.guideStep >= saved; }, "tutorial/program");
        ASSERT_EQ(server.player().progress.guideStep, saved);
        const std::filesystem::path kept = screen_.profile();
        std::filesystem::create_directories(kept);
        std::filesystem::copy(profile, kept / "files", std::filesystem::copy_options::recursive);
        std::ofstream(kept / "device-id") << "test-device";
        server.withWorld([&](practice::World& world) {
            std::ofstream(kept / "world.json") << practice::compactJson(practice::Archive::save(world));
        });
    }

    /// Starts the game and logs in, which leads to the map and the guide.
    void startTheGame() {
        screen_.startGame(false);
        screen_.reachLogin();
        ASSERT_TRUE(screen_.logInUntil([&] {
            return !screen_.shows(desktop::Session::LOGIN_BACKGROUND, desktop::Session::LOGIN_SKY);
        })) << "the login screen stays";
    }

    int savedStep() const { return screen_.savedPlayer().getDictionary("progress").getInt("guide_step", -1); }
    bool finished() const {
        const Dictionary progress = screen_.savedPlayer().getDictionary("progress");
        return progress.getInt("guide") == 1 && progress.getInt("process") == 2;
    }

    /// Plays the script from the first action of `first` until `stop` holds, checked after every action.
    void playFrom(int first, const std::function<bool()>& stop) {
        const PropertyList steps = PropertyList::load(GuideLayer::SCRIPT)[0];
        for (int step = first; step < steps.size(); ++step) {
            const PropertyList actions = steps[step];
            for (int index = 0; index < actions.size(); ++index) {
                SCOPED_TRACE("step " + std::to_string(step) + ", action " + std::to_string(index));
                play(actions[index], step);
                if (HasFatalFailure()) return screen_.keepPicture("stuck");
                if (stop()) return;
            }
        }
        FAIL() << "the script ended before its end was seen";
    }

    void play(const PropertyList& action, int step) {
        if (!action["titles"].empty()) {
            // After a battle the line waits for its report to be tapped through.
            const auto lineShown = [&] { return dialogueShown(); };
            ASSERT_TRUE(fought_ ? waitTapping(lineShown) : desktop::waitUntil(lineShown, 40s)) << "no line";
            // The first line shows at once, and each tap shows the next or ends the dialogue.
            for (int line = 0; line < action["description"].size(); ++line) {
                screen_.click(desktop::WIDTH / 2, desktop::HEIGHT / 2);
                std::this_thread::sleep_for(500ms);
            }
        }
        const std::string kind = action.getString("action");
        if (kind == "save") {
            ASSERT_TRUE(waitTapping([&] { return savedStep() == step + 1; })) << "no save";
        } else if (kind == "click" || kind == "drag") {
            fought_ = false;
            const std::pair<int, int> at = fingerOf(action);
            // Seen twice, a second apart, so that nothing was still on its way to cover it.
            ASSERT_TRUE(waitTapping([&] {
                if (!fingerShown(action, at)) return false;
                std::this_thread::sleep_for(1s);
                return fingerShown(action, at);
            })) << "no finger at "
                << at.first << ", " << at.second;
            if (!nextFingerPicture_.empty()) screen_.keepPicture(std::exchange(nextFingerPicture_, ""));
            if (kind == "click") {
                screen_.click(at.first, at.second);
            } else {
                screen_.drag(at, strokeEnd(action, at));
            }
            // Long enough for a finger that stays where it is to belong to the next action.
            std::this_thread::sleep_for(1200ms);
        }
    }

    /// Waits, and taps the middle of the screen now and then, as a player does who sees a new card "Tap to continue"
    /// and no finger. While the guide is on the screen it takes such taps itself.
    /// Such a player first waits a while, since a tap on a screen that the guide has not reached yet would work it.
    /// A battle that the guide has left is played on as the guide taught it, half-turn after half-turn, and its report
    /// is tapped through, which takes longer than any wait for the guide.
    bool waitTapping(const std::function<bool()>& condition) {
        if (desktop::waitUntil(condition, 10s)) return true;
        const auto giveUp = Clock::now() + 6min;
        for (int taps = 0; taps < 8 || (fought_ && Clock::now() < giveUp); ++taps) {
            if (!playHalfTurn()) {
                screen_.click(desktop::WIDTH / 2, desktop::HEIGHT / 2);
                // The report closes with a tap beside its chest.
                if (fought_ && !condition()) screen_.click(desktop::WIDTH / 2, 10);
            }
            if (desktop::waitUntil(condition, 4s)) return true;
        }
        return false;
    }

    /// When the start button is up, drags every card of the hand at every lane, the way the guide's finger dragged
    /// one, and taps start: a card lands on the first lane that is open and it can pay for, and the others slide
    /// back. Whether there was a half-turn to play.
    bool playHalfTurn() {
        const auto start = windowAt(408.12, 61.2);
        if (screen_.opaqueDistanceFrom("Res/battle/battle_field_fight_btn.png", start) >= CLOSE_ENOUGH) return false;
        fought_ = true;
        // Hand cards, 130 x 160 in size, rest at these multiples of their size from the bottom's middle.
        constexpr std::array<std::pair<double, double>, 4> hand{
            {{-1.6, 0.55}, {-0.535, 0.62}, {0.535, 0.62}, {1.6, 0.55}}};
        // The lanes stand a little more than half a lane frame apart; the guide's finger drags to the second.
        const double laneApart = 0.515 * desktop::Session::sizeOf("Res/battle/battle_fight_card_frame.png").width;
        for (const auto& [x, y] : hand) {
            for (int lane = 1; lane <= 5; ++lane) {
                const auto from = windowAt(x * 130, y * 160, 0);
                screen_.drag(from, windowAt(-120.55 + (lane - 2) * laneApart, 291.2, 0));
                std::this_thread::sleep_for(400ms);
            }
        }
        screen_.click(start.first, start.second);
        std::this_thread::sleep_for(2s);
        return true;
    }

    /// A point given from the screen's middle, or from the middle of its bottom edge, in the window's pixels.
    static std::pair<int, int> windowAt(double x, double y, int fromY = 1) {
        return desktop::Session::windowPoint(measured(x, 1, desktop::WIDTH), measured(y, fromY, desktop::HEIGHT));
    }

    /// Where the action's finger presses, in the window's pixels from its upper-left corner.
    static std::pair<int, int> fingerOf(const PropertyList& action) {
        const PropertyList point = action["position"][0];
        const PropertyList how = action["cen"];
        return desktop::Session::windowPoint(measured(point.getFloat("x"), how.getInt("x", -1), desktop::WIDTH),
                                             measured(point.getFloat("y"), how.getInt("y", -1), desktop::HEIGHT));
    }

    /// A tapping finger plays its frames on its place; a dragging one slides to and fro along its stroke.
    bool fingerShown(const PropertyList& action, std::pair<int, int> at) const {
        const auto shownAt = [&](int frame, std::pair<int, int> place) {
            const std::string image = format("Res/guide/%s_%d.png", action.getString("point_image"), 1000 + frame);
            return screen_.opaqueDistanceFrom(image, place) < CLOSE_ENOUGH;
        };
        if (action.getString("action") == "drag") {
            const std::pair<int, int> end = strokeEnd(action, at);
            for (int part = 0; part <= STROKE_PARTS; ++part) {
                if (shownAt(0, {at.first + (end.first - at.first) * part / STROKE_PARTS,
                                at.second + (end.second - at.second) * part / STROKE_PARTS}))
                    return true;
            }
            return false;
        }
        for (int frame = 0; frame < 6; ++frame) {
            if (shownAt(frame, at)) return true;
        }
        return false;
    }

    static std::pair<int, int> strokeEnd(const PropertyList& action, std::pair<int, int> at) {
        const PropertyList stroke = action["position"][1];
        return {at.first + static_cast<int>(stroke.getFloat("x")), at.second - static_cast<int>(stroke.getFloat("y"))};
    }

    /// The speaker's name plate rests on the top-left corner of the text box at the bottom of the screen.
    bool dialogueShown() const {
        const engine::Size box = desktop::Session::sizeOf("Res/common/common_tip_bg.png");
        const engine::Size plate = desktop::Session::sizeOf("Res/guide/common_sayer_bg.png");
        const auto at = desktop::Session::windowPoint(desktop::WIDTH / 2.0 - box.width / 2 + plate.width / 2,
                                                      0.6 * box.height + box.height / 2 + plate.height / 2);
        return screen_.opaqueDistanceFrom("Res/guide/common_sayer_bg.png", at) < CLOSE_ENOUGH;
    }

    /// The opaque pixels of a picture on the screen differ by a channel's mean of less than this, under a name or a
    /// finger's shadow.
    static constexpr double CLOSE_ENOUGH = 40;
    static constexpr int STROKE_PARTS = 24;

    desktop::Session screen_;
    /// The name of a picture to keep when the next finger shows.
    std::string nextFingerPicture_;
    /// Whether a battle was played since the guide's finger last showed.
    bool fought_ = false;
};

TEST_P(KilledProgram, ResumesAtTheSavedStepAndFinishes) {
    const auto [handedOver, killedAfter] = GetParam();
    ASSERT_NO_FATAL_FAILURE(handOverAt(handedOver));
    const auto started = Clock::now();

    ASSERT_NO_FATAL_FAILURE(startTheGame());
    ASSERT_NO_FATAL_FAILURE(playFrom(handedOver, [&] { return savedStep() == killedAfter; }));
    ASSERT_NO_FATAL_FAILURE(screen_.killGame());
    EXPECT_EQ(savedStep(), killedAfter) << "the server kept the save through the death of the program that holds it";

    ASSERT_NO_FATAL_FAILURE(startTheGame());
    nextFingerPicture_ = "resumed";
    ASSERT_NO_FATAL_FAILURE(playFrom(killedAfter, [&] { return finished(); }));
    screen_.keepPicture("free-hub");
    screen_.endGame();
    std::printf("played from step %d, killed after the save of step %d, in %.0f s\n", handedOver, killedAfter - 1,
                std::chrono::duration<double>(Clock::now() - started).count());
}

/// Each run plays the hub's part of the tutorial in the real program, which takes a minute or two under the
/// sanitizers; the suite kills it at one save, and TARNOX_EVERY_KILL_POINT=1 at every save that the hub makes and at
/// the save after the third lesson battle, which the real program then fights itself.
std::vector<KillPoint> killPoints() {
    if (std::getenv("TARNOX_EVERY_KILL_POINT")) return {{9, 10}, {9, 11}, {9, 12}, {9, 13}, {7, 9}};
    return {{9, 11}};
}

INSTANTIATE_TEST_SUITE_P(Saves, KilledProgram, testing::ValuesIn(killPoints()));

}  // namespace
}  // namespace tarnox
