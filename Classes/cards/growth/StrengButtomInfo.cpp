/*
 * Builds a strip of three counters on one panel, each starting at "0" until update() fills in the
 * growth totals. Gold takes its own path through setCoinNum(), which also writes it to the shared
 * player state before it is shown.
 */
#include "cards/growth/StrengButtomInfo.h"

#include "widget/Kit.h"

namespace tarnox {

StrengButtomInfo* StrengButtomInfo::create() {
    return make<StrengButtomInfo>();
}

bool StrengButtomInfo::init() {
    Sprite* panel =
        addSprite(*this, "Res/common/common_panel_left_bottom_type_3.png", {.anchor = anchors::BOTTOM_LEFT});
    // Places are fractions of the panel, and the label is anchored at its left, so a longer number
    // grows away from its icon.
    const auto addCounter = [panel](std::string_view icon, double iconX, double labelX) {
        addSprite(*panel, icon, {.at = panel->at(iconX, 0.5)});
        return addLabel(*panel, "0", verdana(26), {.at = panel->at(labelX, 0.57), .anchor = anchors::LEFT});
    };
    coins_ = addCounter("Res/res/resource_coin.png", 0.07, 0.11);
    hero_ = addCounter("Res/res/sitem-1.png", 0.33, 0.376);
    king_ = addCounter("Res/res/sitem-2.png", 0.6, 0.64);
    return true;
}

void StrengButtomInfo::update(const Dictionary& totals) {
    setCoinNum(totals.getInt("gold", -1));
    hero_->setString(format("%d", totals.getInt("hero", -1)));
    king_->setString(format("%d", totals.getInt("king", -1)));
}

void StrengButtomInfo::setCoinNum(int gold) {
    playerState().setGold(gold);
    coins_->setString(CUTools::Conversion(gold));
}

}  // namespace tarnox
