#pragma once

#include <vector>

#include "engine/ui/MenuItem.h"

namespace engine {

/// Takes the touches for its items, which are placed from its position. It swallows a touch that begins on one.
class Menu : public Node {
public:
    static constexpr int DEFAULT_PRIORITY = -128;

    /// Null items are passed over.
    static Menu* create(const std::vector<MenuItem*>& items);
    explicit Menu(const std::vector<MenuItem*>& items);

    /// Puts the items in a row that is centred on the menu's position.
    void alignItemsHorizontally(float padding);

    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }

    bool touchBegan(const Touch& touch) override;
    void touchMoved(const Touch& touch) override;
    void touchEnded(const Touch& touch) override;
    void touchCancelled(const Touch& touch) override;

protected:
    void onExit() override;

private:
    MenuItem* itemAt(Point world) const;
    void select(MenuItem* item);

    WeakRef<MenuItem> selected_;
    bool enabled_ = true;
};

}  // namespace engine
