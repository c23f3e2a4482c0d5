#pragma once

#include "Helper/Prelude.h"

namespace tarnox {

class CardItem;

/// A row of cells that the sort bar can put in order.
class CardRow {
public:
    using Cells = std::vector<Ref<CardItem>>;

    virtual ~CardRow() = default;

    virtual const Cells& getItems() const = 0;
    /// Takes its own cells in another order.
    virtual void reloadCards(Cells sorted) = 0;
};

}  // namespace tarnox
