/*
 * Wraps a picture in a control button and passes a tap on to the stored callback, with the entry
 * itself as sender instead of the inner control.
 */
#include "shell/system/SystemButton.h"

#include "engine/scene/NineSliceSprite.h"
#include "engine/ui/ControlButton.h"

namespace tarnox {

SystemButton* SystemButton::create(Callback<Node*, int> tapped, std::string_view image) {
    return make<SystemButton>(std::move(tapped), image);
}

bool SystemButton::init(Callback<Node*, int> tapped, std::string_view image) {
    tapped_ = std::move(tapped);
    background_ = NineSliceSprite::create(image);
    control_ = addChild(ControlButton::create(background_, {this, &SystemButton::touchUpInside}));
    control_->setPosition(0, 0);
    // Copied from the control, which must exist by now.
    setContentSize(control_->getContentSize());
    setAnchorPoint({0.5, 0.5});
    return true;
}

void SystemButton::touchUpInside(Node*, int event) {
    tapped_(this, event);
}

}  // namespace tarnox
