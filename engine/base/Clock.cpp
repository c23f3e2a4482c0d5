#include "engine/base/Clock.h"

#include <cstdlib>

namespace engine {
namespace {

std::optional<double> fixedTime;
std::optional<long> fixedSeed;

}  // namespace

std::time_t Clock::now() {
    return fixedTime ? static_cast<std::time_t>(*fixedTime) : std::time(nullptr);
}

void Clock::setFixed(std::optional<std::time_t> time) {
    fixedTime = time;
}

void Clock::advance(double seconds) {
    if (fixedTime) *fixedTime += seconds;
}

void Clock::seedRandom() {
    srand48(fixedSeed.value_or(now()));
}

void Clock::setFixedSeed(std::optional<long> seed) {
    fixedSeed = seed;
}

}  // namespace engine
