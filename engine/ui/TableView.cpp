/*
 * Shows a scrolling column while keeping only the cells near the window in the container.
 * reloadData turns the source's cell heights into running totals in edges_, and viewChanged
 * searches these for the range of indexes to show. Cells outside the range move to spare_, from
 * where a source can take them again with dequeueCell, and missing ones are asked of the source.
 */
#include "engine/ui/TableView.h"

#include <algorithm>

#include "engine/input/Touch.h"

namespace engine {
namespace {

/// A finger that strays further than this, in points, taps no cell.
constexpr float TAP_DISTANCE = 15;

/// Cells kept on each side of the window, since what a cell shows may reach over its neighbour.
constexpr int EXTRA_CELLS = 1;

}  // namespace

TableView* TableView::create(WeakRef<TableViewDataSource> source, Size viewSize, FillOrder order) {
    auto* table = make<TableView>(std::move(source), viewSize, order);
    table->reloadData();
    return table;
}

TableView::TableView(WeakRef<TableViewDataSource> source, Size viewSize, FillOrder order)
    : ScrollView(viewSize, nullptr, ScrollDirection::Vertical), source_(std::move(source)), order_(order) {
    // Makes the distance from the top 0, which the first reloadData preserves, so the table opens
    // at its top.
    scrollToTop();
}

void TableView::reloadData() {
    // The place is kept as a distance from the top. With a view 400 high and content of 1000, the
    // top offset is -600 and an offset of -500 gives 100; if the content grows to 1200, the offset
    // becomes -800 + 100 = -700.
    const float fromTop = getContentOffset().y - topOffset();
    forgetTouchedCell();
    // The range 0 to -1 is empty, so every shown cell is retired before the heights change.
    retireCellsOutside(0, -1);

    // There is one edge more than there are cells: heights 50, 30 and 20 give 0, 50, 80 and 100.
    edges_.assign(1, 0);
    if (const auto source = source_.lock()) {
        const int cells = source->numberOfCells(this);
        for (int i = 0; i < cells; ++i) edges_.push_back(edges_.back() + source->cellSizeAtIndex(this, i).height);
    }
    setContentSize({width(), edges_.back()});

    const Point offset{0, topOffset() + fromTop};
    // Content in motion may lie beyond an end and is left there so the movement is not cut short;
    // only resting content is clamped.
    shiftTo(isMoving() ? offset : clampOffset(offset));
}

TableViewCell* TableView::dequeueCell() {
    if (spare_.empty()) return nullptr;
    TableViewCell* cell = spare_.back();
    // Held before it leaves spare_, so that the cell stays alive for the caller.
    ReleasePool::hold(cell);
    spare_.pop_back();
    return cell;
}

TableViewCell* TableView::emptyCell() {
    TableViewCell* cell = dequeueCell();
    if (!cell) return TableViewCell::create();
    // What the cell showed may be shown again, so its actions only pause.
    cell->removeAllChildren(false);
    return cell;
}

Rect TableView::cellRect(int index) const {
    if (index < 0 || index >= count()) return {};
    const float near = edges_[static_cast<std::size_t>(index)];
    const float far = edges_[static_cast<std::size_t>(index) + 1];
    // Edges count from the first cell, so when that is on top they are turned over: with edges 0,
    // 50, 80 and 100, cell 0 starts at y 50 and cell 2 at y 0.
    return {0, order_ == FillOrder::BottomUp ? near : edges_.back() - far, width(), far - near};
}

float TableView::distanceFromFirst(float y) const {
    return order_ == FillOrder::BottomUp ? y : edges_.back() - y;
}

/// Gives -1 before the first cell, and the count after the last.
int TableView::indexAtHeight(float y) const {
    // The search finds the first edge beyond the distance. With edges 0, 50, 80 and 100, a
    // distance of 50 finds 80 at position 2 and gives 1, so a shared edge belongs to the later
    // cell.
    return static_cast<int>(std::ranges::upper_bound(edges_, distanceFromFirst(y)) - edges_.begin()) - 1;
}

int TableView::indexAt(Point world) const {
    const int index = indexAtHeight(getContainer()->convertToNodeSpace(world).y);
    return index < count() && !isClippedAt(world) ? index : TableViewCell::NO_INDEX;
}

void TableView::viewChanged() {
    // The offset is the container's position, so the window's lower edge lies at -offset.y inside
    // the container. Which edge has the smaller index depends on the fill order, hence the min and
    // max below.
    const int atBottom = indexAtHeight(-getContentOffset().y);
    const int atTop = indexAtHeight(height() - getContentOffset().y);
    const int first = std::max(std::min(atBottom, atTop) - EXTRA_CELLS, 0);
    const int last = std::min(std::max(atBottom, atTop) + EXTRA_CELLS, count() - 1);
    retireCellsOutside(first, last);
    for (int index = first; index <= last; ++index) {
        if (!shown_.contains(index)) showCell(index);
    }
}

void TableView::showCell(int index) {
    const auto source = source_.lock();
    TableViewCell* cell = source ? source->cellAtIndex(this, index) : nullptr;
    // Nothing is recorded for a missing cell, so the source is asked again at the next change of
    // view.
    if (!cell) return;
    shown_[index] = cell;
    // A source that keeps its own cells hands them in without dequeuing them.
    std::erase(spare_, cell);
    cell->index_ = index;
    cell->setAnchorPoint(anchors::BOTTOM_LEFT);
    cell->setPosition(cellRect(index).origin);
    getContainer()->addChild(cell, index);
}

void TableView::retireCellsOutside(int first, int last) {
    std::erase_if(shown_, [&](const auto& entry) {
        const auto& [index, cell] = entry;
        if (index >= first && index <= last) return false;
        cell->index_ = TableViewCell::NO_INDEX;
        cell->removeFromParent(false);
        spare_.push_back(cell);
        return true;
    });
}

bool TableView::touchBegan(const Touch& touch) {
    if (!ScrollView::touchBegan(touch)) return false;
    touchedIndex_ = indexAt(touch.getLocation());
    return true;
}

void TableView::touchMoved(const Touch& touch) {
    // Coming back within the distance does not restore the tap, since the index is gone.
    if (touch.getDistance() > TAP_DISTANCE) forgetTouchedCell();
    ScrollView::touchMoved(touch);
}

void TableView::touchEnded(const Touch& touch) {
    ScrollView::touchEnded(touch);
    // The index is cleared as it is read, and a cell that is no longer shown is not reported.
    const auto touched = shown_.find(std::exchange(touchedIndex_, TableViewCell::NO_INDEX));
    const auto delegate = tableDelegate_.lock();
    if (delegate && touched != shown_.end()) delegate->tableCellTouched(this, touched->second);
}

}  // namespace engine
