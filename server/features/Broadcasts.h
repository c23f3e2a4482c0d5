#pragma once

#include "server/Call.h"

namespace practice {

/// Puts "<the caller's nickname> <deed> <subject>!" on every player's ticker, and gives the `pig_data` for the reply:
///
///     {"pig_data", broadcast(call, "has summoned", card.name)}
///
/// Other players get the line with their next poll. A reply with nothing to tell sends `list()`.
Value broadcast(Call& call, const std::string& deed, const std::string& subject);

}  // namespace practice
