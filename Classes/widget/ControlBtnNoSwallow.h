#pragma once

#include "Helper/Prelude.h"
#include "engine/ui/ControlButton.h"

namespace tarnox {

/// A button for rows of a list: the list under it still scrolls, and a drag across it does not press it.
class ControlBtnNoSwallow : public ControlButton {
public:
    static ControlBtnNoSwallow* create(std::string_view image, ControlAction tapped = {}, Zoom zoom = Zoom::Off);
    static ControlBtnNoSwallow* create(NineSliceSprite* background, ControlAction tapped = {}, Zoom zoom = Zoom::Off);
    using ControlButton::ControlButton;

    void touchEnded(const Touch& touch) override;
};

}  // namespace tarnox
