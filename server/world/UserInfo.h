#pragma once

#include "server/world/Player.h"

namespace practice {

/// Every key of `user_info` that the shared world decides, and a quiet value for those that belong to a feature.
Record sharedUserInfo(const Player& player);

}  // namespace practice
