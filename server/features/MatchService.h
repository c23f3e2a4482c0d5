#pragma once

#include <memory>

#include "server/Feature.h"

namespace practice {

/// Starts the match service on `port`: one thread that pairs two searching players, sends each the same two decks and
/// relays their moves.
std::unique_ptr<Service> startMatchService(int port, Game& game);

}  // namespace practice
