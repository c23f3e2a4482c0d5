// Plays battles with the client's rules and no window: one line of JSON in, one line out.
//
//     {"seed": 1, "setup": {"my_card_stack": [...], "enemy_card_stack": [...], "battle_type": 3}}
//     {"logs": [[[[e, o, s, v, t], ...], ...], ...], "params": {...}, "win": true}
//
// "logs" holds the effect log of every aura and half-turn, and "params" what the server would be told.

#include <iostream>

#include "engine/data/Files.h"
#include "tools/battle-replay/Replay.h"

int main() {
    engine::Files::setResourceRoot(TARNOX_PACK_DIR);
    for (std::string line; std::getline(std::cin, line);) {
        std::cout << tarnox::replay(line).compact() << std::flush;
        engine::ReleasePool::drain();
    }
    return std::cout ? 0 : 1;
}
