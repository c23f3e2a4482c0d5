#pragma once

#include "cards/decks/EditorRow.h"

namespace tarnox {

/// The spare row of the editor. Only a window of nine cells carries pictures; the others show a card's back.
class NoGroupCardsLayer : public EditorRow, public CardRow {
public:
    /// The row is long enough for `room` cards.
    static NoGroupCardsLayer* create(const std::vector<Dictionary>& cards, int room,
                                     WeakRef<CardItemDelegate> delegate);
    bool init(const std::vector<Dictionary>& cards, int room, WeakRef<CardItemDelegate> delegate);

    bool addCard(const Dictionary& card) override;

    const Cells& getItems() const override { return items_; }
    void reloadCards(Cells sorted) override;
    /// Moves the drawn window to the first cell in sight.
    void drawCardsInSight();

private:
    CardItem* appendWithBack(const Dictionary& card);
    void reloadCards(int first);
    float pitch() const;
    Point slotCenter(int index) const override;
    void cellsChanged() override;

    SpriteBatch* backs_ = nullptr;
    Size spareTile_;
    int firstDrawn_ = 0;
};

}  // namespace tarnox
