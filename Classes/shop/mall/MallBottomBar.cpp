/*
 * Shows the player's currencies on two panels that both exist from the start, with one visible at
 * most. Panels and labels are found by tag, the panels by their type and the labels by the label
 * enum. Each change of panel and each USERDATASYNC notification leads through syncData and setData
 * to setValueForLabel, so hidden labels are kept up to date too.
 */
#include "shop/mall/MallBottomBar.h"

#include <span>

#include "widget/Kit.h"

namespace tarnox {
namespace {

constexpr int PANEL_Z = -5;
constexpr int UNCHANGED = -1;

// One currency on a panel; both positions are fractions of the panel's size, so they follow the
// size of its picture.
struct Slot {
    std::string_view icon;
    Point iconAt;
    MallBottomBarLabelTag label;
    Point labelAt;
};

constexpr Slot SUMMON_SLOTS[] = {
    {"Res/res/resource_tear.png", {0.05, 0.5}, MALLBAR_TEAR_LABEL, {0.085, 0.56}},
    {"Res/res/resource_diamond.png", {0.26, 0.5}, MALLBAR_DIAMOND_LABEL, {0.3, 0.56}},
    {"Res/res/resource_ss.png", {0.47, 0.5}, MALLBAR_PRICK_LABEL, {0.505, 0.56}},
    {"Res/res/resource_ym.png", {0.68, 0.5}, MALLBAR_ANGEL_LABEL, {0.715, 0.56}},
};
constexpr Slot SHOP_SLOTS[] = {
    {"Res/res/resource_jh.png", {0.086, 0.52}, MALLBAR_ESSENCE_LABEL, {0.15, 0.57}},
    {"Res/res/resource_diamond.png", {0.45, 0.52}, MALLBAR_SHOP_DIAMOND_LABEL, {0.51, 0.57}},
};

void addSlots(Sprite& panel, std::span<const Slot> slots, const TextStyle& style) {
    for (const Slot& slot : slots) {
        addSprite(panel, slot.icon, {.at = panel.at(slot.iconAt.x, slot.iconAt.y)});
        // The zero stands until the first syncData, which switchType runs at the end of init.
        addLabel(panel, "0", style,
                 {.at = panel.at(slot.labelAt.x, slot.labelAt.y), .anchor = anchors::LEFT, .tag = slot.label});
    }
}

}  // namespace

MallBottomBar* MallBottomBar::create(MallBottomBarType type) {
    return make<MallBottomBar>(type);
}

bool MallBottomBar::init(MallBottomBarType type) {
    addSlots(*addPanel("Res/common/common_panel_left_bottom_type_4.png", MALLBAR_SUMMON_ITEMS), SUMMON_SLOTS,
             verdana(26));
    addSlots(*addPanel("Res/common/common_panel_left_bottom_type_2.png", MALLBAR_SECRET_SHOP), SHOP_SLOTS,
             helveticaBold(26));
    Notifications::observe("USERDATASYNC", {this, [this](const Payload&) { syncData(); }});
    // Has to follow the panels: switchType uses what it finds under their tags without a null
    // check.
    switchType(type);
    return true;
}

Sprite* MallBottomBar::addPanel(std::string_view image, MallBottomBarType type) {
    return addSprite(*this, image, {.anchor = anchors::BOTTOM_LEFT, .z = PANEL_Z, .tag = type});
}

void MallBottomBar::switchType(int type) {
    // Emptied first, so that a type matching neither panel leaves the strip without a size.
    setContentSize({});
    for (const int panel : {MALLBAR_SUMMON_ITEMS, MALLBAR_SECRET_SHOP}) {
        Node* shown = getChildByTag(panel);
        shown->setVisible(panel == type);
        if (panel == type) setContentSize(shown->getContentSize());
    }
    syncData();
}

void MallBottomBar::syncData() {
    const NativeCache& cache = playerState();
    setData(cache.getGoddess(), cache.getDiamond(), cache.getPrick(), cache.getAngel(), cache.getEssence());
}

void MallBottomBar::setData(int tears, int diamonds, int prick, int angel, int essence) {
    setValueForLabel(MALLBAR_TEAR_LABEL, tears);
    setValueForLabel(MALLBAR_DIAMOND_LABEL, diamonds);
    // Diamonds appear on both panels and so need two labels with tags of their own.
    setValueForLabel(MALLBAR_SHOP_DIAMOND_LABEL, diamonds);
    setValueForLabel(MALLBAR_PRICK_LABEL, prick);
    setValueForLabel(MALLBAR_ANGEL_LABEL, angel);
    setValueForLabel(MALLBAR_ESSENCE_LABEL, essence);
}

void MallBottomBar::setValueForLabel(int tag, int value) {
    if (value == UNCHANGED) return;
    // The tag decides which panel to search, as a label is a child of its panel and not of the
    // strip. A tag that names no label is looked for on the summon panel, not found, and ignored.
    const bool onShopPanel = tag == MALLBAR_ESSENCE_LABEL || tag == MALLBAR_SHOP_DIAMOND_LABEL;
    Node* panel = getChildByTag(onShopPanel ? MALLBAR_SECRET_SHOP : MALLBAR_SUMMON_ITEMS);
    if (auto* label = panel->getChildByTag<Label>(tag)) label->setString(format("%i", value));
}

}  // namespace tarnox
