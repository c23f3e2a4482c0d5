#pragma once

#include "server/Call.h"
#include "server/world/Story.h"

namespace practice {

/// One player's way through the maze behind a stage.
struct MazeRun {
    void fields(Archive& archive);

    /// Each reset deals new floors.
    int resets = 0;
    int floor = 1;
    /// Cells are numbered column by column. The entrance counts as explored without being listed.
    std::optional<int> cell;
    std::set<int> explored;
    bool passed = false;
    /// The board of a floor that was left saves once more, which must not count for the new floor.
    bool expectsStaleSave = false;
};

struct MazeRuns {
    static constexpr const char* KEY = "mazes";
    void fields(Archive& archive) { archive("runs", runs); }

    /// By stage id.
    std::map<int, MazeRun> runs;
};

/// Whether this maze is decked out for the festival, which doubles its gold.
bool hasFestival(const Stage& stage);

/// Answers battle/get_settings for a maze's stage.
Record openMazeBoss(Call& call);

}  // namespace practice
