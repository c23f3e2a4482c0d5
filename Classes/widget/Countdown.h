#pragma once

#include "Helper/Prelude.h"
#include "engine/scene/Node.h"

namespace tarnox {

/// A span of time as a clock shows it; a negative one is zero. For a text with three numbers in it:
///
///     const auto [hours, minutes, seconds] = splitTime(secondsLeft);
struct ClockTime {
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
};
ClockTime splitTime(int seconds);

/// "01:02:05".
std::string clockText(int seconds);

/// Counts seconds down while it is on the stage, and ends with its parent.
///
///     countdown_ = addChild(Countdown::create({this, &Screen::showTimeLeft}, {this, &Screen::timeIsUp}));
///     countdown_->start(reply.getInt("remain_time"));
class Countdown : public Node {
public:
    /// `changed` gets the seconds left, at the start and after every second; `finished` follows the second that ends
    /// it.
    static Countdown* create(Callback<int> changed, Callback<> finished = {});
    Countdown(Callback<int> changed, Callback<> finished);

    /// Starts afresh. From 0 or less it shows 0 and does not run.
    void start(int seconds);
    void stop();
    int getSecondsLeft() const { return secondsLeft_; }

private:
    void tick();

    Callback<int> changed_;
    Callback<> finished_;
    int secondsLeft_ = 0;
};

}  // namespace tarnox
