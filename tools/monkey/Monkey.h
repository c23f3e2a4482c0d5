#pragma once

#include <atomic>
#include <chrono>
#include <deque>
#include <map>
#include <mutex>
#include <optional>

#include "tests/support/TestBed.h"
#include "tools/monkey/Saboteur.h"
#include "tools/monkey/Survey.h"

namespace monkey {

/// Plays the real client with random taps, drags, typing and waits. It prefers the controls that it has tried least.
class Monkey {
public:
    Monkey(int seed, bool faults);

    /// Throws `std::runtime_error` when a screen cannot be left, or the game asks for something that does not exist.
    void play(long actions);

    /// May be asked from any thread.
    long actionsBegun() const { return action_; }

    void printScreens() const;
    /// The action that took longest, with the time it took, the survey and the server's fault before it included.
    void printSlowestAction() const;
    /// May be called from any thread.
    void printLastActions() const;

private:
    void act(const Survey& survey);
    void tap(const Survey& survey);
    void drag(const Survey& survey);
    void type();
    engine::Point aim(const Survey& survey, std::string& name);
    void keepPlayerSolvent();
    void checkProgress();
    void checkNothingIsMissing();
    void note(const std::string& action);

    testkit::TestBed bed_;
    practice::Dice dice_;
    std::optional<Saboteur> saboteur_;

    std::map<std::string, long> screensSeen_;
    std::map<std::string, int> tries_;
    std::deque<std::string> lastActions_;
    mutable std::mutex lastActionsLock_;
    std::string screen_;
    engine::WeakRef<engine::Scene> scene_;
    std::atomic<long> action_ = 0;
    long actionsOnScene_ = 0;
    std::chrono::milliseconds slowest_{0};
    std::string slowestAction_;
};

}  // namespace monkey
