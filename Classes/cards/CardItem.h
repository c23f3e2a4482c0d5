#pragma once

#include "cards/CardFacts.h"
#include "cards/CardItemDelegate.h"
#include "engine/scene/Node.h"

namespace tarnox {

/// One card in a row of the deck editor or in the carousel, placed by its centre. It keeps its record also while it has
/// no picture, and tells a drag from a scroll. It never swallows a touch.
class CardItem : public Node {
public:
    /// The "card_type" of a record.
    enum class SizeKind { None, Small, Middle, Big };
    /// Which row of the deck editor holds the cell.
    enum class Row { None, Deck, Spare };

    static CardItem* create(Dictionary card, CardScreen sceneType);
    bool init(Dictionary card, CardScreen sceneType);

    const Dictionary& getCard() const { return card_; }
    /// Takes another state of its card, and drops the picture.
    void setCard(Dictionary card);
    int getCardId() const { return cardId_; }

    // Each draws the picture unless there is one, and takes its size.
    void smlCardItem();
    void midCardItem();
    void bigCardItem();
    bool hasPicture() const;
    void dropPicture() { removeAllChildren(); }

    /// Flips the chosen mark, on the screens that sell or resolve.
    void setSelected();
    bool isSelected() const { return selected_; }

    /// Makes it a cell of the deck editor. The scroll view rests while the cell is dragged.
    void joinRow(Row row, ScrollView* scrollView, WeakRef<CardItemDelegate> delegate);
    Row getRow() const { return row_; }

    bool touchBegan(const Touch& touch) override;
    void touchMoved(const Touch& touch) override;
    void touchEnded(const Touch& touch) override;
    void touchCancelled(const Touch& touch) override;

private:
    enum class DragMode { Undecided, Drag, Scroll };

    void showPicture(Node* picture, float scale, SizeKind kind);
    void showChosenMark();
    void showIndeck();
    bool isPinnedByGuide() const;

    Dictionary card_;
    int cardId_ = 0;
    CardScreen sceneType_ = CardScreen::None;
    SizeKind sizeKind_ = SizeKind::None;
    Row row_ = Row::None;
    WeakRef<CardItemDelegate> delegate_;
    WeakRef<ScrollView> scrollView_;
    DragMode dragMode_ = DragMode::Undecided;
    bool selected_ = false;
    bool moved_ = false;
};

}  // namespace tarnox
