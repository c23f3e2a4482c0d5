#pragma once

#include "Helper/Prelude.h"
#include "engine/scene/Node.h"

namespace tarnox {

class HandBookIcon;

class HandBookIconDelegate {
public:
    virtual ~HandBookIconDelegate() = default;

    virtual void handBookIconTouch(HandBookIcon*) {}
};

/// One cell of the handbook's grid, placed by its centre and tagged with its user card id. That is 0 for a card that
/// the player does not own, which shows only as a shadow.
class HandBookIcon : public Node {
public:
    static HandBookIcon* create(std::string_view icon, int color, int quality, int userCardId);
    bool init(std::string_view icon, int color, int quality, int userCardId);

    void setTouchDelegate(WeakRef<HandBookIconDelegate> delegate) { touchDelegate_ = std::move(delegate); }

private:
    void tapped();

    WeakRef<HandBookIconDelegate> touchDelegate_;
};

}  // namespace tarnox
