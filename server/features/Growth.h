#pragma once

#include <map>

#include "server/Archive.h"

namespace practice {

/// What raises a player's chance of a variation, in percent and by the stars of the card. A full gauge cannot fail.
struct Blessings {
    static constexpr const char* KEY = "blessings";
    void fields(Archive& archive) { archive("earned", earned)("bought", bought); }

    /// From failures. It lasts until a success.
    std::map<int, int> earned;
    /// It lasts for one attempt.
    std::map<int, int> bought;
};

}  // namespace practice
