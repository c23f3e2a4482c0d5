/*
 * Lays nine invisible buttons over a relic's picture and marks each piece as missing or owned.
 * Building the layer selects a piece, taps move that selection, and a tap on the selected piece
 * climbs the parents to the SnatchLayer and starts its search. Pieces are numbered from 1 in tags,
 * image names and the selection, while the arrays count from 0.
 */
#include "adventure/snatch/PiecesLayer.h"

#include <algorithm>

#include "adventure/snatch/SnatchLayer.h"
#include "widget/CUSpriteMask.h"
#include "widget/Kit.h"

namespace tarnox {
namespace {

// Both tables run row by row from the top left, three points to a row, as fractions of the layer's
// size.
constexpr std::array<Point, PiecesLayer::PIECES> TOUCH_POINTS{{{0.216, 0.81},
                                                               {0.5, 0.81},
                                                               {0.794, 0.822},
                                                               {0.19, 0.483},
                                                               {0.507, 0.473},
                                                               {0.826, 0.527},
                                                               {0.184, 0.168},
                                                               {0.5, 0.168},
                                                               {0.823, 0.202}}};
constexpr std::array<Point, PiecesLayer::PIECES> BADGE_POINTS{{{0.178, 0.70731},
                                                               {0.5, 0.70731},
                                                               {0.818, 0.70731},
                                                               {0.178, 0.37071},
                                                               {0.5, 0.37071},
                                                               {0.818, 0.37071},
                                                               {0.178, 0.05853},
                                                               {0.5, 0.05853},
                                                               {0.818, 0.05853}}};
// The selection frame lies over the veils, so a missing piece can be seen as selected, and the
// badges lie over the frame so that counts stay readable.
constexpr int ART_Z = 0;
constexpr int SPLITTER_Z = 1;
constexpr int VEIL_Z = 2;
constexpr int SELECTION_Z = 3;
constexpr int BADGE_Z = 4;
constexpr int BUTTON_Z = 5;

}  // namespace

PiecesLayer* PiecesLayer::create(std::string_view picture, const std::vector<int>& counts) {
    return make<PiecesLayer>(picture, counts);
}

bool PiecesLayer::init(std::string_view picture, const std::vector<int>& counts) {
    // The smaller of the two sizes bounds the copy: twelve counts fill nine places, and four leave
    // the last five at the 0 they were initialised with.
    std::copy_n(counts.begin(), std::min<std::size_t>(counts.size(), PIECES), counts_.begin());

    splitter_ = Sprite::create("Res/snatch/relic_tile_splitter.png");
    // The splitter gives the layer its size, which must be set before at() turns fractions into
    // points for the picture and the pieces.
    setContentSize(splitter_->getContentSize());
    ignoreAnchorPointForPosition(false);
    setAnchorPoint(anchors::CENTER);
    // Without a masked picture the pieces are still built and can be used.
    if (CUSpriteMask* art = CUSpriteMask::create(picture, "Res/snatch/snatch_mask.png")) {
        place(*this, art, {.at = at(0.734, 0.53), .z = ART_Z});
    }
    place(*this, splitter_, {.at = center(), .z = SPLITTER_Z});

    for (int piece = 1; piece <= PIECES; ++piece) addPiece(piece);
    auto* const missing = std::ranges::find_if(counts_, [](int count) { return count <= 0; });
    // The first missing piece is preselected. With counts 2, 1, 0 the search stops at offset 2,
    // which gives piece 3; when none is missing, piece 1 is taken.
    select(missing == counts_.end() ? 1 : static_cast<int>(missing - counts_.begin()) + 1);
    building_ = false;
    return true;
}

void PiecesLayer::addPiece(int piece) {
    const int index = piece - 1;
    const Point spot = at(TOUCH_POINTS[index].x, TOUCH_POINTS[index].y);
    ControlButton* button = makeImageButton(format("Res/snatch/relic_tile_toucharea_0%d.png", piece),
                                            {this, &PiecesLayer::onPieces}, TOUCH_PRIORITY);
    // The button is there only to catch touches; its tag tells onPieces() which piece was tapped.
    button->setOpacity(0);
    buttons_[index] = place(*this, button, {.at = spot, .z = BUTTON_Z, .tag = piece});

    // A missing piece gets a veil and no badge, so a count of 0 is never written.
    if (counts_[index] <= 0) {
        addSprite(*this, format("Res/snatch/relic_tile_masker_%d.png", piece), {.at = spot, .z = VEIL_Z});
        return;
    }
    Sprite* badge = addSprite(*this, "Res/snatch/relic_tile_quantity.png",
                              {.at = at(BADGE_POINTS[index].x, BADGE_POINTS[index].y), .z = BADGE_Z});
    addLabel(*badge, format("%d", counts_[index]), verdana(20, palette::LIGHT_BLUE), {.at = badge->center()});
}

void PiecesLayer::select(int piece) {
    if (selection_) selection_->removeFromParent();
    selected_ = piece;
    const Point spot = TOUCH_POINTS[piece - 1];
    selection_ = addSprite(*this, format("Res/snatch/relic_tile_selected_%d.png", piece),
                           {.at = at(spot.x, spot.y), .z = SELECTION_Z});
}

void PiecesLayer::setPiecesLayerTouchEnable(bool enabled) {
    for (Node* button : buttons_) button->setTouchEnabled(enabled);
}

void PiecesLayer::onPieces(Node* sender) {
    const int piece = sender->getTag();
    if (piece != selected_) return select(piece);
    if (building_) return;
    // The parent is not the detail itself, because SnatchLayer places this layer on its board
    // sprite; hence the climb.
    for (Node* node = getParent(); node; node = node->getParent()) {
        if (auto* detail = dynamic_cast<SnatchLayer*>(node)) return detail->snatchBtnAction();
    }
}

}  // namespace tarnox
