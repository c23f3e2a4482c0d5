/*
 * Deals a maze floor afresh from the stage, the reset count and the floor number whenever one is
 * needed, so that a run stores just the player's progress. Commands build a Visit, which checks
 * that the maze is open and finds the run. The client walks the board by itself and reports opened
 * cells in saves, where each cell's gains are granted once. Ambushes and the boss become ordinary
 * battles, and winning the boss's marks the run as passed.
 */
#include "server/features/Maze.h"

#include <algorithm>

#include "engine/base/Numbers.h"
#include "server/Feature.h"

namespace practice {
namespace {

constexpr int COLUMNS = 7;
constexpr int ROWS = 5;
constexpr int CELLS = COLUMNS * ROWS;
constexpr int FLOORS = 3;
constexpr int STEP_COST = 1;
constexpr int AMBUSH_COST = 2;
constexpr int BOSS_COST = 4;
constexpr int FREE_RESETS = 1;
constexpr int PAID_RESETS = 2;
constexpr int RESET_PRICE = 30;
constexpr int FESTIVAL_MAZE = 29;
constexpr int NEXT_FLOOR_SAVE = 3;

// These numbers reach the client as a tile's type, so their order and the jump to 7 matter; Ambush
// is 8.
enum class Tile { Gap, Floor, Find, Stairs, Boss, Treasure = 7, Ambush };

/// '@' is the entrance, '>' the way on, '$' a treasure, '*' a small find and '!' an ambush.
constexpr std::array<std::string_view, ROWS> PLANS[] = {
    {"$.  .*$", " !. .  ", "@.*..!>", " .  .  ", " *$ .* "},
    {"@.* $.*", " .  ! .", " ...*..", " ! .  !", "$. *$ >"},
    {" $.*. >", "  ! .!.", "*.. . *", ". ..* .", "@.* .$$"},
    {"*.$ .*$", ".   !  ", ".*...! ", "@ .  .>", ".*!$ * "},
};

struct Cell {
    Tile tile = Tile::Gap;
    Gains gains;
};

// A cell's index is column * ROWS + row, the numbering that saved runs use too.
struct Floor {
    int entrance = 0;
    std::array<Cell, CELLS> cells;
};

/// The maze that a call is about.
struct Visit {
    explicit Visit(Call& call, int stageId)
        : player(call.player), stage(storyStage(stageId)), run(openRun(call.player, stage)) {}
    explicit Visit(Call& call) : Visit(call, call.number("stage_id")) {}

    // The check comes first because the lookup creates a fresh run for a stage that has none, and
    // a closed maze should not leave one behind.
    static MazeRun& openRun(Player& player, const Stage& stage) {
        require(stage.type == StageType::Maze && player.state<StoryProgress>().isOpen(stage), "That maze is closed.");
        return player.state<MazeRuns>().runs[stage.id];
    }

    // The stage id is part of the name, so each maze has its own resets per day.
    std::string resetDeed() const { return "maze_resets_" + std::to_string(stage.id); }

