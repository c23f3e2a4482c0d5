/*
 * Shows a caption and an amount beside a currency icon. Costs and gains both end in show(), which
 * sets text and colour together. The available gold has to be set before setCost(), because the
 * colour is chosen at that moment and not revised when the gold changes.
 */
#include "cards/growth/StrengRightTop.h"

#include "widget/Kit.h"

namespace tarnox {

StrengRightTop* StrengRightTop::create() {
    return make<StrengRightTop>();
}

bool StrengRightTop::init() {
    Sprite* box = addSprite(*this, "Res/common/common_right_top_type_b.png",
                            {.at = onScreen(1, 1), .anchor = anchors::TOP_RIGHT});
    caption_ = addLabel(*box, "", verdana(20), {.at = box->at(0.05, 0.82), .anchor = anchors::LEFT});
    currency_ = addSprite(*box, "Res/res/resource_coin.png", {.at = box->at(0.4, 0.82), .scale = 0.7});
    amount_ = addLabel(*box, "0", verdana(20), {.at = box->at(0.47, 0.82), .anchor = anchors::LEFT});
    return true;
}

void StrengRightTop::setCost(int gold) {
    // Spending exactly what is available stays white: with 500 available, 500 is white and 501 is
    // red.
    show("Streng_need", gold, gold > availableGold_ ? palette::RED : palette::WHITE);
}

void StrengRightTop::setJhIcon() {
    currency_->setImage("Res/res/resource_jh.png");
}

void StrengRightTop::showGain(int amount) {
    show("Streng_gain", amount, amount > 0 ? palette::GREEN : palette::WHITE);
}

void StrengRightTop::show(std::string_view captionKey, int amount, Color color) {
    caption_->setString(tr(captionKey));
    amount_->setString(format("%d", amount));
    caption_->setColor(color);
    amount_->setColor(color);
}

}  // namespace tarnox
