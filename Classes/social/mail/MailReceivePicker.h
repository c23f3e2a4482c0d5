#pragma once

#include <vector>

#include "Helper/Prelude.h"
#include "engine/data/Dictionary.h"
#include "engine/scene/Layer.h"
#include "engine/ui/TableView.h"

namespace tarnox {

/// The list of friends that a mail can go to, laid over the composer until one is chosen.
class MailReceivePicker : public Layer, public TableViewDataSource, public TableViewDelegate {
public:
    /// A list shows this many friends at most.
    static constexpr int MAX_FRIENDS = 500;

    /// `data` is that of mail/choose_friend.
    static MailReceivePicker* create(Dictionary data);
    bool init(Dictionary data);

    int numberOfCells(TableView* table) override;
    Size cellSizeAtIndex(TableView* table, int index) override;
    TableViewCell* cellAtIndex(TableView* table, int index) override;
    void tableCellTouched(TableView* table, TableViewCell* cell) override;

    bool touchBegan(const Touch&) override { return true; }

private:
    struct Friend {
        int uid;
        std::string name;
    };

    Dictionary data_;
    std::vector<Friend> friends_;
    Size cellSize_;
};

}  // namespace tarnox
