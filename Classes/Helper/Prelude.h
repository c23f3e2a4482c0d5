#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Forward.h"
#include "engine/base/Callback.h"
#include "engine/base/Geometry.h"
#include "engine/base/Object.h"

/// The client. It is written in the engine's vocabulary, so the engine's names need no qualification here.
namespace tarnox {
using namespace engine;
}  // namespace tarnox
