/*
 * Builds a button that lets touches through to what lies under it and cancels a press whose touch
 * has moved too far by its end.
 */
#include "widget/ControlBtnNoSwallow.h"

#include "engine/input/Touch.h"
#include "engine/scene/NineSliceSprite.h"
#include "widget/RowTap.h"

namespace tarnox {

ControlBtnNoSwallow* ControlBtnNoSwallow::create(std::string_view image, ControlAction tapped, Zoom zoom) {
    return create(NineSliceSprite::create(image), std::move(tapped), zoom);
}

ControlBtnNoSwallow* ControlBtnNoSwallow::create(NineSliceSprite* background, ControlAction tapped, Zoom zoom) {
    auto* button = make<ControlBtnNoSwallow>(background, std::move(tapped), zoom);
    // Set by this maker and not by the constructor, so a button built directly keeps the setting
    // of ControlButton.
    button->setSwallowsTouches(false);
    return button;
}

void ControlBtnNoSwallow::touchEnded(const Touch& touch) {
    if (touch.getDistance() > TAP_DISTANCE) return touchCancelled(touch);
    ControlButton::touchEnded(touch);
}

}  // namespace tarnox
