#pragma once

#include <cstdint>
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

/// Damages about `permille` in a thousand of the members and items of `value`, at every depth, as a broken or hostile
/// server might: numbers become 0, negative, huge or real; texts empty, very long or printf patterns; values change
/// type or nest deeply; arrays are emptied or made very long; members go missing. The same seed spoils the same reply
/// in the same way.
void damage(practice::Value& value, int permille, std::uint64_t seed);

}  // namespace monkey
