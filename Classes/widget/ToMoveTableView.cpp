/*
 * Withholds finger moves from the base table during the tutorial and checks on release what those
 * moves would have shown.
 */
#include "widget/ToMoveTableView.h"

#include "Helper/Seams.h"
#include "engine/input/Touch.h"

namespace tarnox {

ToMoveTableView* ToMoveTableView::create(WeakRef<TableViewDataSource> source, Size viewSize) {
    auto* table = make<ToMoveTableView>(std::move(source), viewSize, FillOrder::BottomUp);
    table->reloadData();
    return table;
}

void ToMoveTableView::touchMoved(const Touch& touch) {
    if (!Seams::isGuide()) TableView::touchMoved(touch);
}

void ToMoveTableView::touchEnded(const Touch& touch) {
    // Must precede the base call: a finger that slid to another cell would otherwise still tap the
    // first.
    if (Seams::isGuide() && indexAt(touch.getLocation()) != touchedIndex()) forgetTouchedCell();
    TableView::touchEnded(touch);
}

}  // namespace tarnox
