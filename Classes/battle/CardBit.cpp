/*
 * Shows a slot's marker as a frame picture with a highlight laid on it. init, setDisabled and shut
 * all finish with closeOfEffect, so the marker is hidden after each of them, unless it was shut.
 * From there enabledOfEffect or openOfHighlight brings it into view.
 */
#include "battle/CardBit.h"

#include "engine/data/Files.h"
#include "widget/Layout.h"

namespace tarnox {
namespace {

constexpr std::string_view FRAME_IMAGE = "Res/battle/battle_fight_card_frame.png";
constexpr std::string_view SHUT_IMAGE = "Res/battle/battle_fight_card_shut.png";

}  // namespace

CardBit* CardBit::bit() {
    return make<CardBit>();
}

bool CardBit::init() {
    if (!Files::exists(FRAME_IMAGE)) return false;
    setImage(FRAME_IMAGE);
    setScaleX(0.49f);
    setScaleY(0.53f);
    highlight_ = addSprite(*this, "Res/battle/battle_fight_card_bg.png", {.anchor = anchors::BOTTOM_LEFT});
    closeOfEffect();
    return true;
}

Point CardBit::cardPosition() const {
    // Moves from the anchor to the horizontal middle: with anchor x at 1 and a width of 100, the
    // result lies 50 to the left of the position.
    return getPosition() + Point((0.5 - getAnchorPoint().x) * boundingBox().size.width, 0);
}

void CardBit::setDisabled(bool disabled) {
    disabled_ = disabled;
    // Cleared before closeOfEffect reads it; otherwise the marker would stay in view.
    shut_ = false;
    setImage(FRAME_IMAGE);
    closeOfEffect();
}

void CardBit::shut() {
    disabled_ = true;
    shut_ = true;
    setImage(SHUT_IMAGE);
    closeOfEffect();
}

void CardBit::enabledOfEffect() {
    if (!disabled_) setVisible(true);
}

void CardBit::closeOfEffect() {
    setVisible(shut_);
    highlight_->setVisible(false);
}

void CardBit::openOfHighlight() {
    setVisible(true);
    highlight_->setVisible(true);
}

void CardBit::closeOfHighlight() {
    highlight_->setVisible(false);
}

}  // namespace tarnox
