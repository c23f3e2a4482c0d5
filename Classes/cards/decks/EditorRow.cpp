/*
 * Keeps the cells of a row in items_, where a cell's index is its slot and slotCenter() of the
 * derived row gives its place. After a removal or a replacement, cellsChanged() lets the derived
 * row redraw itself. setUp() must run before the first appendCell(), as each new cell joins the
 * view and delegate stored there.
 */
#include "cards/decks/EditorRow.h"

#include <algorithm>

#include "engine/scene/Director.h"
#include "engine/ui/ScrollView.h"
#include "widget/Layout.h"

namespace tarnox {
namespace {

constexpr int CELL_Z = 2;

}  // namespace

void EditorRow::setUp(CardItem::Row kind, Size contentSize, WeakRef<CardItemDelegate> delegate) {
    kind_ = kind;
    delegate_ = std::move(delegate);
    setContentSize(contentSize);
    view_ = ScrollView::create({visibleSize().width, height()}, this, ScrollDirection::Horizontal);
}

CardItem* EditorRow::appendCell(const Dictionary& card) {
    CardItem* cell = CardItem::create(card.clone(), CardScreen::DeckEditor);
    cell->joinRow(kind_, view_, delegate_);
    // count() is still the index of the new cell here: with three cells in the row it goes to slot
    // 3. The cell must therefore be placed before it is stored.
    place(*this, cell, {.at = slotCenter(count()), .z = CELL_Z});
    items_.emplace_back(cell);
    return cell;
}

void EditorRow::placeCells() {
    for (int index = 0; index < count(); ++index) items_[index]->setPosition(slotCenter(index));
}

void EditorRow::removeCard(int id) {
    const auto found = std::ranges::find(items_, id, &CardItem::getCardId);
    if (found == items_.end()) return;
    (*found)->removeFromParent();
    items_.erase(found);
    // With 4, 7, 9 in the row and 7 removed, card 9 moves from slot 2 to slot 1.
    placeCells();
    cellsChanged();
}

void EditorRow::replaceCard(const Dictionary& card) {
    const auto found = std::ranges::find(items_, card.getInt("id"), &CardItem::getCardId);
    if (found == items_.end()) return;
    (*found)->setCard(card);
    cellsChanged();
}

std::vector<int> EditorRow::getCardIds() const {
    std::vector<int> ids;
    for (const auto& cell : items_) ids.push_back(cell->getCardId());
    return ids;
}

}  // namespace tarnox
