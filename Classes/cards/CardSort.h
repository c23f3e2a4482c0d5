#pragma once

#include "Helper/Prelude.h"

namespace tarnox {

class CardItem;
class CardSort;

/// In the order of the sort picker's rows.
enum CardSortType : int {
    SORT_STARS_DOWN = 1,
    SORT_STARS_UP,
    SORT_COLOR_DOWN,
    SORT_COLOR_UP,
    SORT_COST_DOWN,
    SORT_COST_UP,
    SORT_ATTACK_DOWN,
    SORT_ATTACK_UP,
    SORT_HP_DOWN,
    SORT_HP_UP,
    SORT_FIRE,
    SORT_RACE,
};

class CardSortDelegate {
public:
    virtual ~CardSortDelegate() = default;

    virtual void sorted(CardSort* sorter) = 0;
};

/// Puts card cells into one of the twelve orders, and hands them to its delegate.
class CardSort {
public:
    /// What a cell is compared by.
    struct Record {
        int cid, star, color, cost, atk, hp, fire, race;
        Ref<CardItem> cell;
    };

    explicit CardSort(CardSortDelegate* delegate = nullptr) : delegate_(delegate) {}

    void addCard(CardItem* cell);
    /// An unknown type leaves the cells as they were added.
    void cardSort(CardSortType type);
    std::vector<Ref<CardItem>> getCells() const;

    /// The name of an order, for the player.
    static std::string titleOf(CardSortType type);

private:
    std::vector<Record> records_;
    CardSortDelegate* delegate_;
};

}  // namespace tarnox
