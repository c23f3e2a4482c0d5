#pragma once

#include "cards/CardItem.h"
#include "cards/CardRow.h"

namespace tarnox {

/// What the two rows of the deck editor share: cells in slot order, without gaps, in a horizontal scroll view.
class EditorRow : public Node {
public:
    /// Puts a copy of the card into the first free slot. False when there is none.
    virtual bool addCard(const Dictionary& card) = 0;
    /// The cards behind it close up. An id that is not in the row changes nothing.
    void removeCard(int id);
    /// Shows another state of a card, if the row holds it.
    void replaceCard(const Dictionary& card);

    /// In slot order.
    std::vector<int> getCardIds() const;
    ScrollView* getView() const { return view_; }

protected:
    /// Makes the scroll view, which the editor must add to itself at once.
    void setUp(CardItem::Row kind, Size contentSize, WeakRef<CardItemDelegate> delegate);
    CardItem* appendCell(const Dictionary& card);
    void placeCells();
    int count() const { return static_cast<int>(items_.size()); }

    virtual Point slotCenter(int index) const = 0;
    /// A cell has been taken out, or has lost its picture.
    virtual void cellsChanged() = 0;

    CardRow::Cells items_;

private:
    CardItem::Row kind_ = CardItem::Row::None;
    WeakRef<CardItemDelegate> delegate_;
    WeakRef<ScrollView> view_;
};

}  // namespace tarnox
