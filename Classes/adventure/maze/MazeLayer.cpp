/*
 * Shows the maze's entrance: its name, progress and goods, with a button to reset it and one to
 * enter. The content comes from the dictionary that MazeScene holds when the layer is made, and
 * entering and resetting are handed back to that scene. "maze_is_reset" steers the reset:
 * setupReset picks the caption and the button's state by it, and resetHandler decides between a
 * free reset, a question about the price and the way to the diamond store.
 */
#include "adventure/maze/MazeLayer.h"

#include <algorithm>

#include "Helper/SdkReport.h"
#include "adventure/CostCorner.h"
#include "adventure/maze/MazeScene.h"
#include "widget/Kit.h"
#include "widget/MyTileMap.h"

namespace tarnox {
namespace {

/// The values of "maze_is_reset".
enum ResetMode { RESET_FREE, RESET_PAID, RESET_USED_UP };

constexpr TextStyle text(float size) {
    return verdana(size, palette::LIGHT_BLUE);
}

// Lines up question, diamond and price from left to right. The box then takes its width from the
// right edge of the price, as the length of the translated question is not known beforehand.
Node* makeResetQuestion(int price) {
    Node* content = makeBox({});
    Label* question = addLabel(*content, tr("Maze_sure_reset"), verdana(24), {.anchor = anchors::LEFT});
    Sprite* diamond =
        addSprite(*content, "Res/res/resource_diamond.png", {.at = rightOf(*question, 8), .anchor = anchors::LEFT});
    const Label* amount = addLabelAfter(*diamond, format("%d", price), verdana(24));
    content->setContentSize({rightOf(*amount).x, 0});
    return content;
}

}  // namespace

MazeLayer* MazeLayer::create() {
    return make<MazeLayer>();
}

// setup comes before setupReset, which puts its button and caption on the panel made there.
bool MazeLayer::init() {
    maze_ = MazeScene::getInstance();
    info_ = maze_->getDic();
    setup();
    setupReset();
    setupButton();
    return true;
}

void MazeLayer::setup() {
    const Label* caption = addLabel(*this, tr("Maze_get_mysterious_gain"), text(24),
                                    {.at = onScreen(0.01, 0.985), .anchor = anchors::TOP_LEFT});
    addSprite(*this, "Res/maze/operation_title.png", {.at = Point(0, below(*caption).y), .anchor = anchors::TOP_LEFT});

    panel_ = addSprite(*this, "Res/maze/dungeon_info.png", {.at = screenCenter()});
    addLabel(*panel_, info_.getString("maze_name"), text(28), {.at = panel_->at(0.5, 0.94)});
    if (info_.getBool("maze_is_battle")) {
        addSprite(*panel_, "Res/maze/operation_cleared.png", {.at = panel_->at(0.86, 0.76)});
    }
    if (info_.getBool("maze_is_activity")) {
        Sprite* badge = addSprite(*panel_, "Res/maze/festival_icon.png", {.at = panel_->at(0.55, 0.82)});
        addLabelAfter(*badge, tr("Maze_open"), text(28));
    }
    addProgress();
    addGoods();
}

void MazeLayer::addProgress() {
    Label* floors = addLabel(*panel_, tr("Maze_progress"), text(24), {.at = panel_->at(0.665, 0.61)});
    Label* floor = addLabelAfter(*floors, format("%d", info_.getInt("maze_layer")), text(26), 10);
    addLabelAfter(*floor, format("/%dF", info_.getInt("maze_total")), text(24));

    // Starts at the left edge of the floor label and hangs below it by a multiple of that label's
    // height, so the two rows stay aligned in any language.
    Label* explored = addLabel(*panel_, tr("Maze_already_progress"), text(24),
                               {.at = leftOf(*floors) - floors->at(0, 1.5), .anchor = anchors::LEFT});
    // Cut down to a whole percent, but 0.59 is 59: as a binary fraction it lies just below.
    constexpr double ROUNDING_SLACK = 1e-6;
    // Clamped first, so the percentage stays between 0 and 100 whatever the reply holds.
    const double finish = std::clamp(info_.getDouble("maze_finish"), 0.0, 1.0);
    // 0.59 * 100 comes out just under 59 and the slack lifts it over, while 0.999 still shows as
    // 99.
    const int percent = static_cast<int>(finish * 100 + ROUNDING_SLACK);
    addLabelAfter(*explored, format("%d%s", percent, "%"), text(24), 10);
}

void MazeLayer::addGoods() {
    const Size area(0.485 * panel_->width(), 0.62 * panel_->height());
    // The grid serves to work out positions; the icons themselves become children of the panel. It
    // is positioned before the cells' centres are asked for.
    MyTileMap* grid = MyTileMap::creatWithTotalSize(area, {4, 2}, MAP_ROWS_FROM_TOP, false);
    grid->setPosition(panel_->at(0.322, 0.435));
    int cell = 0;
    for (const Dictionary& gain : info_.getRecords("maze_goods")) {
        // Cells count from 1, hence the increment before the test. Gains beyond the last cell are
        // not shown.
        if (!grid->isEffectiveTileNumber(++cell)) break;
        place(*panel_, CUTools::GetResIconForDic(gain), {.at = grid->getCentralPositionWithTileNumber(cell)});
    }
}

// A mode outside the three known ones leaves the button enabled and without a caption.
void MazeLayer::setupReset() {
    ControlButton* button =
        addImageButton(*panel_, "Res/maze/dungeon_reset_btn_type_a.png", {this, &MazeLayer::resetHandler},
                       MazeScene::CONTENT_PRIORITY, {.at = panel_->at(0.775, 0.15)});
    button->setBackground(ControlState::Highlighted, "Res/maze/dungeon_reset_btn_type_b.png");
    button->setBackground(ControlState::Disabled, "Res/maze/dungeon_reset_btn_type_b.png");

    const Placement caption{.at = panel_->at(0.777, 0.303)};
    switch (info_.getInt("maze_is_reset")) {
        case RESET_FREE:
            addLabel(*panel_,
                     format("%s%d%s", tr("Maze_free_reset_start"), info_.getInt("maze_free_battle"),
                            tr("Maze_free_reset_end")),
                     text(20), caption);
            break;
        case RESET_PAID:
            // The price stands to the right of the diamond, so this line starts further left than
            // the centred captions of the other modes.
            addLabelAfter(*addSprite(*panel_, "Res/res/resource_diamond.png", {.at = panel_->at(0.64, 0.303)}),
                          tr("Maze_diamod_reset", info_.getInt("maze_reset_diamond")), text(24));
            break;
        case RESET_USED_UP:
            addLabel(*panel_, tr("Maze_no_reset_times_charge"), text(20), caption);
            // With the button disabled, resetHandler cannot be reached by a tap in this mode. The
            // recharge popup opens along with the layer, without waiting for a tap.
            button->setEnabled(false);
            CUPopupLayer::createRecharge(makeLabel(tr("Maze_no_reset_times"), verdana(24)),
                                         {this, &MazeLayer::buyConfirm});
            break;
        default: break;
    }
}

// addCostCorner returns the label of the cost, which is filled in here. This is display alone:
// entering goes through openHandler, which does not compare the cost with the player's strength.
void MazeLayer::setupButton() {
    addCostCorner(*this, tr("Maze_cost"), 24, {this, &MazeLayer::openHandler}, "Res/btn/common_btn_icon_enter.png",
                  MazeScene::CONTENT_PRIORITY)
        ->setString(std::to_string(info_.getInt("maze_spend_strength")));
}

// ---- Handlers ----

void MazeLayer::openHandler() {
    maze_->enterMaze();
}

void MazeLayer::resetHandler() {
    // A free reset starts at once, without a question.
    if (info_.getInt("maze_is_reset") == RESET_FREE) return maze_->resetMaze();

    const int price = info_.getInt("maze_reset_diamond");
    // The balance is checked before the reset is offered: with a price of 50 and 30 diamonds the
    // player is asked about the store instead, and with exactly 50 the reset is offered.
    if (playerState().getDiamond() < price) {
        CUPopupLayer::create(tr("string_confirmBuy"), tr("Mall_buy_diamond_confirm_content"),
                             {this, &MazeLayer::buyConfirm});
        return;
    }
    Settings::setBool("m_is_pop_need_consume", true);
    SdkReport(SdkReport::MAZE_RESET).diamonds(GAIN_DIAMOND, price).send();
    CUPopupLayer::create(tr("Maze_reset"), playerState().getDiamond(), makeResetQuestion(price),
                         {this, &MazeLayer::confirm});
}

// Declining leaves the maze as it is. The diamonds are not subtracted here; the layer just asks
// the scene for the reset.
void MazeLayer::confirm(bool confirmed) {
    if (confirmed) maze_->resetMaze();
}

// Answers both popups that lead to the store: the one for used-up resets and the one for too few
// diamonds.
void MazeLayer::buyConfirm(bool confirmed) {
    if (confirmed) NetConnect::pushScene(TARGET_DIAMOND_STORE);
}

}  // namespace tarnox
