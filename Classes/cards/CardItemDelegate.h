#pragma once

#include "Helper/Prelude.h"

namespace tarnox {

class CardItem;

/// Hears of a finger on a card cell.
class CardItemDelegate {
public:
    virtual ~CardItemDelegate() = default;

    virtual void cardTouchBegin(CardItem* cell) = 0;
    /// Follows every movement once the cell has taken the gesture for a drag.
    virtual void cardTouchMoved(CardItem*, const Touch&) {}
};

}  // namespace tarnox
