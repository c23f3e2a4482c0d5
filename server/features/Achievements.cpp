/*
 * Offers achievements in three steps each and pays diamonds when a reached step is claimed.
 * Progress is worked out afresh from the player's data; only the number of claimed steps is saved.
 * Listing and claiming describe a step through the same record, and a badge in the user info
 * counts what is waiting.
 */
#include <algorithm>
#include <array>

#include "server/Feature.h"

namespace practice {
namespace {

/// The level of an achievement whose three rewards have all been claimed.
constexpr int COMPLETE = 3;
constexpr std::array<int, COMPLETE> DIAMONDS{10, 30, 80};

struct Achievement {
    const char* name;
    const char* icon;
    /// The goal goes between the two.
    const char* before;
    const char* after;
    std::array<int, COMPLETE> goals;
    int (*progress)(Player&);
};

/// An achievement's id is its index + 1.
const Achievement ACHIEVEMENTS[] = {
    {"Rising Star", "level", "Reach level ", "", {5, 15, 30}, [](Player& player) { return player.level(); }},
    {"Conqueror", "wins", "Win ", " battles", {5, 30, 150}, [](Player& player) { return player.deeds["wins"]; }},
    {"Old Hand",
     "battles",
     "Fight ",
     " battles",
     {10, 60, 300},
     [](Player& player) { return player.deeds["battles"]; }},
    {"Collector",
     "cards",
     "Find ",
     " different cards",
     {15, 30, 50},
     [](Player& player) { return static_cast<int>(player.collected.size()); }},
    {"Faithful", "days", "Sign in on ", " days", {3, 10, 30}, [](Player& player) { return player.deeds["sign_ins"]; }},
};

// Ids follow the order of the table, so moving an entry would hand its saved level to another
// achievement. A missing id reads as level 0.
struct Claims {
    static constexpr const char* KEY = "achievements";
    void fields(Archive& archive) { archive("levels", levels); }

    /// By id.
    std::map<int, int> levels;
};

bool isClaimable(Player& player, int id) {
    const Achievement& kind = ACHIEVEMENTS[id - 1];
    const int level = player.state<Claims>().levels[id];
    // The level is tested first, since goals has no entry for COMPLETE and `at` would throw.
    return level < COMPLETE && kind.progress(player) >= kind.goals.at(level);
}

Record taskRecord(Player& player, int id) {
    const Achievement& kind = ACHIEVEMENTS[id - 1];
    const int level = player.state<Claims>().levels[id];
    // A finished achievement keeps showing its last step: level 3 gives step 2, so Rising Star
    // shows goal 30 and a gain of 80.
    const int step = std::min(level, COMPLETE - 1);
    const int goal = kind.goals.at(step);
    return {{"id", id},
            {"name", kind.name},
            {"desc", kind.before + std::to_string(goal) + kind.after},
            {"icon", std::string("honor_icon_") + kind.icon},
            {"level", level},
            {"achieve", level == COMPLETE ? goal : std::min(kind.progress(player), goal)},
            {"goal", goal},
            {"gain", DIAMONDS.at(step)}};
}

Record listTasks(Call& call) {
    Value tasks = list();
    for (int id = 1; id <= std::ssize(ACHIEVEMENTS); ++id) tasks.append(taskRecord(call.player, id));
    return {{"task_list", tasks}, {"user_info", call.userInfo()}};
}

// The old level picks the reward and is then raised, so next_level shows the step after it: a
// first Rising Star claim pays 10 and shows goal 15.
Record claim(Call& call) {
    const int id = call.number("task_id");
    require(id >= 1 && id <= std::ssize(ACHIEVEMENTS) && isClaimable(call.player, id),
            "There is nothing to claim here.");
    // The client adds the diamonds to this `user_info` by itself.
    call.grantAfterReply({Gain::diamonds(DIAMONDS.at(call.player.state<Claims>().levels[id]++))});
    return {{"next_level", taskRecord(call.player, id)}, {"user_info", call.userInfo()}};
}

Record badge(Call& call) {
    int claimable = 0;
    // Counts achievements, not steps: a level 30 player who has claimed nothing adds 1 for Rising
    // Star.
    for (int id = 1; id <= std::ssize(ACHIEVEMENTS); ++id) claimable += isClaimable(call.player, id);
    return {{"task_num", claimable}};
}

const Feature FEATURE =
    Feature().command("task/task_list", listTasks).command("task/award_upgrade", claim).userInfo(badge);

}  // namespace
}  // namespace practice
