#pragma once

#include "engine/scene/Node.h"

namespace engine {

/// What a `TableView` shows at one index. The table places it by its lower-left corner.
class TableViewCell : public Node {
public:
    static constexpr int NO_INDEX = -1;

    static TableViewCell* create() { return make<TableViewCell>(); }

    /// `NO_INDEX` while no table shows the cell.
    int getIndex() const { return index_; }

private:
    friend class TableView;

    int index_ = NO_INDEX;
};

}  // namespace engine
