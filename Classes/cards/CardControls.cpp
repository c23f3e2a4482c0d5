/*
 * Builds a button for a place along the screen's edge, picks the upgrade icon and asks for
 * confirmation before a sale.
 */
#include "cards/CardControls.h"

#include "widget/Kit.h"

namespace tarnox {

CUButton* addSideButton(Node& screen, int place, std::string_view icon, CUButton::Tapped tapped) {
    CUButton* button = CUButton::create(std::move(tapped), icon);
    // Place 0 sits at the corner point itself, and each further place moves by another 1.2 steps.
    button->setPosition(onScreen(0.99, 0.98) - button->at(0, 1.2 * place));
    return screen.addChild(button, 1);
}

std::string_view upgradeIcon(bool variation) {
    return variation ? "Res/btn/common_btn_icon_upgrade_top.png" : "Res/btn/common_btn_icon_upgrade.png";
}

void askBeforeSale(std::string_view title, std::string_view text, Callback<> confirmed) {
    Label* body = makeLabel(text, verdana(25).boxed({300, 200}, Align::Center, VAlign::Center));
    // Read before the lambda takes `confirmed` over by move, after which its target could no
    // longer be relied on.
    Object* target = confirmed.target();
    CUPopupLayer::create(title, body, {target, [confirmed = std::move(confirmed)](bool yes) {
                                           if (yes) confirmed();
                                       }});
}

}  // namespace tarnox
