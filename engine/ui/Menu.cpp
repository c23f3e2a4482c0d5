/*
 * Sets items in a row and passes touches on to them. select moves the highlight from item to item
 * as the finger slides, and the callback that runs is that of the item under the lifting finger,
 * which need not be the one first touched.
 */
#include "engine/ui/Menu.h"

#include "engine/input/Touch.h"

namespace engine {

Menu* Menu::create(const std::vector<MenuItem*>& items) {
    return make<Menu>(items);
}

Menu::Menu(const std::vector<MenuItem*>& items) {
    for (MenuItem* item : items) addChild(item);
    listenForTouches(DEFAULT_PRIORITY, true);
}

void Menu::alignItemsHorizontally(float padding) {
    // Starts one padding short because each item adds one: widths 40 and 60 with padding 10 give
    // 110, so the row starts at -55 and the centres fall on -35 and 25.
    float total = -padding;
    for (const Node* item : getChildren()) total += item->boundingBox().size.width + padding;
    float left = -total / 2;
    for (Node* item : getChildren()) {
        const float itemWidth = item->boundingBox().size.width;
        item->setPosition(left + itemWidth / 2, 0);
        left += itemWidth + padding;
    }
}

bool Menu::touchBegan(const Touch& touch) {
    if (selected_ || isClippedAt(touch.getLocation())) return false;
    select(itemAt(touch.getLocation()));
    return selected_ != nullptr;
}

void Menu::touchMoved(const Touch& touch) {
    select(itemAt(touch.getLocation()));
}

void Menu::touchEnded(const Touch& touch) {
    // Deselecting first restores the normal picture before the callback runs.
    select(nullptr);
    if (MenuItem* item = itemAt(touch.getLocation())) item->tapped_(item);
}

void Menu::touchCancelled(const Touch&) {
    select(nullptr);
}

void Menu::onExit() {
    select(nullptr);
}

MenuItem* Menu::itemAt(Point world) const {
    // Disabling also affects a touch under way: its next move deselects, and its end calls
    // nothing.
    if (!enabled_) return nullptr;
    for (Node* child : getChildren()) {
        auto* item = dynamic_cast<MenuItem*>(child);
        if (item && item->isVisibleInTree() && item->containsWorldPoint(world)) return item;
    }
    return nullptr;
}

void Menu::select(MenuItem* item) {
    if (selected_) selected_->showSelected(false);
    selected_ = item;
    if (item) item->showSelected(true);
}

}  // namespace engine
