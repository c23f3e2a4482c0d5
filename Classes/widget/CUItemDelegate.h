#pragma once

#include "Helper/Prelude.h"

namespace tarnox {

class CUItem;

class CUItemDelegate {
public:
    virtual ~CUItemDelegate() = default;

    /// A tap has toggled the row's selection.
    virtual void itemDidSelected(CUItem* /*row*/) {}

    /// A tap has hit the child that the row has as its button; the selection is as it was.
    virtual void itemButtonClick(Node* /*child*/) {}
};

}  // namespace tarnox
