/*
 * Holds the fixed table of story maps and works out from a player's stars what is open on it.
 * Progress is not stored as flags: the stars decide which stages count as beaten, the boss's star
 * conquers a map, and a conquered map opens the next one. The openness checks compare addresses
 * and step to the neighbouring element, so the maps and stages passed to them must be references
 * into the table, as the lookups here return them, and not copies.
 */
#include "server/world/Story.h"

#include <algorithm>

#include "server/Refusal.h"

namespace practice {
namespace {

using enum Race;
using enum StageType;

// The client's Configure/ files hold the conditions, dialogues and intros that go with these ids.
// clang-format off
constexpr StoryMap MAPS[] = {
    {1, 1, "Clover Vale", "clover_vale.png", Road::Loop, false, 5, {{
        {1, Normal, "Town Gate", 1, Beast},
        {2, Normal, "Old Mill", 1, Beast},
        {3, Normal, "Wolf Ford", 1, Beast},
        {4, Normal, "Owl's Inn", 1, Human},
        {5, Normal, "Mossy Well", 2, Spirit, 221},
        {6, Normal, "Toll Bridge", 3, Human, 204},
        {7, Boss, "Ogre's Den", 4, Beast, 223},
        {8, Secret, "Fairy Ring", 7, Elf, 211},
        {9, Maze, "Well Maze", 4, Beast, 210}}}},
    {2, 1, "Whisperwood", "whisperwood.png", Road::Wave, false, 0, {{
        {11, Normal, "Fern Path", 5, Elf, 222},
        {12, Normal, "Magpie Oak", 5, Beast},
        {13, Normal, "Bog Lights", 6, Spirit, 210},
        {14, Normal, "Duel Glade", 7, Elf},
        {15, Normal, "Sad Graves", 8, Undead, 227},
        {16, Normal, "Moon Pool", 9, Spirit},
        {17, Boss, "Witch's Hut", 10, Undead, 228},
        {18, Secret, "Elf Court", 13, Elf, 212},
        {19, EventBoss, "Dread Lair", 10, Dragon}}}},
    {3, 1, "Frostpeak", "frostpeak.png", Road::Loop, true, 22, {{
        {21, Normal, "Goat Trail", 10, Beast, 216},
        {22, Normal, "Deep Mine", 11, Dwarf},
        {23, Normal, "Lone Tower", 11, Human, 232},
        {24, Normal, "Ice Bridge", 12, Spirit},
        {25, Normal, "Hot Spring", 13, Dwarf, 217},
        {26, Normal, "Cloud Stair", 14, Spirit},
        {27, Boss, "Ice Throne", 15, Spirit, 243},
        {28, Secret, "Griffin Nest", 18, Beast, 224},
        {29, Maze, "Gem Maze", 13, Dwarf, 242}}}},
    {4, 2, "Amber Dunes", "amber_dunes.png", Road::Wave, true, 0, {{
        {31, Normal, "Salt Port", 16, Human, 236},
        {32, Normal, "Snake Pass", 17, Beast},
        {33, Normal, "Bazaar", 18, Demon, 304},
        {34, Normal, "Mirage", 19, Spirit},
        {35, Normal, "Old Tombs", 20, Undead, 237},
        {36, Normal, "Sun Altar", 21, Human},
        {37, Boss, "Glass Hall", 22, Demon, 233},
        {38, Secret, "Lost Oasis", 25, Elf, 213},
        {39, HelpBattle, "Allies' Rest", 22, Any}}}},
    {5, 2, "Cinder Reach", "cinder_reach.png", Road::Loop, false, 43, {{
        {41, Normal, "Ash Shore", 22, Demon, 238},
        {42, Normal, "Imp Camp", 23, Demon},
        {43, Normal, "Great Forge", 24, Dwarf, 218},
        {44, Normal, "Lava Falls", 25, Dragon},
        {45, Normal, "Bone Field", 26, Undead, 305},
        {46, Normal, "Last Gate", 27, Demon},
        {47, Boss, "The Hoard", 28, Dragon, 239},
        {48, Secret, "Dawn Peak", 33, Spirit, 244},
        {49, Maze, "Fire Maze", 26, Demon, 234}}}},
};
// clang-format on

const Stage* findStage(const StoryMap& map, int stageId) {
    const auto* const found = std::ranges::find(map.stages, stageId, &Stage::id);
    return found == map.stages.end() ? nullptr : &*found;
}

}  // namespace

std::span<const StoryMap> storyMaps() {
    return MAPS;
}

// Stage ids are unique across all maps, so the id alone settles the map. Nothing else turns an
// unknown id away: storyStage and the stage form of isOpen rely on the refusal here.
const StoryMap& mapOfStage(int stageId) {
    const auto* map = std::ranges::find_if(MAPS, [&](const StoryMap& each) { return findStage(each, stageId); });
    require(map != std::end(MAPS), "There is no such stage.");
    return *map;
}

const Stage& storyStage(int stageId) {
    // The null case cannot arise, because mapOfStage has already refused an id that no map holds.
    return *findStage(mapOfStage(stageId), stageId);
}

int StoryProgress::starsOf(int stageId) const {
    const auto found = stars.find(stageId);
    // A stored count beyond the grades, or below none, means no more than they do.
    return found == stars.end() ? 0 : std::clamp(found->second, 0, STAGE_GRADES);
}

// Sums all nine stages, those beside the road included, so their stars would count towards the
// secret stage too.
int StoryProgress::starsOn(const StoryMap& map) const {
    int sum = 0;
    for (const Stage& stage : map.stages) sum += starsOf(stage.id);
    return sum;
}

bool StoryProgress::isOpen(const StoryMap& map) const {
    // The test for the first map must come first, since it has no predecessor for std::prev to
    // reach.
    return &map == MAPS || hasConquered(*std::prev(&map));
}

bool StoryProgress::isOpen(const Stage& stage) const {
    const StoryMap& map = mapOfStage(stage.id);
    switch (stage.type) {
        case Normal:
        // The road opens stage by stage: 13 needs a star on 12, while 11, the first of its map,
        // needs map 2 open and so a star on boss 7.
        case Boss: return &stage == &map.stages.front() ? isOpen(map) : starsOf(std::prev(&stage)->id) > 0;
        // Twelve stars can come from the road alone, whose seven stages give up to 21.
        case Secret: return hasConquered(map) && starsOn(map) >= STARS_FOR_SECRET;
        case HelpBattle: return hasConquered(map);
        // On map 1 the key is stage 5, so one star there opens maze 9, even before the boss is
        // beaten.
        case Maze: return starsOf(map.mazeKey) > 0;
        case EventBoss: return isOpen(map);
    }
    return false;
}

int StoryProgress::openAreas() const {
    int areas = 1;
    for (const StoryMap& map : MAPS) {
        // Maps stand in opening order and their areas never decrease, so the last open map gives
        // the highest area. Beating boss 27 opens map 4 and raises the result from 1 to 2.
        if (isOpen(map)) areas = map.area;
    }
    return areas;
}

void StoryProgress::invade(const StoryMap& map, Dice& dice) {
    if (!demons.empty() || !hasConquered(map)) return;
    constexpr int HALF = StoryMap::BOSS / 2;
    // One stage comes from indices 0 to 2 and one from 3 to 5, so the two always differ and the
    // boss is spared. Rolls of 2 and 0 on map 1 take stages 3 and 4.
    for (const int start : {0, HALF}) demons.insert(map.stages.at(start + dice.below(HALF)).id);
    demonsShown = false;
}

bool StoryProgress::isInvaded(const StoryMap& map) const {
    // The first id speaks for all, because invade takes both stages from one map and adds none
    // while any are held.
    return !demons.empty() && findStage(map, *demons.begin());
}

void StoryProgress::fields(Archive& archive) {
    archive("stars", stars)("claimed_boxes", claimedBoxes)("demons", demons)("demons_shown", demonsShown);
    archive("gift_received", giftReceived)("bookmarks", bookmarks);
}

}  // namespace practice
