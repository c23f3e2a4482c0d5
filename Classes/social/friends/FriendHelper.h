#pragma once

#include <string>
#include <string_view>

#include "Helper/Prelude.h"
#include "engine/data/Dictionary.h"

namespace tarnox {

/// The head that a player's row shows: the one under `key`, or the stand-in for a player who has chosen none.
std::string friendIcon(const Dictionary& entry, std::string_view key = "icon");

/// Asks the player `uid` to be friends, under the loading spinner; `replied` follows the server's yes.
void applyForFriend(Node* target, int uid, Callback<> replied);

}  // namespace tarnox
