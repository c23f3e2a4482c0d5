/*
 * Draws the mana as pairs of sprites at the same spot, the lit one over the empty one, so that
 * spending a point only means hiding a lit sprite. updateCostSheet replaces all pairs with new,
 * lit ones, and setCost then hides those past the remaining amount. Lit crystals come back only
 * through updateCostSheet.
 */
#include "battle/CostPanel.h"

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "widget/Layout.h"

namespace tarnox {
namespace {

constexpr int CRYSTALS_IN_A_ROW = 5;
constexpr TextStyle NUMBERS = verdana(20, palette::LIGHT_BLUE);

}  // namespace

CostPanel* CostPanel::create(int count) {
    return make<CostPanel>(count);
}

bool CostPanel::init(int count) {
    const Sprite* background =
        addSprite(*this, "Res/battle/battle_field_mana_bg.png", {.anchor = anchors::BOTTOM_LEFT});
    setContentSize(background->getContentSize());
    setAnchorPoint(anchors::CENTER);

    Label* slashLabel = addLabel(*this, "/", NUMBERS);
    slashLabel->setPosition(0.36 * width(), slashLabel->height() / 2);
    // Both numbers keep one slash width from the slash and are anchored on the side facing it, so
    // longer numbers grow outwards.
    const Point gap(slashLabel->width(), 0);
    totalLabel_ = addLabel(*this, "", NUMBERS, {.at = slashLabel->getPosition() + gap, .anchor = anchors::LEFT});
    remainingLabel_ = addLabel(*this, "", NUMBERS, {.at = slashLabel->getPosition() - gap, .anchor = anchors::RIGHT});
    updateCostSheet(count);
    return true;
}

void CostPanel::createCostSheet(int count) {
    for (int i = 0; i < count; ++i) {
        Sprite* empty = addSprite(*this, "Res/battle/battle_mana_type_b.png");
        const float pitch = 1.15f * empty->width();
        // Rows fill from the left and follow each other downwards: crystal 7 gets column 7 % 5 = 2
        // and row 7 / 5 = 1.
        empty->setPosition(at(0.095, 0.63) + Point(i % CRYSTALS_IN_A_ROW, -(i / CRYSTALS_IN_A_ROW)) * pitch);
        Sprite* lit = addSprite(*this, "Res/battle/battle_mana_type_a.png", {.at = empty->getPosition()});
        crystals_.push_back({empty, lit});
    }
}

void CostPanel::updateCostSheet(int count) {
    // The old pairs must leave the vector too, since createCostSheet appends and setCost counts
    // from index 0.
    for (const Crystal& crystal : std::exchange(crystals_, {})) {
        crystal.empty->removeFromParent();
        crystal.lit->removeFromParent();
    }
    createCostSheet(count);
    totalLabel_->setString(std::to_string(count));
    remainingLabel_->setString(std::to_string(count));
}

void CostPanel::setCost(int value) {
    if (value < 0) return;
    // With 8 crystals and a value of 5, crystals 5 to 7 go dark and five stay lit.
    for (int i = value; i < std::ssize(crystals_); ++i) crystals_[i].lit->setVisible(false);
    remainingLabel_->setString(std::to_string(value));
}

}  // namespace tarnox
