/*
 * Stacks up to three sprites on one spot and shows the one that matches status_. A tap inside
 * flips the status and then calls the callback, while a tap on a locked box leaves it as it is and
 * goes to the delegate instead.
 */
#include "widget/CUCheckBox.h"

#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "widget/Layout.h"

namespace tarnox {
namespace {

constexpr int TOUCH_PRIORITY = -32;

}  // namespace

CUCheckBox* CUCheckBox::create(std::string_view offImage, std::string_view onImage, std::string_view lockedImage,
                               int status, Toggled toggled, std::string_view label) {
    return make<CUCheckBox>(offImage, onImage, lockedImage, status, std::move(toggled), label);
}

CUCheckBox* CUCheckBox::create(std::string_view label, Toggled toggled) {
    return create("Res/pop/btn_checkbox_default.png", "Res/pop/btn_checkbox_checked.png",
                  "Res/pop/btn_checkbox_locked.png", CHECKBOX_OFF, std::move(toggled), label);
}

CUCheckBox* CUCheckBox::create(Toggled toggled) {
    return create("", std::move(toggled));
}

bool CUCheckBox::init(std::string_view offImage, std::string_view onImage, std::string_view lockedImage, int status,
                      Toggled toggled, std::string_view label) {
    toggled_ = std::move(toggled);
    off_ = addSprite(*this, offImage);
    // The off image sets the box's size and the centre on which the other images are placed. With
    // a label, the width grows to the label's right end, so the text can be tapped too.
    off_->setPosition(off_->center());
    on_ = addSprite(*this, onImage, {.at = off_->center()});
    if (!lockedImage.empty()) locked_ = addSprite(*this, lockedImage, {.at = off_->center()});

    Size size = off_->getContentSize();
    if (!label.empty()) {
        size.width = rightOf(*addLabelAfter(*off_, label, verdana(24), 0.1 * size.width)).x;
    }
    setContentSize(size);
    setAnchorPoint(anchors::CENTER);
    // This needs the sprites to exist, as it shows one and hides the others.
    setCheckBoxStatus(status);
    listenForTouches(TOUCH_PRIORITY, true);
    return true;
}

void CUCheckBox::setCheckBoxStatus(int status) {
    status_ = status;
    off_->setVisible(status == CHECKBOX_OFF);
    on_->setVisible(status == CHECKBOX_ON);
    if (locked_) locked_->setVisible(status == CHECKBOX_LOCKED);
}

void CUCheckBox::setCheckBoxChecked(bool on) {
    // A locked box ignores this call; setCheckBoxStatus has to unlock it first.
    if (status_ != CHECKBOX_LOCKED) setCheckBoxStatus(on ? CHECKBOX_ON : CHECKBOX_OFF);
}

bool CUCheckBox::touchBegan(const Touch& touch) {
    return containsWorldPoint(touch.getLocation());
}

void CUCheckBox::touchEnded(const Touch& touch) {
    if (!containsWorldPoint(touch.getLocation())) return;
    if (status_ == CHECKBOX_LOCKED) {
        if (auto delegate = delegate_.lock()) delegate->checkBoxChange();
        return;
    }
    // The status changes before the callback runs, so isChecked() already gives the new state
    // there.
    setCheckBoxChecked(!isChecked());
    toggled_(this, isChecked());
}

}  // namespace tarnox
