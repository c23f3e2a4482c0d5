/*
 * Gives pictures to a window of cells starting at firstDrawn_ and drops those of the others, so a
 * long row does not hold them all. Scrolling moves the window; a sort, a removal or a replacement
 * draws it again in place. The card backs lie in a batch of their own, one per slot.
 */
#include "cards/decks/NoGroupCardsLayer.h"

#include <algorithm>

#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatch.h"

namespace tarnox {
namespace {

constexpr int DRAWN_CELLS = 9;

}  // namespace

NoGroupCardsLayer* NoGroupCardsLayer::create(const std::vector<Dictionary>& cards, int room,
                                             WeakRef<CardItemDelegate> delegate) {
    return make<NoGroupCardsLayer>(cards, room, std::move(delegate));
}

bool NoGroupCardsLayer::init(const std::vector<Dictionary>& cards, int room, WeakRef<CardItemDelegate> delegate) {
    backs_ = addChild(SpriteBatch::create("Res/group/group_card_default-1.png"));
    spareTile_ = Sprite::create(backs_->getTexture())->getContentSize();
    // The width is fixed here for `room` cards and does not grow later. spareTile_ must be set by
    // now, because pitch() uses it.
    setUp(CardItem::Row::Spare, {room * pitch(), spareTile_.height}, std::move(delegate));
    // The first sort draws the window.
    for (const Dictionary& card : cards) appendWithBack(card);
    return true;
}

float NoGroupCardsLayer::pitch() const {
    return 1.1f * spareTile_.width;
}

Point NoGroupCardsLayer::slotCenter(int index) const {
    return spareTile_.center() + Point(index * pitch(), 0);
}

CardItem* NoGroupCardsLayer::appendWithBack(const Dictionary& card) {
    CardItem* cell = appendCell(card);
    cell->setContentSize(spareTile_);
    backs_->addSprite()->setPosition(cell->getPosition());
    return cell;
}

bool NoGroupCardsLayer::addCard(const Dictionary& card) {
    // The new cell is drawn at once, even outside the window; the next redraw drops its picture if
    // it lies there.
    appendWithBack(card)->smlCardItem();
    return true;
}

void NoGroupCardsLayer::cellsChanged() {
    // All backs look alike and the cells have closed up, so the last back goes, whichever card was
    // removed. After a replacement the numbers are equal and none goes.
    if (std::ssize(backs_->getChildren()) > count()) backs_->removeChild(backs_->getChildren().back());
    reloadCards(firstDrawn_);
}

void NoGroupCardsLayer::reloadCards(Cells sorted) {
    items_ = std::move(sorted);
    placeCells();
    reloadCards(firstDrawn_);
}

void NoGroupCardsLayer::drawCardsInSight() {
    // At x = -450 with a pitch of 110 the result is 4, so cells 4 to 12 are drawn. A row pulled to
    // the right of its start gives 0.
    reloadCards(static_cast<int>(std::clamp<float>(-getPositionX() / pitch(), 0, count())));
}

void NoGroupCardsLayer::reloadCards(int first) {
    firstDrawn_ = first;
    for (int index = 0; index < count(); ++index) {
        if (index >= first && index < first + DRAWN_CELLS) {
            items_[index]->smlCardItem();
        } else {
            items_[index]->dropPicture();
        }
    }
}

}  // namespace tarnox
