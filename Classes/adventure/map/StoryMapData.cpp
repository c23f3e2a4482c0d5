/*
 * Builds map and stage records from a server reply and works out what a won battle changes in
 * them. StoryMapData::read goes down through MapRecord::read to StageRecord::read, so one reply
 * yields the whole tree. After a win, winStage gives a star or drives out a demon; after a star
 * the opening methods look at the new counts and add the ids of opened stages to one StageOutcome,
 * so the stars have to be updated first. A stage that a map lacks has index -1, which stageAt
 * turns into null, so a map without a boss or a maze needs no special case.
 */
#include "adventure/map/StoryMapData.h"

#include <algorithm>

#include "engine/base/Numbers.h"

namespace tarnox {
namespace {

constexpr int GIFT_STAGE = 4;
/// The gift's place among the flags of "user_one_judgment".
constexpr std::size_t GIFT_FLAG = 2;

}  // namespace

std::string levelKey(std::string_view name, int level) {
    // Levels count from 0, so the three levels end in 'a', 'b' and 'c'.
    return std::string(name) + '_' + static_cast<char>('a' + level);
}

// ---- A stage ----

StageRecord StageRecord::read(const Dictionary& record) {
    StageRecord stage;
    stage.id = record.getInt("stage_id");
    stage.type = record.getInt("stage_type");
    stage.activity = record.getInt("stage_activity_type");
    stage.open = record.getBool("stage_status");
    // The star count doubles as a level number, so it is held to 0 through 3: a reply of 5 becomes
    // 3.
    stage.star = std::clamp(record.getInt("stage_star"), 0, STAGE_LEVELS);
    stage.attacked = record.getBool("stage_attack");
    stage.award = record.getBool("stage_award");
    stage.demonGold = record.getInt("stage_demon_gold");
    stage.name = record.getString("stage_name");
    stage.code = record.getString("stage_code");
    stage.position = {record.getFloat("stage_pos_x"), record.getFloat("stage_pos_y")};
    stage.cost = std::max(record.getInt("stage_cost"), 0);
    stage.firstRewards = {record.getInt("stage_gold"), record.getInt("stage_exp"), record.getInt("stage_goddess")};
    // The stage's own record uses the same level keys as a battle's set-up. The goddess values are
    // read separately below, so a later update from a set-up leaves them as they are.
    stage.updateThreeStarStageData(record);
    for (int level = 0; level < STAGE_LEVELS; ++level) {
        stage.repeatRewards[level].goddess = record.getInt(levelKey("stage_goddess", level));
    }
    return stage;
}

// Levels count from 0, so the star count is itself the next level: 2 stars lead to level 2, the
// third. With a demon, 2 stars lead back to level 1. Three stars without a demon give 3, one past
// the last level, so a caller has to rule that out before it indexes the level arrays.
int StageRecord::reachedLevel() const {
    return attacked ? std::max(star - 1, 0) : star;
}

void StageRecord::updateThreeStarStageData(const Dictionary& copies) {
    for (int level = 0; level < STAGE_LEVELS; ++level) {
        repeatRewards[level].gold = copies.getInt(levelKey("stage_gold", level));
        repeatRewards[level].exp = copies.getInt(levelKey("stage_exp", level));
        gains[level] = copies.getDictionary(levelKey("stage_gain", level));
    }
}

// ---- A map ----

MapRecord MapRecord::read(const Dictionary& record) {
    MapRecord map;
    map.open = record.getBool("map_status");
    map.demon = record.getInt("map_demon") == 1;
    map.image = record.getString("map_img");
    map.name = record.getString("map_name");
    map.code = record.getInt("map_code");
    map.stars = record.getInt("map_star");
    map.earnedStars = record.getInt("map_been_star");
    map.stageBeforeMaze = record.getInt("open_maze_stage");
    map.starsForSecret = record.getInt("open_mystery_need_stars");
    for (const Dictionary& box : record.getRecords("map_grade_gain")) {
        // Boxes after the third are dropped; a map may also have fewer.
        if (map.boxes.size() == STAR_BOXES) break;
        map.boxes.push_back(
            {box.getInt("grade"), box.getInt("is_award"), box.getRecords("gain"), box.getDictionary("card")});
    }
    for (const Dictionary& stage : record.getRecords("stage")) map.stages.push_back(StageRecord::read(stage));
    return map;
}

// Takes any index, including the -1 of the two index searches. The pointer leads into `stages` and
// holds until that vector grows or is replaced.
const StageRecord* MapRecord::stageAt(int index) const {
    return index >= 0 && index < std::ssize(stages) ? &stages[index] : nullptr;
}

StageRecord* MapRecord::stageAt(int index) {
    // The cast takes away just the const that as_const added, as this overload runs on a map that
    // is not const.
    return const_cast<StageRecord*>(std::as_const(*this).stageAt(index));
}

int MapRecord::indexOfStage(int stageId) const {
    const auto found = std::ranges::find(stages, stageId, &StageRecord::id);
    return found == stages.end() ? -1 : static_cast<int>(found - stages.begin());
}

// Searches from the end. An empty list starts at -1 and returns it at once.
int MapRecord::indexOfLast(StageType type) const {
    int index = static_cast<int>(stages.size()) - 1;
    while (index >= 0 && stages[index].type != type) --index;
    return index;
}

bool MapRecord::isCleared(int stageIndex) const {
    const StageRecord* stage = stageAt(stageIndex);
    return stage && stage->isCleared();
}

bool MapRecord::isBossOpen() const {
    return isCleared(indexOfLast(STAGE_BOSS));
}

// A secret stage that has earned its first star no longer counts here, although its `open` flag
// stays set.
bool MapRecord::isSecretOpen() const {
    const StageRecord* secret = stageAt(indexOfLast(STAGE_SECRET));
    return secret && secret->open && secret->star == 0;
}

bool MapRecord::isMazeOpen() const {
    return isCleared(indexOfStage(stageBeforeMaze));
}

// A win on a stage with three stars and no demon changes nothing. Driving out a demon gives no
// star and opens nothing, so it returns before the star rules. The first star is what clears a
// stage, so the boss, help-battle and next normal stage are looked at just then and not at the
// second or third.
StageOutcome MapRecord::winStage(int stageIndex) {
    StageRecord* stage = stageAt(stageIndex);
    if (!stage || stage->isRepeatable()) return {};
    if (stage->attacked) return {.coins = updateDemonAndCoin(*stage)};

    const bool earnsStars = stage->type == STAGE_NORMAL || stage->type == STAGE_BOSS || stage->type == STAGE_SECRET;
    StageOutcome outcome{.star = earnsStars ? updateMapAndStageStar(*stage) : stage->star};
    if (outcome.star == 1 && stage->type == STAGE_BOSS) openHelpBattleStage(outcome);
    if (outcome.star == 1 && stage->type == STAGE_NORMAL) {
        openNextNormalStage(outcome);
        openBossStage(outcome);
    }
    // Checked after later stars too: the third star of an early stage can be the one that brings
    // the map to `starsForSecret`.
    openSecretStage(outcome);
    openMazeStage(outcome);
    return outcome;
}

// The demon's flag is cleared first, since an occupied stage has no gold waiting and this stage
// may be among those checked. Normal stages without a star are left out; a single other one that
// is still occupied, or has no `award`, makes the result false.
bool MapRecord::updateDemonAndCoin(StageRecord& stage) {
    stage.attacked = false;
    return std::ranges::all_of(stages, [](const StageRecord& other) {
        return other.type != STAGE_NORMAL || other.star == 0 || other.hasDemonGoldWaiting();
    });
}

// winStage has already turned away stages with three stars, so the count cannot pass STAGE_LEVELS.
int MapRecord::updateMapAndStageStar(StageRecord& stage) {
    earnedStars = addSaturating(earnedStars, 1);
    return ++stage.star;
}

void MapRecord::openStage(int stageIndex, StageOutcome& outcome) {
    StageRecord* stage = stageAt(stageIndex);
    if (!stage || stage->star > 0) return;
    stage->open = true;
    outcome.openedStages.push_back(stage->id);
}

// Takes the first closed normal stage in list order, so the order of `stages` decides the order of
// unlocking.
void MapRecord::openNextNormalStage(StageOutcome& outcome) {
    const auto next = std::ranges::find_if(
        stages, [](const StageRecord& stage) { return stage.type == STAGE_NORMAL && !stage.open; });
    if (next == stages.end()) return;
    next->open = true;
    outcome.openedStages.push_back(next->id);
}

// Other types pass the test. A closed normal stage is not cleared, so one of them is enough to
// keep the boss shut.
void MapRecord::openBossStage(StageOutcome& outcome) {
    const auto isOutOfTheWay = [](const StageRecord& stage) { return stage.type != STAGE_NORMAL || stage.isCleared(); };
    if (std::ranges::all_of(stages, isOutOfTheWay)) openStage(indexOfLast(STAGE_BOSS), outcome);
}

void MapRecord::openHelpBattleStage(StageOutcome& outcome) {
    if (isBossOpen()) openStage(indexOfLast(STAGE_HELP_BATTLE), outcome);
}

void MapRecord::openSecretStage(StageOutcome& outcome) {
    // Without the isSecretOpen test, an open secret stage that has no star yet would be reported
    // again after each later star.
    if (isBossOpen() && !isSecretOpen() && earnedStars >= starsForSecret) openStage(indexOfLast(STAGE_SECRET), outcome);
}

// Tests `open` and not the stars, as openStage does: winStage gives a maze no star, so the star
// test would not stop it from being reported twice.
void MapRecord::openMazeStage(StageOutcome& outcome) {
    StageRecord* maze = stageAt(indexOfLast(STAGE_MAZE));
    if (!maze || maze->open || !isMazeOpen()) return;
    maze->open = true;
    outcome.openedStages.push_back(maze->id);
}

// ---- All maps ----

StoryMapData StoryMapData::read(const Dictionary& reply) {
    const Dictionary user = reply.getDictionary("user_info");
    // The size is tested before the flag is read: "001" makes the gift pending, while "100" and
    // the shorter "11" do not.
    const std::string flags = user.getString("user_one_judgment");
    return {.bigMap = user.getInt("user_map_pid", 1),
            .openBigMaps = user.getInt("user_open_mpid", 1),
            .giftPending = flags.size() > GIFT_FLAG && flags[GIFT_FLAG] == '1',
            .maps = readMaps(reply)};
}

std::vector<MapRecord> StoryMapData::readMaps(const Dictionary& reply) {
    std::vector<MapRecord> maps;
    for (const Dictionary& map : reply.getRecords("push_map")) maps.push_back(MapRecord::read(map));
    return maps;
}

// Counts up to the first closed map: open, open, closed, open gives 2. With no closed map it is
// the number of maps.
int StoryMapData::openMapCount() const {
    return static_cast<int>(std::ranges::find(maps, false, &MapRecord::open) - maps.begin());
}

int StoryMapData::firstOpenMazeStage() const {
    const auto found = std::ranges::find_if(maps, [](const MapRecord& map) { return map.stageBeforeMaze > 0; });
    return found == maps.end() ? 0 : found->stageBeforeMaze;
}

int StoryMapData::demonMapCount() const {
    return static_cast<int>(std::ranges::count(maps, true, &MapRecord::demon));
}

// The gift goes with the stage's first star. `giftPending` is not cleared here, so until that star
// is counted the answer stays true.
bool StoryMapData::isGiftDue(const StageRecord& stage) const {
    return giftPending && stage.id == GIFT_STAGE && stage.star == 0;
}

}  // namespace tarnox
