#pragma once

#include "Helper/Prelude.h"
#include "engine/scene/Node.h"

namespace tarnox {

/// The counters under the deck row. It hangs from its upper-left corner.
class GroupInfo : public Node {
public:
    static GroupInfo* create();
    static GroupInfo* getInstance();
    bool init();

    void setOpenCount(int count) { openCount_ = count; }
    /// Also sets the badge of the free deck slots.
    void setCardCount(int count);
    void setMagicCount(int count);

private:
    int openCount_ = 0;
    Label* cards_ = nullptr;
    Label* magic_ = nullptr;
    Label* slots_ = nullptr;
};

}  // namespace tarnox
