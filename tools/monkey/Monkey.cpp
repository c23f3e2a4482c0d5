/*
 * Plays the client for a given number of actions, each drawn from seeded dice. Every round surveys
 * the screen, lets the optional saboteur disturb the server, acts, and then checks that the game
 * still moves on. Actions are noted before they are carried out, so the list of recent ones
 * includes the action that failed or hangs. That list is shared with other threads under a lock,
 * and the action counter is atomic for the same reason.
 */
#include "tools/monkey/Monkey.h"

#include <chrono>
#include <cstdio>
#include <stdexcept>

#include "engine/data/Format.h"
#include "engine/scene/Director.h"
#include "engine/ui/Keyboard.h"
#include "tests/support/Screen.h"

namespace monkey {
namespace {

using namespace engine;

constexpr std::size_t REMEMBERED_ACTIONS = 40;
constexpr long ACTIONS_PER_DRAWING = 500;
constexpr long ACTIONS_PER_ALLOWANCE = 1500;

/// After this many actions on one scene the server behaves, so that only the client can be to blame for the next.
constexpr long SUSPICIOUS_STAY = 1000;
// Since faults stop after 1000 actions on a scene, about 3000 more pass with a well-behaved server
// before the monkey gives up.
constexpr long HOPELESS_STAY = 4000;

// Besides ordinary input there is a number too large for 32 bits, characters special to URLs, JSON
// and `printf`, multi-byte text, bare backspaces, a lone line break and a very wide word.
const std::vector<std::string> TEXTS{
    "Ada", "7", "12", "0", "-3", "99999999999", "a&b+\"c\"%41\\", "%s%n", "你好", "\b\b\b", "\n", std::string(120, 'W'),
};

}  // namespace

Monkey::Monkey(int seed, bool faults) : dice_{static_cast<std::uint64_t>(seed)} {
    bed_.printsWarnings = !faults;
    if (faults) saboteur_.emplace(bed_.server, seed);
    // The server's world starts from the same dice state, so its throws follow from the seed as
    // well.
    bed_.server.world().dice.state = dice_.state;
}

void Monkey::play(long actions) {
    bed_.player.launch();
    for (action_ = 1; action_ <= actions; ++action_) {
        const auto began = std::chrono::steady_clock::now();
        const Survey survey = Survey::take();
        // The first screen found labels the notes and is part of the key under which tries are
        // counted.
        screen_ = survey.screens.empty() ? "" : survey.screens.front();
        for (const std::string& screen : survey.screens) ++screensSeen_[screen];

        // The login screen asks for its server list once, and without it has no way on.
        if (saboteur_ && (actionsOnScene_ > SUSPICIOUS_STAY || screen_ == "IntroLayer")) {
            saboteur_->rest();
        } else if (const std::string fault = saboteur_ ? saboteur_->meddle() : ""; !fault.empty()) {
            note("server: " + fault);
        }
        act(survey);

        if (action_ % ACTIONS_PER_DRAWING == 0) testkit::Screen::capture();
        if (action_ % ACTIONS_PER_ALLOWANCE == 0) keepPlayerSolvent();
        checkProgress();
        if (!saboteur_) checkNothingIsMissing();
        // The list is read without the lock, because only this thread changes it.
        if (const auto took = std::chrono::steady_clock::now() - began; took > slowest_ && !lastActions_.empty()) {
            slowest_ = std::chrono::duration_cast<std::chrono::milliseconds>(took);
            slowestAction_ = lastActions_.back();
        }
    }
    if (saboteur_) saboteur_->rest();
}

void Monkey::act(const Survey& survey) {
    const int roll = dice_.below(100);
    // With a field open, rolls 0 to 49 type, 50 to 75 tap, 76 to 91 drag and the rest wait.
    // Without one, the typing share goes to taps.
    if (Keyboard::getField() && roll < 50) {
        type();
    } else if (roll < 76) {
        tap(survey);
    } else if (roll < 92) {
        drag(survey);
    } else {
        const int seconds = dice_.chance(3) ? 20 : 1;
        note(format("wait %d s", seconds));
        bed_.player.wait(static_cast<float>(seconds));
    }
    // Often the next action comes at once, in the middle of whatever this one has started.
    if (dice_.chance(60)) bed_.player.wait(0.3f);
}

Point Monkey::aim(const Survey& survey, std::string& name) {
    const int roll = dice_.below(100);
    const auto& targets = roll < 70 ? survey.controls : survey.pictures;
    // Rolls 0 to 69 aim at controls, 70 to 91 at pictures, and the rest at a random point. An
    // empty list also falls back to a random point; `name` is then left as it was.
    if (roll >= 92 || targets.empty()) return visibleSize().at(dice_.below(1000) / 1000.0, dice_.below(1000) / 1000.0);

    Survey::Target best = dice_.pick(targets);
    // Up to three more candidates are drawn, and one replaces the best only if it has been tried
    // less. With tries of 5, 2 and 2 the second wins. Rarely used targets are thus preferred, but
    // none is shut out.
    for (int draws = dice_.below(4); draws > 0; --draws) {
        const Survey::Target other = dice_.pick(targets);
        if (tries_[screen_ + other.name] < tries_[screen_ + best.name]) best = other;
    }
    ++tries_[screen_ + best.name];
    name = best.name;
    return best.point;
}

void Monkey::tap(const Survey& survey) {
    std::string name;
    const Point point = aim(survey, name);
    note(format("tap %.0f,%.0f %s", point.x, point.y, name));
    bed_.player.tapQuickly(point);
}

void Monkey::drag(const Survey& survey) {
    std::string name;
    const Point to = aim(survey, name);
    // Both ends count as tries. The noted name is that of the start, or that of the end if the
    // start is a random point.
    const Point from = aim(survey, name);
    note(format("drag %.0f,%.0f to %.0f,%.0f %s", from.x, from.y, to.x, to.y, name));
    bed_.player.press(from).moveTo(to, 0.15f).release();
}

void Monkey::type() {
    const std::string text = dice_.pick(TEXTS);
    note("type " + Value(text).styled().substr(0, 24));
    bed_.player.type(text);
}

/// A monkey spends all it has within minutes, and would then meet nothing but refusals.
void Monkey::keepPlayerSolvent() {
    bed_.server.advanceTime(7 * practice::HOUR);
    bed_.server.withWorld([](practice::World& world) {
        for (practice::Player* player : world.humans()) {
            // Raises the balance to a minimum and never lowers a larger one.
            player->gold = std::max(player->gold, 200'000);
            player->diamonds = std::max(player->diamonds, 5'000);
        }
    });
}

void Monkey::checkProgress() {
    // The count starts again at 0 whenever the running scene is another one; changes within a
    // scene do not reset it. The scene is held weakly, so the monkey does not keep an old one
    // alive.
    actionsOnScene_ = scene_ == runningScene() ? actionsOnScene_ + 1 : 0;
    scene_ = runningScene();
    if (actionsOnScene_ < HOPELESS_STAY) return;
    bed_.player.picture("monkey/stuck");
    throw std::runtime_error(
        format("no way out of %s in %d actions\n%s", screen_, HOPELESS_STAY, testkit::describeScreen()));
}

// Called only without a saboteur, so whatever is missing here was not caused by an injected fault.
void Monkey::checkNothingIsMissing() {
    if (!bed_.missing.empty()) throw std::runtime_error(*bed_.missing.begin());
    const auto unknown = bed_.server.unknownCommands();
    if (!unknown.empty()) throw std::runtime_error("unknown command: " + unknown.front());
}

void Monkey::note(const std::string& action) {
    const std::scoped_lock lock(lastActionsLock_);
    // Dropping the oldest entry first keeps the list at 40 at most.
    if (lastActions_.size() == REMEMBERED_ACTIONS) lastActions_.pop_front();
    lastActions_.push_back(format("%d %s: %s", action_.load(), screen_, action));
}

void Monkey::printScreens() const {
    std::printf("%zu screens reached:", screensSeen_.size());
    for (const auto& [screen, actions] : screensSeen_) std::printf(" %s(%ld)", screen.c_str(), actions);
    std::printf("\n");
}

void Monkey::printSlowestAction() const {
    std::printf("slowest action %lld ms: %s\n", static_cast<long long>(slowest_.count()), slowestAction_.c_str());
}

void Monkey::printLastActions() const {
    // `note` holds this lock only while it edits the list, so a hanging action does not block the
    // printing.
    const std::scoped_lock lock(lastActionsLock_);
    for (const std::string& action : lastActions_) std::fprintf(stderr, "  %s\n", action.c_str());
}

}  // namespace monkey
