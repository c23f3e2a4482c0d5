/*
 * Carries a card between the deck row and the spare row under the player's finger. startDrag hides
 * the source and shows a copy, touchMoved lets the copy follow, and touchEnded moves the card if
 * the copy lies over the other row. Every way out goes through endDrag, and a set dragCopy_ is the
 * sign that a drag is under way.
 */
#include "cards/decks/CardMoveLayer.h"

#include "cards/decks/GroupCardsLayer.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "widget/Layout.h"

namespace tarnox {
namespace {

constexpr int PRIORITY = -10;
constexpr int COPY_TAG = 100;

}  // namespace

CardMoveLayer* CardMoveLayer::create(GroupCardsLayer* deckRow, EditorRow* spareRow) {
    return make<CardMoveLayer>(deckRow, spareRow);
}

CardMoveLayer::CardMoveLayer(GroupCardsLayer* deckRow, EditorRow* spareRow) : deckRow_(deckRow), spareRow_(spareRow) {
    listenForTouches(PRIORITY, false);
}

void CardMoveLayer::startDrag(CardItem* source, const Touch& touch) {
    // A second finger cannot start another drag while one is going on.
    if (dragCopy_ || !source->isRunning()) return;
    touchId_ = touch.getId();
    dragSource_ = source;
    // Hidden and not removed, so that an abandoned drag only has to show it again.
    source->setVisible(false);

    dragCopy_ = CardItem::create(source->getCard(), CardScreen::DeckEditor);
    if (source->getRow() == CardItem::Row::Deck) {
        direction_ = CardDragDirection::ToSpareRow;
        dragCopy_->midCardItem();
    } else {
        direction_ = CardDragDirection::ToDeck;
        dragCopy_->smlCardItem();
    }
    place(*this, dragCopy_.get(), {.at = touch.getLocation(), .tag = COPY_TAG});
}

bool CardMoveLayer::follows(const Touch& touch) const {
    return dragCopy_ && touch.getId() == touchId_;
}

bool CardMoveLayer::checkDragRrea() const {
    const Size screen = visibleSize();
    const Rect deckArea(0, 260, screen.width, 0.4 * screen.height);
    const Rect spareArea(0, 10, screen.width, 0.25 * screen.height);
    // The copy's whole box counts, not the finger: touching the area with an edge is enough.
    return dragCopy_->boundingBox().intersects(direction_ == CardDragDirection::ToDeck ? deckArea : spareArea);
}

void CardMoveLayer::touchMoved(const Touch& touch) {
    if (!follows(touch)) return;
    dragCopy_->setPosition(touch.getLocation());
    if (direction_ == CardDragDirection::ToDeck) deckRow_->highlight(checkDragRrea());
}

void CardMoveLayer::touchEnded(const Touch& touch) {
    if (!follows(touch)) return;
    EditorRow* from = deckRow_;
    EditorRow* to = spareRow_;
    if (direction_ == CardDragDirection::ToDeck) std::swap(from, to);
    // Adding comes first, so a card that the other row refuses stays where it was.
    if (checkDragRrea() && to->addCard(dragCopy_->getCard())) from->removeCard(dragSource_->getCardId());
    endDrag();
}

void CardMoveLayer::touchCancelled(const Touch& touch) {
    if (follows(touch)) endDrag();
}

void CardMoveLayer::onExit() {
    endDrag();
}

void CardMoveLayer::endDrag() {
    // Makes a repeated call harmless, such as onExit after a finished drag.
    if (!dragCopy_) return;
    if (direction_ == CardDragDirection::ToDeck) deckRow_->highlight(false);
    std::exchange(dragSource_, nullptr)->setVisible(true);
    std::exchange(dragCopy_, nullptr)->removeFromParent();
}

}  // namespace tarnox
