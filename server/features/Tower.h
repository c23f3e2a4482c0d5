#pragma once

#include "server/Call.h"

namespace practice {

/// A sweep climbs the floors from `fromFloor` + 1 to `endFloor`, one every two minutes.
struct Sweep {
    void fields(Archive& archive) {
        archive("startedAt", startedAt)("fromFloor", fromFloor)("endFloor", endFloor)("essence", essence)("diamonds",
                                                                                                          diamonds);
    }

    Time startedAt = 0;
    int fromFloor = 0;
    int endFloor = 0;
    int essence = 0;
    int diamonds = 0;
};

/// One player's way up the tower.
struct Climb {
    static constexpr const char* KEY = "tower";
    void fields(Archive& archive) {
        archive("floor", floor)("best", best)("resetsToday", resetsToday)("helpers", helpers)("helpsUsed", helpsUsed)(
            "goldWon", goldWon)("diamondsWon", diamondsWon)("sweep", sweep);
    }

    /// The floor to fight next; past the top floor the tower is cleared.
    int floor = 1;
    /// The highest floor beaten.
    int best = 0;
    int resetsToday = 0;
    /// The uids of the friends who help, at most two.
    std::vector<int> helpers;
    /// How often each friend has helped today, by uid.
    std::map<int, int> helpsUsed;
    int goldWon = 0;
    int diamondsWon = 0;
    std::optional<Sweep> sweep;
};

}  // namespace practice
