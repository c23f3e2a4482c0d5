/*
 * Splits seconds into clock parts and runs a timer that reports the seconds left once a second.
 */
#include "widget/Countdown.h"

#include <algorithm>

#include "engine/data/Format.h"

namespace tarnox {

ClockTime splitTime(int seconds) {
    seconds = std::max(seconds, 0);
    return {seconds / 3600, seconds % 3600 / 60, seconds % 60};
}

std::string clockText(int seconds) {
    const ClockTime time = splitTime(seconds);
    // Two figures are the least, not the most: 360000 seconds give "100:00:00".
    return format("%02d:%02d:%02d", time.hours, time.minutes, time.seconds);
}

Countdown* Countdown::create(Callback<int> changed, Callback<> finished) {
    return make<Countdown>(std::move(changed), std::move(finished));
}

Countdown::Countdown(Callback<int> changed, Callback<> finished)
    : changed_(std::move(changed)), finished_(std::move(finished)) {}

void Countdown::start(int seconds) {
    stop();
    secondsLeft_ = std::max(seconds, 0);
    // Scheduled before the callback, so that a stop called from it takes effect. From 0 the
    // callback still runs, but finished_ does not.
    if (secondsLeft_ > 0) schedule(&Countdown::tick, 1);
    changed_(secondsLeft_);
}

void Countdown::stop() {
    unschedule(&Countdown::tick);
}

void Countdown::tick() {
    const bool over = --secondsLeft_ == 0;
    // Stopped before the callbacks, so that a start made from finished_ is not undone.
    if (over) stop();
    changed_(secondsLeft_);
    if (over) finished_();
}

}  // namespace tarnox
