#pragma once

#include "cards/decks/EditorRow.h"

namespace tarnox {

/// The deck row of the editor: the open slots with the deck's cards, then the locked ones.
class GroupCardsLayer : public EditorRow {
public:
    /// `deckData` tells how many slots are open and locked.
    static GroupCardsLayer* create(const std::vector<Dictionary>& cards, const Dictionary& deckData,
                                   WeakRef<CardItemDelegate> delegate);
    bool init(const std::vector<Dictionary>& cards, const Dictionary& deckData, WeakRef<CardItemDelegate> delegate);

    bool addCard(const Dictionary& card) override;
    int getCapacity() const { return static_cast<int>(blinks_.size()); }

    /// Lights the free slots and brings the first of them into sight, or puts their lights out.
    void highlight(bool on);

private:
    void addLockedSlots(int open, int locked, const std::vector<Dictionary>& openings);
    Point slotCenter(int index) const override;
    void cellsChanged() override;

    Size tile_;
    /// One for each open slot.
    std::vector<Sprite*> blinks_;
};

}  // namespace tarnox
