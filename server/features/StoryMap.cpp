/*
 * Runs the story maps: lists them with their stages, opens the battles, and hands out stars,
 * chests and the bounty on demons. `openStage` picks the grade, the price and the rewards and
 * leaves a memo, from which `settleStage` later takes the strength and, after a win, banishes a
 * demon or adds a star. Stars, chests and demons live in the player's `StoryProgress`, while the
 * chosen area and map are in `Progress`. Demons must first have been shown by `listMaps`, since
 * until then `openStage` answers with the map list instead of a battle.
 */
#include <algorithm>

#include "server/Feature.h"
#include "server/features/Maze.h"

namespace practice {
namespace {

constexpr int LAST_TUTORIAL_STAGE = 3;
constexpr int GIFT_STAGE = 4;
constexpr int GIFT_CARD = 206;
constexpr int LEVELS_PER_GRADE = 3;
constexpr int DROP_PERCENT = 40;
// By grade from 0, for stages that already have all their stars; until then `firstCost` sets the
// price.
constexpr std::array<int, STAGE_GRADES> REPEAT_COSTS{4, 5, 6};
constexpr std::array BOX_GRADES{7, 14, 21};

/// The features that a first star opens, in the order of their guides.
struct Opening {
    const char* key;
    int stageId;
    Unlock feature;
};
constexpr Opening OPENINGS[] = {{"snatch", 12, Unlock::Snatch},
                                {"arena", 14, Unlock::Arena},
                                {"variation", 16, Unlock::Variation},
                                {"resolve", 22, Unlock::Resolve},
                                {"team", 23, Unlock::Tower}};

/// The middle of each stage's button, in points from the lower left corner of the map's picture; by `Road`.
struct Spot {
    double x, y;
};
constexpr Spot PICTURE{1152, 720};
constexpr Spot BUTTON{136, 156};
// The first index is the number of the `Road`, the second the stage's place on its map, so a new
// road needs a row here, with a spot for each stage.
constexpr Spot SPOTS[][StoryMap::LANDMARK + 1] = {
    {{246, 232}, {406, 268}, {566, 226}, {726, 262}, {896, 236}, {886, 452}, {700, 478}, {500, 462}, {290, 486}},
    {{250, 484}, {262, 250}, {420, 224}, {576, 330}, {732, 226}, {896, 256}, {890, 470}, {716, 478}, {430, 476}},
};

StoryProgress& storyOf(Call& call) {
    return call.player.state<StoryProgress>();
}

// Grades become letters from 'a': "stage_gold" with grade 2 gives "stage_gold_c".
std::string gradeKey(const char* name, int grade) {
    return std::string(name) + '_' + static_cast<char>('a' + grade);
}

// ---- Costs and rewards ----

int firstCost(const Stage& stage) {
    if (stage.id <= LAST_TUTORIAL_STAGE) return 2;
    return stage.type == StageType::Normal ? 4 : 6;
}

struct Pay {
    Gains gains() const { return {Gain::gold(gold), Gain::experience(experience), {GainType::Goddess, goddess}}; }

