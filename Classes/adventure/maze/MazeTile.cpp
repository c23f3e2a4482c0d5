/*
 * Draws one cell of the board from its record and keeps the cell's state. The ground is a child of
 * the tile, but the overlay and the icon are added to the board, so their depth is set against the
 * player's marker and not within the tile.
 */
#include "adventure/maze/MazeTile.h"

#include <cstdlib>

#include "widget/Kit.h"

namespace tarnox {
namespace {

constexpr int EXPLORED_GROUNDS = 5;

}  // namespace

MazeTile* MazeTile::create(Node& board, Point center, const Dictionary& record) {
    return place(board, make<MazeTile>(board, center, record), {.at = center, .anchor = anchors::CENTER});
}

MazeTile::MazeTile(Node& board, Point center, const Dictionary& record) : record_(record) {
    const int status = record.getInt("is_open");
    // Only the closed and open values are cast; any other number, such as 7, becomes TILE_EMPTY.
    status_ = status == TILE_CLOSED || status == TILE_OPEN ? static_cast<TILESTATUS>(status) : TILE_EMPTY;
    ground_ = addSprite(*this, "Res/maze/ground_0.png", {.anchor = anchors::BOTTOM_LEFT});
    setContentSize(ground_->getContentSize());
    drawGround();

    const Point face = center + at(0, 0.25);
    overlay_ = addSprite(board, "Res/maze/ground_selectable.png", {.at = face, .z = BEHIND_MARKER, .visible = false});
    if (const std::string icon = record.getString("icon"); !icon.empty()) {
        icon_ = addSprite(board, format("Res/maze/%s.png", icon),
                          {.at = face, .anchor = Point(0.5, 0.55), .z = MARKER, .visible = isLandmark()});
    }
}

bool MazeTile::isLandmark() const {
    return getType() == STAIRS || getType() == BOSS || getType() == TREASURE;
}

void MazeTile::drawGround() {
    if (status_ == TILE_OPEN) {
        // The remainder is 0 to 4, so adding 1 picks ground_1 to ground_5 and leaves ground_0 to
        // closed tiles.
        ground_->setImage(format("Res/maze/ground_%d.png", 1 + static_cast<int>(lrand48() % EXPLORED_GROUNDS)));
    } else if (status_ == TILE_EMPTY) {
        ground_->setImage("Res/maze/empty_ground.png");
    }
}

void MazeTile::setStatus(TILESTATUS status) {
    // Leaving early keeps an open tile from drawing a new random ground.
    if (status_ != TILE_CLOSED) return;
    status_ = status;
    if (icon_) icon_->setVisible(false);
    drawGround();
}

bool MazeTile::getHighlighted() const {
    return overlay_->isVisible();
}

void MazeTile::setHighlighted(bool highlighted) {
    overlay_->setVisible(highlighted);
    // Landmarks are skipped because their icons show from the start, and clearing the highlight
    // would hide them.
    if (icon_ && status_ == TILE_CLOSED && !isLandmark()) icon_->setVisible(highlighted);
}

void MazeTile::setTreasureZorder(Depth depth) {
    if (icon_) icon_->setZOrder(depth);
}

}  // namespace tarnox
