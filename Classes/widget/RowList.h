#pragma once

#include "widget/ToMoveTableView.h"

namespace tarnox {

/// How a `RowList` stacks its rows.
struct RowStacking {
    /// The step from row to row, in row heights. Below 1 the clear margins of the rows overlap.
    float pitch = 1;

    /// Free room under the lowest row, in row heights, so that it can be scrolled clear of the bottom bar.
    float bottomMargin = 0;

    /// With `BottomUp` the first row is the lowest. The list opens at its top either way.
    FillOrder order = FillOrder::TopDown;

    /// Switches the list's own touches off while all rows fit into it. The rows still take theirs.
    bool stillWhenAllFit = false;
};

/// A scrolling list of ready-made rows, placed by its lower-left corner. Only the rows in sight are on the stage, and
/// it stands still during the tutorial.
///
///     list_ = addChild(RowList::create({0, 500}, {.pitch = 0.8f}));
///     list_->setRows(rows);
class RowList : public ToMoveTableView, public TableViewDataSource, public TableViewDelegate {
public:
    enum class Scroll { ToTop, Keep };

    /// With a width of 0 the list is as wide as its first row.
    static RowList* create(Size viewSize, RowStacking stacking = {});
    RowList(Size viewSize, RowStacking stacking);

    /// Replaces the rows by those of any container of node pointers or `Ref`s. Their anchors do not matter.
    template <class Rows>
    void setRows(const Rows& rows, Scroll scroll = Scroll::ToTop) {
        replaceRows({rows.begin(), rows.end()}, scroll);
    }
    void clear() { replaceRows({}, Scroll::ToTop); }

    /// For a list that shows rows of several kinds in turn; it applies from the next `setRows`.
    void setStacking(RowStacking stacking) { stacking_ = stacking; }

    /// Takes a row out and closes the gap; the list stays where it is.
    void removeRow(const Node* row);

    int getRowCount() const { return static_cast<int>(rows_.size()); }

    /// Null when there is no such row or it is no `T`.
    template <class T = Node>
    T* getRow(int index) const {
        return dynamic_cast<T*>(findRow(index));
    }

    /// The strip at the bottom of the window that a bar lies over. No row shows through it, not even where the bar
    /// leaves a gap, and the last row can be scrolled up clear of it.
    void setCoveredBelow(float height);
    float getCoveredBelow() const { return coveredBelow_; }

    /// Brings a row to the top of the list, or as near to it as the list scrolls.
    void scrollToRow(int index);

    /// Reports the index of a tapped row, for rows that have no delegate of their own.
    void onRowTapped(Callback<int> action) { tapped_ = std::move(action); }

    int numberOfCells(TableView* table) override;
    Size cellSizeAtIndex(TableView* table, int index) override;
    TableViewCell* cellAtIndex(TableView* table, int index) override;
    void tableCellTouched(TableView* table, TableViewCell* cell) override;

protected:
    void viewChanged() override;

private:
    void replaceRows(std::vector<Ref<Node>> rows, Scroll scroll);
    Node* findRow(int index) const;
    int flipIfBottomUp(int index) const;
    float marginHeight() const;
    void updateStillness();

    std::vector<Ref<Node>> rows_;
    RowStacking stacking_;
    Callback<int> tapped_;
    bool fitsWidthToRows_;
    float coveredBelow_ = 0;
};

}  // namespace tarnox