    int gold, experience, goddess;
};

Pay firstPay(const Stage& stage) {
    // The tutorial's battles stay below the second level, whose popup would interrupt the guide.
    const int experience = stage.id <= LAST_TUTORIAL_STAGE ? 30 : 70 + 20 * stage.level;
    // A stage of level 6 beyond the tutorial pays 300 gold, 190 experience and 4 goddess points.
    return {120 + 30 * stage.level, experience, 2 + stage.level / 3};
}

// The grades pay once, one and a half times and twice the base: at level 10 that is 140, 210 and
// 280 gold. The product is taken before the halving, as 3 / 2 alone would round down to 1 and the
// second grade would pay no more than the first.
Pay repeatPay(const Stage& stage, int grade) {
    return {(40 + 10 * stage.level) * (2 + grade) / 2, (20 + 5 * stage.level) * (2 + grade) / 2, 1 + grade};
}

/// What comes with each star.
Gain prize(const Stage& stage, int grade) {
    const bool isNormal = stage.type == StageType::Normal;
    // A stage whose `prize` is 0 has no card of its own and gives diamonds for its first star.
    if (grade == 0) return stage.prize ? Gain::card(stage.prize) : Gain::diamonds(5);
    if (grade == 1) return Gain::item(isNormal ? Item::HeroStone : Item::KingSeal);
    return Gain::diamonds(isNormal ? 10 : 30);
}

/// What playing a cleared grade again may bring.
Gain drop(const Stage& stage, int grade) {
    // Seeding the dice with the stage's id makes the pick the same at each call, so the drop that
    // the map list announces is the one that the battle brings. The world's dice would break that
    // match.
    Dice dice{static_cast<std::uint64_t>(stage.id)};
    if (grade == 0) return Gain::card(dice.pick(fighters(1, stage.level < 10 ? 2 : 3, stage.race)));
    if (grade == 1) return Gain::item(Item::HeroStone);
    return Gain::fragments(dice.pick(fighters(4, MAX_STARS, stage.race)), 1);
}

int demonGold(const Stage& stage) {
    return 100 + 20 * stage.level;
}

Gains boxGains(const StoryMap& map, int box) {
    if (box == 0) return {Gain::gold(500 * map.id), Gain::item(Item::StrengthPotion)};
    if (box == 1) return {Gain::diamonds(30), Gain::item(Item::HeroStone, 1 + map.id)};
    // By map id from 1. `at` throws for a map without an entry, so a sixth map needs its card
    // here.
    constexpr std::array CARDS{224, 237, 207, 229, 109};
    return {Gain::diamonds(60), Gain::item(Item::KingSeal, 2), Gain::card(CARDS.at(map.id - 1))};
}

// ---- The map list ----

/// The rewards by grade of a stage with this many stars.
Record gradeRewards(const Stage& stage, int stars) {
    // Grades already earned show their possible drop, the others the prize of their star: with one
    // star, "a" shows a drop, "b" and "c" prizes. `openStage` passes the full number of stars to
    // get drops throughout.
    Record keys;
    for (int grade = 0; grade < STAGE_GRADES; ++grade) {
        const Pay pay = repeatPay(stage, grade);
        keys.add({{gradeKey("stage_gold", grade), pay.gold},
                  {gradeKey("stage_exp", grade), pay.experience},
                  {gradeKey("stage_goddess", grade), pay.goddess},
                  {gradeKey("stage_gain", grade), grade < stars ? drop(stage, grade) : prize(stage, grade)}});
    }
    return keys;
}

std::string stageCode(const StoryMap& map, int index) {
    switch (map.stages[index].type) {
        case StageType::Normal: return std::to_string(map.id) + '-' + std::to_string(index + 1);
        case StageType::Boss: return "Boss";
        case StageType::Secret: return "Secret";
        case StageType::Maze: return "Dungeon";
        default: return "Camp";
    }
}

Record stageRecord(const StoryProgress& story, const StoryMap& map, int index) {
    enum Activity { NONE, EVENT_BOSS, FESTIVAL };
    const Stage& stage = map.stages[index];
    const Spot spot = SPOTS[static_cast<int>(map.road)][index];
    // An event boss takes precedence over a festival on the same stage.
    const Activity activity = stage.type == StageType::EventBoss ? EVENT_BOSS : hasFestival(stage) ? FESTIVAL : NONE;
    // The position is the button's lower left corner as a fraction of the picture. On a mirrored
    // map the middle is flipped before half the button is taken off: x 246 becomes 906, then 838,
    // or about 0.73 of the width. Flipping the corner instead would put the button its own width
    // too far right.
    Record record{{"stage_id", stage.id},
                  {"stage_type", stage.type},
                  {"stage_status", story.isOpen(stage) ? 1 : 0},
                  {"stage_star", story.starsOf(stage.id)},
                  {"stage_attack", story.demons.contains(stage.id) ? 1 : 0},
                  {"stage_award", stage.type == StageType::Normal && story.isInvaded(map) ? 1 : 0},
                  {"stage_demon_gold", demonGold(stage)},
                  {"stage_activity_type", activity},
                  {"stage_name", stage.name},
                  {"stage_code", stageCode(map, index)},
                  {"stage_pos_x", ((map.mirrored ? PICTURE.x - spot.x : spot.x) - BUTTON.x / 2) / PICTURE.x},
                  {"stage_pos_y", (spot.y - BUTTON.y / 2) / PICTURE.y}};
    // The remaining stages have neither price nor rewards in their record.
    if (!stage.givesStars()) return record;

    const Pay pay = firstPay(stage);
    record.add({{"stage_cost", firstCost(stage)},
                {"stage_gold", pay.gold},
                {"stage_exp", pay.experience},
                {"stage_goddess", pay.goddess}});
    return record.add(gradeRewards(stage, story.starsOf(stage.id)));
}

// The story cannot be const here, because looking up `claimedBoxes` with `[]` may add an empty
// entry for the map.
Record mapRecord(StoryProgress& story, const StoryMap& map) {
    constexpr int CLAIMED = 2;
    Value boxes = list();
    for (int box = 0; box < std::ssize(BOX_GRADES); ++box) {
        const Gains gains = boxGains(map, box);
        boxes.append(Record{{"grade", BOX_GRADES[box]},
                            {"is_award", story.claimedBoxes[map.id].contains(box) ? CLAIMED : 0},
                            {"gain", gains},
                            {"card", rewardCardRecords(gains)}});
    }
    Value stages = list();
    for (int index = 0; index < std::ssize(map.stages); ++index) stages.append(stageRecord(story, map, index));

    return {{"map_code", map.id},
            {"map_name", map.name},
            {"map_img", map.image},
            {"map_status", story.isOpen(map) ? 1 : 0},
            {"map_demon", story.isInvaded(map) ? 1 : 0},
            {"map_star", STAGE_GRADES * static_cast<int>(std::ranges::count_if(map.stages, &Stage::givesStars))},
            {"map_been_star", story.starsOn(map)},
            {"map_grade_gain", boxes},
            {"open_maze_stage", map.mazeKey},
            {"open_mystery_need_stars", StoryProgress::STARS_FOR_SECRET},
            {"stage", stages}};
}

Record listMaps(Call& call) {
    StoryProgress& story = storyOf(call);
    // A reference, so that the clamp below also corrects the stored area if it lies outside the
    // open ones.
    int& area = call.player.progress.mapArea;
    area = std::clamp(area, 1, story.openAreas());

    Value maps = list();
    for (const StoryMap& map : storyMaps()) {
        if (map.area != area) continue;
        maps.append(mapRecord(story, map));
        // Lifts the block on demon battles in `openStage`. Only a map of the area being listed
        // counts, as the player has not seen the others.
        if (story.isInvaded(map)) story.demonsShown = true;
    }
    Record openings, costs;
    for (const Opening& opening : OPENINGS) openings[opening.key]["stage_id"] = opening.stageId;
    for (int grade = 0; grade < STAGE_GRADES; ++grade) costs[gradeKey("stage_cost", grade)] = REPEAT_COSTS[grade];
    const Record mapKeys{{"user_open_mpid", story.openAreas()},
                         {"user_one_judgment", story.giftReceived ? "002" : "001"}};
    return {{"push_map", maps}, {"pass_config", openings}, {"cost_data", costs}, {"user_info", call.userInfo(mapKeys)}};
}

Record chooseArea(Call& call) {
    StoryProgress& story = storyOf(call);
    Progress& progress = call.player.progress;
    const int area = call.number("map_pid");
    require(area >= 1 && area <= story.openAreas(), "No ship sails there yet.");

    // The selection is filed under the area being left, so this must come before `mapArea`
    // changes; afterwards it would overwrite the bookmark that is about to be read.
    story.bookmarks[progress.mapArea] = {progress.selectedMap, progress.showChapter};
    progress.mapArea = area;
    progress.selectedMap = story.bookmarks[area].selectedMap;
    progress.showChapter = story.bookmarks[area].showChapter;
    return listMaps(call).add(
        {{"user_status_values",
          {{"parent_map", area}, {"selected_map", progress.selectedMap}, {"show_chapter", progress.showChapter}}}});
}

Record claimBox(Call& call) {
    const auto map = std::ranges::find(storyMaps(), call.number("map_id"), &StoryMap::id);
    const int box = call.number("gain_type");
    require(map != storyMaps().end() && box >= 0 && box < std::ssize(BOX_GRADES), "There is no such chest.");
    require(storyOf(call).starsOn(*map) >= BOX_GRADES[box], "That chest takes more stars.");
    // Inserting both tests and marks the chest, as `second` is false for one already claimed. It
    // must follow the check of the stars, or a refused claim would leave the chest marked as
    // taken.
    require(storyOf(call).claimedBoxes[map->id].insert(box).second, "That chest is empty.");
    call.player.grant(boxGains(*map, box));
    return {{"user_info", call.userInfo()}};
}

/// The client asks again if the player leaves before the gift's dialogue is over.
Record giveCard(Call& call) {
    require(storyOf(call).isOpen(storyStage(GIFT_STAGE)), "Nobody waits for you yet.");
    // The flag is set and its old value tested in one step, so the card is granted once, while a
    // repeated request still gets the same answer.
    if (!std::exchange(storyOf(call).giftReceived, true)) call.player.grant(Gain::card(GIFT_CARD));
    return {{"card_data", cardRecord(GIFT_CARD)}, {"user_info", call.userInfo()}};
}

// ---- Battles ----

/// A tutorial battle: lent cards that are affordable at once, against foes too weak to win it.
struct Lesson {
    std::vector<Fighter> own;
    std::vector<Fighter> foes;
    int foeKingHealth;
    // The cards that arrive in `AID_ROUND`; empty for a lesson without help.
    std::vector<int> aid;
};

/// The first lesson opens in this round, with the last two own cards and the first three foes on the board.
constexpr int AID_ROUND = 3;
// By stage id less one, so stage 1 uses the first row.
const Lesson LESSONS[LAST_TUTORIAL_STAGE] = {
    {{{202}, {220}, {203}, {201}}, {{219}, {225}, {231}}, 12, {224, 206}},
    {{{220}, {202}, {209}, {203}, {201}}, {{219}, {240}, {219}}, 12, {}},
    {{{209}, {203}, {202}, {215}, {220}, {205}}, {{219}, {220}, {240}, {220}}, 16, {}},
};

// Only the cards of the player's army are replaced; the rest of it stays as `Army::of` built it.
// Neither side is shuffled here, because the lesson counts on the order of its cards.
Record openLesson(Call& call, const Stakes& stakes, const Lesson& lesson) {
    constexpr int BANDIT_KING = 107;
    Army own = Army::of(call.player);
    own.cards = lesson.own;
    Record setup = openBattle(call, stakes, {{BANDIT_KING}, lesson.foeKingHealth, lesson.foes}, own);
    if (lesson.aid.empty()) return setup;
    const Value aid = listOf(lesson.aid, [](int cid) { return cardRecord(cid); });
    return setup.add({{"aid_card_stack", {{"round", AID_ROUND}, {"card", aid}}}});
}

Army enemyOf(const Stage& stage, int grade, bool demon) {
    // The road gives better cards than a player of the same level has elsewhere; by map.
    constexpr std::array EDGES{0, 4, 4, 3, 0};
    // A stage of level 12 on map 2 that is fought for its second star gives 12 + 4 + 3 = 19.
    // `EDGES` needs an entry for each map.
    const int level = stage.level + EDGES.at(mapOfStage(stage.id).id - 1) + LEVELS_PER_GRADE * grade;
    Army army = Army::generate(level, stage.id, demon ? Race::Demon : stage.race);
    // A boss fights beside the card that it guards.
    if (stage.type != StageType::Normal) army.cards.back() = {stage.prize};
    return army;
}

Record openStage(Call& call) {
    const Stage& stage = storyStage(call.number("stage_id"));
    // Maze bosses leave here, before the checks on stars and openness, which do not apply to them.
    if (stage.type == StageType::Maze) return openMazeBoss(call);
    StoryProgress& story = storyOf(call);
    require(stage.givesStars() && story.isOpen(stage), "That stage is closed.");
    const bool demon = story.demons.contains(stage.id);
    if (demon && !story.demonsShown) return listMaps(call);

    const int stars = story.starsOf(stage.id);
    const bool repeats = stars == STAGE_GRADES && !demon;
    // The star count is also the next grade to win: two stars mean grade 2, the third. A demon is
    // fought at the last grade earned, one lower, which relies on its stage having a star. Only a
    // fully starred stage without a demon lets the client choose, and its 1 to 3 become 0 to 2.
    const int grade = repeats ? std::clamp(call.number("stage_grade"), 1, STAGE_GRADES) - 1 : stars - demon;
    const int cost = repeats ? REPEAT_COSTS[grade] : firstCost(stage);
    require(call.player.strength >= cost, "You are too tired for this battle.");

    Stakes stakes{.wins = (repeats ? repeatPay(stage, grade) : firstPay(stage)).gains(),
                  .losses = {Gain::gold(10 + 2 * stage.level)},
                  .memo = {{"stage", stage.id}, {"cost", cost}, {"demon", demon}}};
    // The two are equal only when a new star is at stake, and then the prize is certain. Repeats
    // and demon battles have a lower grade and get a drop by chance.
    if (grade == stars) {
        stakes.wins.push_back(prize(stage, grade));
    } else if (call.world.dice.chance(DROP_PERCENT)) {
        stakes.wins.push_back(drop(stage, grade));
    }
    // Prize or drop was added last, so the end of the list tells whether a card can be won.
    // Without a drop the last gain is goddess points, and the id stays 0.
    const int wonCard = stakes.wins.back().type == GainType::Card ? stakes.wins.back().id : 0;

    // The lesson is given only until the stage has its first star; later battles there are
    // ordinary ones.
    Record setup = stage.id <= LAST_TUTORIAL_STAGE && stars == 0
                       ? openLesson(call, stakes, LESSONS[stage.id - 1])
                       : openBattle(call, stakes, enemyOf(stage, grade, demon).shuffle(call.world.dice));
    return setup.add({{"stage_data", {{"stage_sid", stage.id}, {"stage_grade", grade}, {"stage_card_id", wonCard}}},
                      {"stage_copies_data", gradeRewards(stage, STAGE_GRADES)}});
}

void banishDemon(Call& call, const Stage& stage) {
    StoryProgress& story = storyOf(call);
    story.demons.erase(stage.id);
    // The bounty waits for the last demon. It then covers all normal stages of the map, not just
    // those that were held: a stage of level 5 adds 200 gold.
    if (!story.demons.empty()) return;
    for (const Stage& freed : mapOfStage(stage.id).stages) {
        if (freed.type == StageType::Normal) call.player.grant(Gain::gold(demonGold(freed)));
    }
}

void earnStar(Call& call, const Stage& stage) {
    StoryProgress& story = storyOf(call);
    if (story.starsOf(stage.id) == STAGE_GRADES) return;
    story.stars[stage.id] = story.starsOf(stage.id) + 1;
    // What follows belongs to the first star alone; otherwise a second win over a boss would call
    // the demons again.
    if (story.starsOf(stage.id) > 1) return;
    for (const Opening& opening : OPENINGS) {
        if (opening.stageId == stage.id) call.player.unlocked.insert(opening.feature);
    }
    // Demons slip in behind a player who pushes on.
    const StoryMap& map = mapOfStage(stage.id);
    // The map before is reached by stepping back one element, which needs `storyMaps` to be
    // contiguous and in the order of the ids. The test of the id keeps the first map from stepping
    // out of the list.
    if (stage.type == StageType::Boss && map.id > 1) story.invade(*std::prev(&map), call.world.dice);
}

/// The strength is taken only now, because the client may still drop a set-up that it has asked for.
void settleStage(Call& call, BattleOutcome& outcome) {
    // Battles of this type can come without a stage in the memo, and they cost and earn nothing
    // here.
    if (!outcome.memo.isMember("stage")) return;
    // A lost battle costs strength too. If some was spent since the battle was opened, only what
    // is left is taken: a price of 6 with 4 left takes 4.
    call.player.strength -= std::min(outcome.memo["cost"].asInt(), call.player.strength);
    if (!outcome.won) return;
    const Stage& stage = storyStage(outcome.memo["stage"].asInt());
    if (outcome.memo["demon"].asBool()) return banishDemon(call, stage);
    earnStar(call, stage);
}

// ---- Players ----

void sendDemons(Call& call) {
    const int index = call.world.dice.below(static_cast<int>(storyMaps().size()));
    storyOf(call).invade(storyMaps()[index], call.world.dice);
}

/// A veteran has conquered the first big map, with fewer stars on each later map.
void conquerFirstArea(Call& call) {
    StoryProgress& story = storyOf(call);
    for (const StoryMap& map : storyMaps()) {
        if (map.area != 1) continue;
        // Map 1 gets three stars a stage, map 2 two and map 3 one, so a fourth map in this area
        // would get none. Stages after the boss are left out. The stars are written directly and
        // not through `earnStar`, so no demons are called.
        for (int index = 0; index <= StoryMap::BOSS; ++index)
            story.stars[map.stages[index].id] = STAGE_GRADES + 1 - map.id;
        // Each round overwrites the last, so the final map of the area remains as the chapter
        // shown.
        call.player.progress.showChapter = map.id;
    }
    story.giftReceived = true;
}

const Feature STORY_MAP = Feature()
                              .mapData(listMaps)
                              .command("pushMap/push_map_list", listMaps)
                              .command("pushMap/choose_parent_map", chooseArea)
                              .command("pushMap/map_grade_award", claimBox)
                              .command("pushMap/guide_card", giveCard)
                              .command("battle/get_settings", openStage)
                              .battleEnded(BattleType::Stage, settleStage)
                              .newDay(sendDemons)
                              .veteran(conquerFirstArea);

}  // namespace
}  // namespace practice
