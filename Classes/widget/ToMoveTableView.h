#pragma once

#include "Helper/Prelude.h"
#include "engine/ui/TableView.h"

namespace tarnox {

/// A table view that stands still while the tutorial runs, so that the tap it asks for cannot turn into a scroll.
class ToMoveTableView : public TableView {
public:
    static ToMoveTableView* create(WeakRef<TableViewDataSource> source, Size viewSize);
    using TableView::TableView;

    void touchMoved(const Touch& touch) override;
    void touchEnded(const Touch& touch) override;
};

}  // namespace tarnox
