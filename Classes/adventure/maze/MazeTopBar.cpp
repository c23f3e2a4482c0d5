/*
 * Shows a maze's floor, treasure and exploration counts in two panels at the top corners of the
 * screen. Each counter is a pair of labels, a fixed total and a number that can change. The
 * setters keep the number and its label in step, so the getters return what is displayed.
 */
#include "adventure/maze/MazeTopBar.h"

#include "widget/Kit.h"

namespace tarnox {
namespace {

constexpr double LINE = 0.55;

/// "3/12", with the stroke at this fraction of the panel's width. Returns the label of the first number.
Label* addCounter(Node& panel, double stroke, std::string_view total) {
    // Both labels meet at the stroke: the total grows to the right and the number to the left, so
    // going from 9 to 10 moves neither the slash nor the total.
    addLabel(panel, total, verdana(20, palette::LIGHT_BLUE), {.at = panel.at(stroke, LINE), .anchor = anchors::LEFT});
    return addLabel(panel, "", verdana(26, palette::LIGHT_BLUE),
                    {.at = panel.at(stroke, LINE), .anchor = anchors::RIGHT});
}

}  // namespace

MazeTopBar* MazeTopBar::create(const Dictionary& info) {
    return make<MazeTopBar>(info);
}

bool MazeTopBar::init(const Dictionary& info) {
    Sprite* left =
        addSprite(*this, "Res/maze/dungeon_progress_message.png", {.at = onScreen(0, 1), .anchor = anchors::TOP_LEFT});
    Sprite* tower = addSprite(*left, "Res/maze/tower_icon.png", {.at = left->at(0.09, LINE)});
    addLabelAfter(*tower, info.getString("maze_name"), verdana(24, palette::LIGHT_BLUE), 8);
    addCounter(*left, 0.82, format("/%dF", info.getInt("maze_total")))
        ->setString(format("%d", info.getInt("maze_layer")));

    Sprite* right =
        addSprite(*this, "Res/maze/dungeon_get_message.png", {.at = onScreen(1, 1), .anchor = anchors::TOP_RIGHT});
    addSprite(*right, "Res/maze/treasure_icon.png", {.at = right->at(0.13, LINE)});
    treasureLabel_ = addCounter(*right, 0.3, format("/%d", info.getInt("maze_obtained_count")));
    addSprite(*right, "Res/maze/grid_icon.png", {.at = right->at(0.58, LINE)});
    exploredLabel_ = addCounter(*right, 0.8, format("/%d", info.getInt("maze_through_count")));

    // The setters write into the labels, so they can run only after both counters have been built.
    setTreasure(info.getInt("maze_obtained_num"));
    setThrough(info.getInt("maze_through_num"));
    return true;
}

void MazeTopBar::setTreasure(int count) {
    treasures_ = count;
    treasureLabel_->setString(format("%d", count));
}

void MazeTopBar::setThrough(int count) {
    explored_ = count;
    exploredLabel_->setString(format("%d", count));
}

}  // namespace tarnox
