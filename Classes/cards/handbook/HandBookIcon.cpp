/*
 * Wraps a card picture in a button of the same size and passes a tap on to a delegate. The
 * delegate is held weakly, so a tap does nothing when none was set or when it is already gone.
 */
#include "cards/handbook/HandBookIcon.h"

#include "widget/ControlBtnNoSwallow.h"
#include "widget/Kit.h"

namespace tarnox {

HandBookIcon* HandBookIcon::create(std::string_view icon, int color, int quality, int userCardId) {
    return make<HandBookIcon>(icon, color, quality, userCardId);
}

bool HandBookIcon::init(std::string_view icon, int color, int quality, int userCardId) {
    Sprite* picture =
        userCardId != 0 ? CUTools::GetIcon(icon, color, quality) : Sprite::create(format("Res/race/%s.png", icon));
    setContentSize(picture->getContentSize());
    setAnchorPoint(anchors::CENTER);
    setTag(userCardId);

    // It moves with the grid, so an ordinary button would take every scroll for a tap.
    auto* button = ControlBtnNoSwallow::create("Res/race/race-0.png", {this, &HandBookIcon::tapped});
    button->setContentSize(getContentSize());
    place(*this, button, {.at = center()});
    place(*button, picture, {.at = center()});
    return true;
}

void HandBookIcon::tapped() {
    if (const auto delegate = touchDelegate_.lock()) delegate->handBookIconTouch(this);
}

}  // namespace tarnox
