/*
 * Runs one maze floor: lays out its tiles, lets the player walk to a neighbouring one by tapping
 * it, hands out what lies there and reports the progress. A tap goes through touchBegan and
 * isValidCost to stepOnto, which starts a battle, asks for the next floor or walks; a walk ends in
 * moveTowardCallback and, on a new tile, awardShow. The highlighted tiles act as a lock:
 * moveToward clears them and updateHigTile sets them again after the walk and its awards, so taps
 * in between do nothing. `player_` changes when a walk starts, and the later steps read it as the
 * tile being entered.
 */
#include "adventure/maze/Maze.h"

#include <algorithm>

#include "adventure/maze/MazeScene.h"
#include "adventure/maze/MazeTopBar.h"
#include "engine/base/Clock.h"
#include "engine/base/Numbers.h"
#include "widget/Kit.h"

namespace tarnox {
namespace {

constexpr float TILE_WIDTH = 116;
constexpr float ROW_HEIGHT = 58;
/// The board does not scroll, so a floor has no more columns and rows than the smallest screen, 960 by 640, holds
/// centred between the counters at its top and the map's bar at its foot, with room at its sides; the half tiles
/// above the top row and below the bottom one take a row's height.
constexpr int MOST_COLUMNS = 7;
// Seven columns take 7 * 116 = 812 of the 960, and seven rows take (7 + 1) * 58 = 464 of the 640.
constexpr int MOST_ROWS = 7;
constexpr float STEP_SECONDS = 0.35f;
constexpr int AWARD_Z = 4;

/// The other kinds of gain arrive with the next `user_info`.
void addAward(int type, int value) {
    NativeCache& player = playerState();
    switch (type) {
        case GAIN_AP:
        case GAIN_DIRECT_AP: return player.setStrength(addSaturating(player.getStrength(), value));
        case GAIN_BP: return player.setPower(addSaturating(player.getPower(), value));
        case GAIN_EXP: return player.setExp(addSaturating(player.getExp(), value));
        default: break;
    }
}

Sprite* makeAwardIcon(const Dictionary& gain) {
    const std::string name = gain.getString("i");
    switch (gain.getInt("t")) {
        case GAIN_CARD_PIECES: return CUTools::GetPiecesIcon(name, 0, gain.getInt("v"), gain.getInt("s"));
        case GAIN_CARD: return Sprite::create(format("Res/icon/%s.png", name));
        case GAIN_PIECES: return Sprite::create(format("Res/pieces/%s.png", name));
        default: return Sprite::create(format("Res/res/%s.png", name));
    }
}

// The box takes its width from the right edge of the last label, because awardShow needs it to
// keep the award on the screen. The opacity cascades so that the fade at the end reaches the icon
// and the labels, which are children.
Node* makeAward(const Dictionary& gain) {
    Node* group = makeBox({});
    Sprite* icon = place(*group, makeAwardIcon(gain), {.anchor = anchors::LEFT});
    Label* name = addLabelAfter(*icon, gain.getString("n"), verdana(24));
    // For card pieces the amount is under "s", and "v" goes to the icon instead.
    const int amount = gain.getInt(gain.getInt("t") == GAIN_CARD_PIECES ? "s" : "v");
    group->setContentSize({rightOf(*addLabelAfter(*name, format("x%d", amount), verdana(24), 6)).x, 0});
    group->setCascadeOpacity(true);
    return group;
}

}  // namespace

Maze* Maze::create() {
    return make<Maze>();
}

// The order matters: the grid's size gives `offset_`, which places the tiles and the marker, and
// updateHigTile needs the tiles. In the clamps of the start, the inner max keeps the upper bound
// from falling below 0 on an empty grid, which std::clamp does not allow.
bool Maze::init() {
    maze_ = MazeScene::getInstance();
    info_ = maze_->getDic();
    rows_ = std::clamp(info_.getInt("maze_row"), 0, MOST_ROWS);
    columns_ = std::clamp(info_.getInt("maze_col"), 0, MOST_COLUMNS);
    // Half a board away from the centre, with one extra row for the half tiles. A board of 5 by 5
    // on a screen of 960 by 640 centred at (480, 320) gives (480 - 290, 320 - 174) = (190, 146).
    offset_ = screenCenter() - Point(columns_ * TILE_WIDTH, (rows_ + 1) * ROW_HEIGHT) * 0.5f;
    // A start off the grid would leave the player nowhere to go.
    player_ = {std::clamp(info_.getInt("maze_start_x"), 0, std::max(columns_ - 1, 0)),
               std::clamp(info_.getInt("maze_start_y"), 0, std::max(rows_ - 1, 0))};

    topBar_ = addChild(MazeTopBar::create(info_));
    addTiles();
    marker_ = addSprite(*this, "Res/maze/self_player.png",
                        {.at = positionForTileCoord(player_), .anchor = Point(0.5, -0.1), .z = MazeTile::MARKER});
    updateHigTile();
    listenForTouches(MazeScene::CONTENT_PRIORITY, false);
    return true;
}

void Maze::addTiles() {
    Clock::seedRandom();
    const Value grid = info_.get("maze_data");
    for (int x = 0; x < columns_; ++x) {
        for (int y = 0; y < rows_; ++y) {
            // A cell without a record still gets a tile, an empty one, because tileForTileCoord
            // counts on one entry for each cell.
            const Value record = grid[x][y];
            tiles_.push_back(
                MazeTile::create(*this, positionForTileCoord({x, y}),
                                 record.isObject() ? record.asDictionary() : Dictionary{{"is_open", TILE_EMPTY}}));
        }
    }
}

void Maze::onExit() {
    exitSave();
}

// ---- Geometry ----

Point Maze::positionForTileCoord(TileCoord tile) const {
    // Rows count downwards while y grows upwards. On the 5 by 5 board with offset (190, 146), tile
    // (0, 0) lies at (248, 436) and tile (0, 4) at y 204.
    return {offset_.x + (tile.x + 0.5) * TILE_WIDTH, visibleSize().height - offset_.y - (tile.y + 1) * ROW_HEIGHT};
}

Maze::TileCoord Maze::tileCoordForPosition(Point position) const {
    const float row = (visibleSize().height - position.y - offset_.y - ROW_HEIGHT) / ROW_HEIGHT;
    // A cast cuts towards zero and would turn a row of -0.4 into row 0, so a place above the board
    // is given row -1, which isValidTileCoord rejects.
    return {static_cast<int>((position.x - offset_.x) / TILE_WIDTH), row > 0 ? static_cast<int>(row) : -1};
}

bool Maze::isValidTileCoord(TileCoord tile) const {
    return tile.x >= 0 && tile.x < columns_ && tile.y >= 0 && tile.y < rows_;
}

// Follows the order in which addTiles fills the list: with 5 rows, tile (2, 3) is entry 2 * 5 + 3
// = 13.
MazeTile* Maze::tileForTileCoord(TileCoord tile) const {
    return isValidTileCoord(tile) ? tiles_[tile.x * rows_ + tile.y] : nullptr;
}

bool Maze::isWall(TileCoord tile) const {
    // The grid test comes first, since the lookup gives null outside the grid.
    return isValidTileCoord(tile) && tileForTileCoord(tile)->getStatus() != TILE_EMPTY;
}

// ---- Where the player may go ----

void Maze::updateHigTile() {
    // The treasure on the tile below is drawn in front of the marker, those to the left, to the
    // right and above behind it.
    const auto [x, y] = player_;
    higForTileCoord({x - 1, y}, MazeTile::BEHIND_MARKER);
    higForTileCoord({x + 1, y}, MazeTile::BEHIND_MARKER);
    higForTileCoord({x, y + 1}, MazeTile::BEFORE_MARKER);
    higForTileCoord({x, y - 1}, MazeTile::BEHIND_MARKER);
    if (isWall(player_) && isWall({x, y + 1})) tileForTileCoord(player_)->setTreasureZorder(MazeTile::BEFORE_MARKER);
}

// Neighbours that are empty or off the grid are left out. As touchBegan accepts just highlighted
// tiles, this is what confines a step to the walkable neighbours.
void Maze::higForTileCoord(TileCoord tile, MazeTile::Depth depth) {
    if (!isWall(tile)) return;
    MazeTile* neighbour = highlighted_.emplace_back(tileForTileCoord(tile));
    neighbour->setTreasureZorder(depth);
    neighbour->setHighlighted(true);
}

void Maze::cleanupHigTile() {
    for (MazeTile* tile : std::exchange(highlighted_, {})) tile->setHighlighted(false);
}

// ---- Walking ----

bool Maze::touchBegan(const Touch& touch) {
    // A tile's face reaches from its centre to one row height above, so the touch is moved down by
    // that much before the lookup. On the 5 by 5 board a touch at y 465 becomes 407, which is row
    // (640 - 407 - 146 - 58) / 58 = 0.5, cut to row 0.
    const TileCoord target = tileCoordForPosition(convertToNodeSpace(touch.getLocation()) - Point(0, ROW_HEIGHT));
    const MazeTile* tile = tileForTileCoord(target);
    if (tile && tile->getHighlighted() && isValidCost(*tile)) stepOnto(target);
    return true;
}

// Leaves the price in `pendingCost_` for deductAp, which may run later, once a battle's set-up has
// arrived. An event battle has its own price until its tile is open; after that the ordinary one
// is checked.
bool Maze::isValidCost(const MazeTile& target) {
    std::string_view key = "maze_spend_strength";
    if (target.getType() == MazeTile::BOSS) key = "maze_boss_strength";
    if (target.getType() == MazeTile::EVENT_BATTLE && target.getStatus() != TILE_OPEN) key = "maze_activity_strength";
    // A negative price would make deductAp add strength.
    pendingCost_ = std::max(info_.getInt(key), 0);
    if (playerState().getStrength() >= pendingCost_) return true;
    playerState().setStrength(-1);
    return false;
}

// Keeps two accounts: the player's strength, and the maze's running total that the next request
// reports.
void Maze::deductAp() {
    playerState().setStrength(subtractSaturating(playerState().getStrength(), pendingCost_));
    maze_->setStrengthSpent(addSaturating(maze_->getStrengthSpent(), pendingCost_));
}

void Maze::stepOnto(TileCoord target) {
    const MazeTile& tile = *tileForTileCoord(target);
    switch (tile.getType()) {
        // The marker stays where it is and nothing is deducted at this point.
        case MazeTile::BOSS: return maze_->battle("battle", "get_settings", 0, MazeTile::BOSS);
        case MazeTile::EVENT_BATTLE:
            // Its cost is taken when the battle's set-up arrives.
            if (tile.getStatus() == TILE_OPEN) return moveToward(target);
            return moveToward(target, {this, &Maze::enterEndsealBattle});
        case MazeTile::STAIRS:
            // Deducted before the request is built, so that "maze_strength" includes this step.
            deductAp();
            maze_->nextLayer(resolveParam(NEXT_FLOOR));
            return moveToward(target);
        default: deductAp(); return moveToward(target);
    }
}

// `player_` is set before the marker starts to move, as both callbacks look up their tile by it.
// `then` runs after moveTowardCallback.
void Maze::moveToward(TileCoord target, Callback<> then) {
    player_ = target;
    cleanupHigTile();
    marker_->runAction(act::sequence({act::moveTo(STEP_SECONDS, positionForTileCoord(target)),
                                      act::call(this, &Maze::moveTowardCallback), act::call(std::move(then))}));
}

void Maze::moveTowardCallback() {
    MazeTile& tile = *tileForTileCoord(player_);
    // A tile that was opened before gives nothing again; the player can walk on at once.
    if (tile.getStatus() == TILE_OPEN) return updateHigTile();

    tile.setStatus(TILE_OPEN);
    explored_.emplace_back(std::vector{player_.x, player_.y});
    if (tile.holdsTreasure()) topBar_->setTreasure(addSaturating(topBar_->getTreasure(), 1));
    topBar_->setThrough(addSaturating(topBar_->getThrough(), 1));
    awardShow(0);
}

void Maze::enterEndsealBattle() {
    const int tileId = tileForTileCoord(player_)->getTileDic().getInt("id");
    maze_->battle("maze", "maze_activity_battle", tileId, MazeTile::EVENT_BATTLE);
}

// Shows one gain at a time and calls itself with the next index when the animation ends. With two
// gains, indexes 0 and 1 are shown and index 2 highlights the neighbours again, so walking resumes
// after the last award.
void Maze::awardShow(int index) {
    const Dictionary& record = tileForTileCoord(player_)->getTileDic();
    if (index >= record.getArrayCount("gain")) return updateHigTile();

    const Dictionary gain = record.getArrayItem("gain", index);
    // Applied before the animation, so the gain counts even if the board is left while it is still
    // showing.
    addAward(gain.getInt("t"), gain.getInt("v"));
    Node* award = makeAward(gain);
    // Beside the edge of the screen a long name would be cut off.
    const float x =
        std::max(std::min(marker_->getPositionX(), visibleSize().width - award->width() / 2), award->width() / 2);
    // With a screen 960 wide, an award 200 wide and the marker at x 900, the award is placed at
    // 860. An award wider than the screen is lined up by its left edge.
    place(*this, award, {.at = Point(x, below(*marker_).y), .z = AWARD_Z});
    award->runAction(act::sequence({act::moveTo(0.5f, {x, above(*marker_).y}), act::fadeOut(0.1f), act::removeSelf(),
                                    act::call(this, [this, index] { awardShow(index + 1); })}));
}

// ---- Saving ----

ApiRequest Maze::resolveParam(SaveType type) const {
    // The server expects the place as reals, and an empty list as one empty text.
    return apiRequest("maze", "maze_battle_result",
                      {{"maze_node", std::vector<double>{1.0 * player_.x, 1.0 * player_.y}},
                       {"maze_data", explored_.empty() ? std::vector<Value>{""} : explored_},
                       {"maze_type", type},
                       {"stage_id", maze_->getStageId()},
                       {"maze_strength", maze_->getStrengthSpent()}});
}

// The request has to be built before the total is reset, and the reset keeps the same strength
// from being reported twice. The explored tiles are kept, so a later save lists them again.
void Maze::exitSave() {
    if (!maze_) return;
    NetConnect::requestHttp(resolveParam(SAVE));
    maze_->setStrengthSpent(0);
}

}  // namespace tarnox