    // Members are set up in this order, and run needs stage to be set already.
    Player& player;
    const Stage& stage;
    // Refers to the player's stored record, so a change made through a const Visit lasts beyond
    // the call.
    MazeRun& run;
};

// ---- Floors ----

Gain purse(const Stage& stage, int size) {
    // Size 8 at level 5 gives 8 * 20 = 160 gold, or 320 during the festival.
    return Gain::gold(size * (10 + 2 * stage.level) * (hasFestival(stage) ? 2 : 1));
}

Gains treasures(const Stage& stage) {
    return {purse(stage, 8), Gain::diamonds(5), Gain::item(Item::HeroStone), Gain::item(Item::SmallStrengthPotion),
            Gain::fragments(stage.prize, 2)};
}

Gains smallFinds(const Stage& stage) {
    return {purse(stage, 2), Gain::strength(3), Gain::experience(5 + stage.level)};
}

Floor dealFloor(const Visit& visit) {
    const MazeRun& run = visit.run;
    // Stage 2 gives 6001, 6002 and 6003 for its first three floors and 6004 after one reset, so
    // floors do not share a seed within a stage. The same draws must follow in the same order
    // every time: a draw added or moved here would change the finds of floors that players have
    // half explored.
    Dice dice{static_cast<std::uint64_t>((visit.stage.id * 1000 + run.resets) * FLOORS + run.floor)};
    // The first run takes plans 0, 1 and 2. After one reset, floor 1 begins with plan 1.
    const auto& plan = PLANS[(run.resets + run.floor - 1) % std::size(PLANS)];
    // A player's first maze is always the same, so that its guide can point the way.
    const bool mirrored = run.resets > 0 && dice.chance(50);

    Floor floor;
    for (int index = 0; index < CELLS; ++index) {
        // Index 12 is column 2, row 2. On a mirrored floor that cell reads character 4 of the row
        // instead, while its index stays the same.
        const int column = index / ROWS;
        Cell& cell = floor.cells[index];
        switch (plan[index % ROWS][mirrored ? COLUMNS - 1 - column : column]) {
            case '@': floor.entrance = index; [[fallthrough]];
            case '.': cell = {Tile::Floor}; break;
            case '*': cell = {Tile::Find, {dice.pick(smallFinds(visit.stage))}}; break;
            case '$': cell = {Tile::Treasure, {dice.pick(treasures(visit.stage))}}; break;
            case '!': cell = {Tile::Ambush}; break;
            // The way on leads to the boss on the last floor and to stairs on the others.
            case '>': cell = {run.floor == FLOORS ? Tile::Boss : Tile::Stairs}; break;
            default: break;
        }
    }
    return floor;
}

// Stairs and the boss cannot be opened by a save and do not count towards the tiles to find. The
// stairs are taken through a climbing save, the boss through its battle.
bool isExplorable(const Cell& cell) {
    return cell.tile != Tile::Gap && cell.tile != Tile::Stairs && cell.tile != Tile::Boss;
}

// ---- Records ----

/// On the board every gain names its picture, also those that elsewhere need only their type.
Record boardGain(const Gain& gain) {
    static const std::map<GainType, const char*> PICTURES{{GainType::Gold, "resource_coin"},
                                                          {GainType::Diamonds, "resource_diamond"},
                                                          {GainType::Experience, "resource_exp"},
                                                          {GainType::Strength, "resource_ap"}};
    Record record = gain.record();
    if (PICTURES.contains(gain.type)) record["i"] = PICTURES.at(gain.type);
    return record;
}

Record tileRecord(const Cell& cell, int index, bool explored) {
    enum Status { CLOSED, OPEN, NO_FLOOR };
    static const std::map<Tile, const char*> ICONS{{Tile::Find, "tile_find"},
                                                   {Tile::Stairs, "tile_stairs"},
                                                   {Tile::Boss, "tile_boss"},
                                                   {Tile::Treasure, "tile_treasure"},
                                                   {Tile::Ambush, "tile_ambush"}};
    if (cell.tile == Tile::Gap) return {{"is_open", NO_FLOOR}};
    Record record{{"id", index}, {"type", cell.tile}, {"is_open", explored ? OPEN : CLOSED}};
    // An opened tile goes out without picture or gain, as there is nothing left to collect on it.
    if (explored) return record;
    if (ICONS.contains(cell.tile)) record["icon"] = ICONS.at(cell.tile);
    return record.add({{"gain", listOf(cell.gains, boardGain)}});
}

Record boardRecord(const Visit& visit) {
    const MazeRun& run = visit.run;
    const Floor floor = dealFloor(visit);
    Value grid = list();
    int tiles = 0, tilesFound = 0, chests = 0, chestsFound = 0;
    for (int index = 0; index < CELLS; ++index) {
        const Cell& cell = floor.cells[index];
        const bool explored = run.explored.contains(index);
        // The entrance is never in run.explored, so it has to be shown as open here.
        grid[index / ROWS].append(tileRecord(cell, index, explored || index == floor.entrance));
        tiles += isExplorable(cell) && index != floor.entrance;
        tilesFound += explored;
        chests += cell.tile == Tile::Treasure;
        chestsFound += cell.tile == Tile::Treasure && explored;
    }
    const int place = run.cell.value_or(floor.entrance);
    // On floor 2 with 9 of 19 tiles found this is (1 + 9 / 20) / 3, about 0.48. The extra 1.0
    // avoids a division by zero and keeps the value below 1 until the boss is beaten, even with
    // every tile open.
    return {{"maze_finish", run.passed ? 1.0 : (run.floor - 1 + tilesFound / (tiles + 1.0)) / FLOORS},
            {"maze_row", ROWS},
            {"maze_col", COLUMNS},
            {"maze_start_x", place / ROWS},
            {"maze_start_y", place % ROWS},
            {"maze_data", grid},
            {"maze_obtained_num", chestsFound},
            {"maze_obtained_count", chests},
            {"maze_through_num", tilesFound},
            {"maze_through_count", tiles}};
}

enum class Reset { Free, Paid, UsedUp };

Reset nextReset(const Visit& visit) {
    const int made = visit.player.today[visit.resetDeed()];
    if (made < FREE_RESETS) return Reset::Free;
    // At VIP level 2 a day has 1 + 2 + 2 = 5 resets, the first of them free. The addition
    // saturates, so a huge level cannot wrap round to a negative limit.
    return made < engine::addSaturating(FREE_RESETS + PAID_RESETS, visit.player.vipLevel) ? Reset::Paid : Reset::UsedUp;
}

Record mazeReply(Call& call, const Visit& visit) {
    Gains goods = treasures(visit.stage);
    // The list shows what a maze can yield: the card and the seal come from the boss, the strength
    // from small finds.
    goods.insert(goods.begin(), {Gain::card(visit.stage.prize), Gain::item(Item::KingSeal)});
    goods.push_back(Gain::strength(3));

    Record info = boardRecord(visit);
    info.add({{"maze_name", visit.stage.name},
              {"maze_layer", visit.run.floor},
              {"maze_total", FLOORS},
              {"maze_is_pass", visit.run.passed ? 1 : 0},
              {"maze_is_battle", visit.run.passed ? 1 : 0},
              {"maze_is_activity", hasFestival(visit.stage) ? 1 : 0},
              {"maze_goods", goods},
              {"maze_is_reset", nextReset(visit)},
              {"maze_reset_diamond", RESET_PRICE},
              {"maze_free_battle", std::max(FREE_RESETS - call.player.today[visit.resetDeed()], 0)},
              {"maze_spend_strength", STEP_COST},
              {"maze_boss_strength", BOSS_COST},
              {"maze_activity_strength", AMBUSH_COST}});
    return {{"maze_info", info}, {"user_info", call.userInfo()}};
}

// ---- Commands ----

Record showMaze(Call& call) {
    const Visit visit(call);
    // Showing the maze gives the client a new board. A flag left over from a climb would make its
    // first real save be dropped.
    visit.run.expectsStaleSave = false;
    return mazeReply(call, visit);
}

Record resetMaze(Call& call) {
    const Visit visit(call);
    require(nextReset(visit) != Reset::UsedUp, "This maze cannot be reset again today.");
    if (nextReset(visit) == Reset::Paid) call.player.spend(Gain::diamonds(RESET_PRICE));
    // Counted after both looks at nextReset, which reads this count; earlier, a free reset could
    // turn into a paid one.
    call.player.count(visit.resetDeed());
    // All other fields fall back to their defaults: floor 1, no explored cells, not passed. The
    // higher reset count changes the seed.
    visit.run = {.resets = visit.run.resets + 1};
    return mazeReply(call, visit);
}

/// Opens the cell at [x, y] and gives its number; nothing when a player cannot stand there.
std::optional<int> explore(const Visit& visit, const Floor& floor, const Value& place) {
    if (!place.isArray()) return std::nullopt;
    // Anything that is not a whole number becomes -1 and fails the range check below. The place
    // [2, 3] is column 2, row 3, index 13.
    const int x = wholeNumber(place[0]).value_or(-1), y = wholeNumber(place[1]).value_or(-1);
    if (x < 0 || x >= COLUMNS || y < 0 || y >= ROWS) return std::nullopt;
    const int index = x * ROWS + y;
    if (!isExplorable(floor.cells[index])) return std::nullopt;
    // Saves repeat earlier tiles, so the gains depend on insert reporting a new cell. The entrance
    // is not inserted, yet its index is still returned, since a player may stand there.
    if (index != floor.entrance && visit.run.explored.insert(index).second)
        visit.player.grant(floor.cells[index].gains);
    return index;
}

/// A save lists every tile that its board has opened, also those of earlier saves.
Record saveBoard(Call& call) {
    const Visit visit(call);
    MazeRun& run = visit.run;
    const bool climbs = call.number("maze_type") == NEXT_FLOOR_SAVE;
    require(!climbs || run.floor < FLOORS, "There is no further floor.");
    // The exchange runs first, so one plain save uses up the flag even when the maze has been
    // passed. A climbing save is never dropped here, and after the boss is beaten plain saves
    // change nothing.
    if (!climbs && (std::exchange(run.expectsStaleSave, false) || run.passed)) return {};

    const Floor floor = dealFloor(visit);
    for (const Value& place : call["maze_data"]) explore(visit, floor, place);
    // An unusable place keeps the old one. The cell where the player stands is opened as well, in
    // case the list lacks it.
    if (const auto cell = explore(visit, floor, call["maze_node"])) run.cell = cell;
    // The client's figure is held between 0 and what the player has: a negative one adds nothing,
    // and 50 with 12 left takes 12.
    call.player.strength -= std::clamp(call.number("maze_strength"), 0, call.player.strength);
    // Nobody waits for a plain save, so a `user_info` in its reply could undo the steps taken since.
    if (!climbs) return {};

    // Comes after the old floor's finds have been granted. The reset count is carried over, since
    // the next floor's seed depends on it, and the empty cell puts the player at the new entrance.
    run = {.resets = run.resets, .floor = run.floor + 1, .expectsStaleSave = true};
    return mazeReply(call, visit);
}

/// It costs nothing here: the save that follows includes the battle's strength.
Record openMazeBattle(Call& call, const Visit& visit, Gains wins, bool boss) {
    const Stage& stage = visit.stage;
    const int tile = call.number("stage_rid");
    // For a stage of level 10, ambushes on floors 1 to 3 are of level 8, 9 and 10, and the boss is
    // of level 11.
    const Army enemy = Army::generate(stage.level + (boss ? 1 : visit.run.floor - FLOORS),
                                      engine::addSaturating(stage.id, tile), stage.race);
    // The memo carries the stage and the boss flag to settleMazeBattle, which learns from it what
    // the battle was about.
    const Stakes stakes{
        .type = BattleType::Maze, .wins = std::move(wins), .memo = {{"stage", stage.id}, {"boss", boss}}};
    return openBattle(call, stakes, enemy).add({{"stage_id", stage.id}, {"stage_rid", tile}});
}

Record openAmbush(Call& call) {
    const Visit visit(call);
    const int tile = call.number("stage_rid");
    // The range is checked before the tile indexes the floor. An ambush cell listed by an earlier
    // save counts as explored and cannot be fought again.
    require(tile >= 0 && tile < CELLS && dealFloor(visit).cells[tile].tile == Tile::Ambush &&
                !visit.run.explored.contains(tile),
            "Nobody lies in wait there.");
    return openMazeBattle(call, visit, {purse(visit.stage, 5), Gain::experience(15 + 3 * visit.stage.level)}, false);
}

void settleMazeBattle(Call& call, BattleOutcome& outcome) {
    // A lost battle or a won ambush leaves the run as it is; an ambush's cell is marked by the
    // save that follows.
    if (!outcome.won || !outcome.memo["boss"].asBool()) return;
    // The stage comes from the memo, not from the call's own arguments. The Visit is gone after
    // this line, but the flag was written to the player's record.
    Visit(call, outcome.memo["stage"].asInt()).run.passed = true;
}

const Feature MAZE = Feature()
                         .command("maze/maze_battle", showMaze)
                         .command("maze/reset_maze", resetMaze)
                         .command("maze/maze_battle_result", saveBoard)
                         .command("maze/maze_activity_battle", openAmbush)
                         .battleEnded(BattleType::Maze, settleMazeBattle);

}  // namespace

void MazeRun::fields(Archive& archive) {
    archive("resets", resets)("floor", floor)("cell", cell)("explored", explored)("passed", passed);
    archive("expects_stale_save", expectsStaleSave);
}

bool hasFestival(const Stage& stage) {
    return stage.id == FESTIVAL_MAZE;
}

Record openMazeBoss(Call& call) {
    const Visit visit(call);
    // After the win the boss stays closed until a reset clears passed, so its card and seal are
    // won once per run.
    require(visit.run.floor == FLOORS && !visit.run.passed, "The keeper of this maze is not here.");
    const Stage& stage = visit.stage;
    return openMazeBattle(call, visit,
                          {purse(stage, 15), Gain::experience(40 + 10 * stage.level), Gain::item(Item::KingSeal),
                           Gain::card(stage.prize)},
                          true);
}

}  // namespace practice
