#pragma once

#include <vector>

#include "server/world/World.h"

namespace practice {

class Call;

constexpr Time WEEK = 7 * DAY;

inline int weekOf(Time now) {
    return static_cast<int>(now / WEEK);
}

/// A player's record of live matches; the week's counts start again each week.
struct Matches {
    static constexpr const char* KEY = "matches";
    void fields(Archive& archive) {
        archive("wins", wins)("count", count)("week", week)("weekWins", weekWins)("weekCount", weekCount)(
            "cheered", cheered)("unreported", unreported)("prizePlace", prizePlace);
    }

    /// Only after the weeks that ended are settled, since their standings are made of these counts.
    void startWeek(Time now) {
        const int thisWeek = weekOf(now);
        if (week == thisWeek) return;
        week = thisWeek;
        weekWins = weekCount = 0;
        cheered.clear();
    }

    int wins = 0;
    int count = 0;
    int week = 0;
    int weekWins = 0;
    int weekCount = 0;
    std::vector<int> cheered;
    /// Matches that were found and whose result has not come yet. Each takes one report.
    int unreported = 0;
    /// The place earned in a week that ended, until its prizes are paid; 0 when nothing is owed.
    int prizePlace = 0;
};

/// The caller's record, in this week, after the weeks that ended have been settled and their prizes paid.
Matches& matchesOf(Call& call);

}  // namespace practice
