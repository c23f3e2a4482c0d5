/*
 * Keeps ready-made nodes in a vector and serves them to the table as its own data source and
 * delegate. Every change of rows or of the covered strip ends in `replaceRows`, which reloads the
 * table. Table indices run from the top and row indices in the caller's order, so `flipIfBottomUp`
 * translates wherever the two meet.
 */
#include "widget/RowList.h"

#include <algorithm>

namespace tarnox {

// The table is filled from the top, with one cell for each row and a last, empty one for the bottom margin.

RowList* RowList::create(Size viewSize, RowStacking stacking) {
    return make<RowList>(viewSize, stacking);
}

RowList::RowList(Size viewSize, RowStacking stacking)
    : ToMoveTableView(nullptr, viewSize, FillOrder::TopDown),
      stacking_(stacking),
      fitsWidthToRows_(viewSize.width == 0) {
    setDataSource(this);
    setDelegate(this);
}

void RowList::replaceRows(std::vector<Ref<Node>> rows, Scroll scroll) {
    rows_ = std::move(rows);
    reloadData();
    if (fitsWidthToRows_ && !rows_.empty()) setViewSize({rows_.front()->boundingBox().size.width, height()});
    if (scroll == Scroll::ToTop) scrollToTop();
    updateStillness();
}

void RowList::setCoveredBelow(float height) {
    coveredBelow_ = std::max(height, 0.0f);
    viewChanged();
    // The rows stay the same, but the margin cell's height depends on the strip, so the table must
    // reload.
    replaceRows(rows_, Scroll::Keep);
}

void RowList::viewChanged() {
    ToMoveTableView::viewChanged();
    const Size view = getViewSize();
    const float covered = std::min(coveredBelow_, view.height);
    setClipRect(Rect(0, covered, view.width, view.height - covered));
}

void RowList::updateStillness() {
    if (!stacking_.stillWhenAllFit) return;
    // Rows totalling 300 in a view of 400 with 150 covered exceed the 250 in sight, so touches
    // stay on.
    setTouchEnabled(getContainer()->height() - marginHeight() > height() - coveredBelow_);
}

void RowList::removeRow(const Node* row) {
    std::vector<Ref<Node>> rows = rows_;
    std::erase(rows, row);
    replaceRows(std::move(rows), Scroll::Keep);
}

void RowList::scrollToRow(int index) {
    const Node* row = findRow(index);
    if (!row) return;
    // The row's full height counts, not its cell's: at pitch 0.8 a row of 100 rises 20 above its
    // cell of 80.
    const float rowTop = cellRect(flipIfBottomUp(index)).minY() + row->boundingBox().size.height;
    setContentOffset(clampOffset({0, height() - rowTop}));
}

Node* RowList::findRow(int index) const {
    return index >= 0 && index < getRowCount() ? rows_[static_cast<std::size_t>(index)].get() : nullptr;
}

int RowList::flipIfBottomUp(int index) const {
    // Its own inverse: of 5 rows, 0 and 4 swap. The margin cell's index 5 becomes -1, which
    // `findRow` turns into null.
    return stacking_.order == FillOrder::BottomUp ? getRowCount() - 1 - index : index;
}

float RowList::marginHeight() const {
    if (rows_.empty()) return 0;
    return std::max(rows_.back()->boundingBox().size.height * stacking_.bottomMargin, coveredBelow_);
}

int RowList::numberOfCells(TableView*) {
    return getRowCount() + 1;
}

Size RowList::cellSizeAtIndex(TableView*, int index) {
    const Node* row = findRow(flipIfBottomUp(index));
    if (!row) return {width(), marginHeight()};
    // A row overlaps the one above it; the top row has none, and would be cut off by the edge of the list.
    const float pitch = index == 0 ? std::max(stacking_.pitch, 1.0f) : stacking_.pitch;
    return {width(), row->boundingBox().size.height * pitch};
}

TableViewCell* RowList::cellAtIndex(TableView*, int index) {
    TableViewCell* cell = emptyCell();
    if (Node* row = findRow(flipIfBottomUp(index))) {
        // Puts the lower-left corner of the row's box on the cell's origin, whatever its anchor. A
        // row already there moves by zero, so repeating this is harmless.
        row->setPosition(row->getPosition() - row->boundingBox().origin);
        cell->addChild(row);
    }
    return cell;
}

void RowList::tableCellTouched(TableView*, TableViewCell* cell) {
    if (const int index = flipIfBottomUp(cell->getIndex()); findRow(index)) tapped_(index);
}

}  // namespace tarnox
