#pragma once

#include <string>

#include "server/PracticeServer.h"

namespace monkey {

/// Makes the practice server misbehave: it drops, delays and refuses requests, and damages its replies.
class Saboteur {
public:
    Saboteur(practice::PracticeServer& server, int seed);

    /// Now and then arranges a fault for what comes next, and says which; empty otherwise.
    std::string meddle();

    /// Undoes whatever is arranged.
    void rest();

private:
    practice::PracticeServer& server_;
    practice::Dice dice_;
    int actionsUntilRest_ = 0;
};

}  // namespace monkey
