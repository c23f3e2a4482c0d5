#pragma once

#include <map>
#include <vector>

#include "engine/ui/ScrollView.h"
#include "engine/ui/TableViewCell.h"

namespace engine {

class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;

    virtual int numberOfCells(TableView* table) = 0;
    virtual Size cellSizeAtIndex(TableView* table, int index) = 0;

    /// Asked when the index scrolls into view. Fill a cell from `dequeueCell` or `emptyCell`; null shows nothing.
    virtual TableViewCell* cellAtIndex(TableView* table, int index) = 0;
};

class TableViewDelegate {
public:
    virtual ~TableViewDelegate() = default;

    virtual void tableCellTouched(TableView* table, TableViewCell* cell) = 0;
};

/// Where cell 0 lies.
enum class FillOrder { BottomUp, TopDown };

/// A vertical list that only holds the cells in and next to its window. It opens loaded, showing its top.
class TableView : public ScrollView {
public:
    static TableView* create(WeakRef<TableViewDataSource> source, Size viewSize, FillOrder order = FillOrder::BottomUp);

    /// The table is empty until `reloadData`.
    TableView(WeakRef<TableViewDataSource> source, Size viewSize, FillOrder order);

    /// Takes effect with the next `reloadData`.
    void setDataSource(WeakRef<TableViewDataSource> source) { source_ = std::move(source); }
    void setDelegate(WeakRef<TableViewDelegate> delegate) { tableDelegate_ = std::move(delegate); }

    /// Asks the source for everything again. The list stays as far from its top as it was, if it is still that long.
    void reloadData();

    /// A cell that has left the window, as it was; null when there is none.
    TableViewCell* dequeueCell();

    /// A used cell without its children, or a new one.
    TableViewCell* emptyCell();

    /// The cell's rectangle in the container.
    Rect cellRect(int index) const;

    /// The index under a screen point, or `TableViewCell::NO_INDEX`.
    int indexAt(Point world) const;

    bool touchBegan(const Touch& touch) override;
    void touchMoved(const Touch& touch) override;
    void touchEnded(const Touch& touch) override;

protected:
    void viewChanged() override;

    /// The index that a lifted finger would report.
    int touchedIndex() const { return touchedIndex_; }
    void forgetTouchedCell() { touchedIndex_ = TableViewCell::NO_INDEX; }

private:
    int count() const { return static_cast<int>(edges_.size()) - 1; }
    float distanceFromFirst(float y) const;
    int indexAtHeight(float y) const;
    void showCell(int index);
    void retireCellsOutside(int first, int last);

    WeakRef<TableViewDataSource> source_;
    WeakRef<TableViewDelegate> tableDelegate_;
    FillOrder order_;
    /// Cell i lies between edges i and i + 1, counted from the end where cell 0 is.
    std::vector<float> edges_{0};
    std::map<int, Ref<TableViewCell>> shown_;
    std::vector<Ref<TableViewCell>> spare_;
    int touchedIndex_ = TableViewCell::NO_INDEX;
};

}  // namespace engine
