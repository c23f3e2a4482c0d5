#pragma once

#include "cards/CardFacts.h"
#include "cards/CardRow.h"
#include "cards/choice/CardScrollDelegate.h"
#include "engine/scene/Node.h"

namespace tarnox {

/// The carousel of the card choice: the card in focus stands large at the left, the following ones small beside it.
///
/// The layer itself moves. Only the cards in and just after the focus hold a picture; the others show a card's back.
class CardScrollLayer : public Node, public CardRow {
public:
    static CardScrollLayer* create(CardScreen selectType, WeakRef<CardScrollDelegate> delegate);
    bool init(CardScreen selectType, WeakRef<CardScrollDelegate> delegate);

    /// Makes a cell for each member of "card_list", then of "hidden_list". `reloadCards` lays them out.
    void initItems(const Dictionary& data);
    const Cells& getItems() const override { return items_; }
    /// Lays the row out, with the first card in focus.
    void reloadCards(Cells sorted) override;

    bool touchBegan(const Touch& touch) override;
    void touchMoved(const Touch& touch) override;
    void touchEnded(const Touch& touch) override;
    void touchCancelled(const Touch& touch) override;

private:
    enum class Motion { Resting, Touched, Dragged, Coasting, AutoScrolling };

    int cardCount() const { return static_cast<int>(items_.size()); }
    CardItem* focusCard() const;
    /// How far the row has moved, in cards.
    float progress() const;

    void layerMove(float x);
    void resetCardScale(float towardsNext);
    void resetCard();
    void cardZoom();
    void cardDetailIcon(CardItem& card);

    void stopMotion();
    void inertia();
    void autoScroll(int target);
    void autoScrollStep();

    CardScreen selectType_ = CardScreen::None;
    WeakRef<CardScrollDelegate> delegate_;
    Cells items_;
    Ref<SpriteBatch> slotBatch_;
    WeakRef<ControlButton> detailButton_;

    Size cardSize_;
    float pitch_ = 0;
    /// The right edge of the first card.
    float secondX_ = 0;
    /// Counted from 0.
    int currentIndex_ = 0;

    Motion motion_ = Motion::Resting;
    float startX_ = 0;
    float dragDelta_ = 0;
    float targetX_ = 0;
    bool atEdge_ = false;
};

}  // namespace tarnox
