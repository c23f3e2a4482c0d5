#pragma once

#include <functional>

#include "battle/rules/Battle.h"

namespace tarnox {

/// Starts a battle and plays it to its end, placing automatically for both sides, in the order of the battle screen.
/// `onLog` gets what each `ringEffect` and `fight` returns.
void playAutomatically(Battle& battle, const std::function<void(const EffectLog&)>& onLog);

/// Plays `{"seed": ..., "setup": ...}` and gives `{"win": ..., "logs": ..., "params": ...}`, or `{"error": ...}`.
Dictionary replay(std::string_view request);

}  // namespace tarnox
