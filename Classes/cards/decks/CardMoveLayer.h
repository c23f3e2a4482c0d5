#pragma once

#include "Helper/Prelude.h"
#include "engine/scene/Layer.h"

namespace tarnox {

class CardItem;
class EditorRow;
class GroupCardsLayer;

/// Runs the drag that takes a card from one row of the deck editor to the other: the cell hides, and a copy of it
/// follows the finger. It sees every touch before the cells do, and swallows none.
class CardMoveLayer : public Layer {
public:
    static CardMoveLayer* create(GroupCardsLayer* deckRow, EditorRow* spareRow);
    CardMoveLayer(GroupCardsLayer* deckRow, EditorRow* spareRow);

    /// Does nothing while another drag runs.
    void startDrag(CardItem* source, const Touch& touch);

    bool touchBegan(const Touch&) override { return true; }
    void touchMoved(const Touch& touch) override;
    void touchEnded(const Touch& touch) override;
    void touchCancelled(const Touch& touch) override;

protected:
    void onExit() override;

private:
    enum class CardDragDirection { ToSpareRow = 1, ToDeck };

    bool follows(const Touch& touch) const;
    /// Whether the copy meets the area in which it can be dropped.
    bool checkDragRrea() const;
    void endDrag();

    Ref<GroupCardsLayer> deckRow_;
    Ref<EditorRow> spareRow_;
    Ref<CardItem> dragSource_;
    Ref<CardItem> dragCopy_;
    CardDragDirection direction_ = CardDragDirection::ToDeck;
    int touchId_ = 0;
};

}  // namespace tarnox
