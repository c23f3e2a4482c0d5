/*
 * Asks the player for one line of text over a darkened screen. It takes every touch that its
 * buttons leave, and sorts them in `touchBegan`: outside the panel cancels, on the input box opens
 * the keyboard, elsewhere on the panel closes it. The text field reports the keyboard back to this
 * class, which moves the panel. Either ending removes the panel and answers once.
 */
#include "widget/CUTextInput.h"

#include "Helper/CUTools.h"
#include "engine/input/Touch.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ControlButton.h"
#include "widget/CUWarning.h"
#include "widget/Layout.h"

namespace tarnox {
namespace {

constexpr int PANEL_PRIORITY = -6;
constexpr int BUTTON_PRIORITY = -8;
constexpr int BACKDROP_OPACITY = 150;

/// How far the panel rises to stay clear of an on-screen keyboard.
constexpr float KEYBOARD_LIFT = 100;

/// By `CUTEXTINPUTTYPE`.
constexpr std::string_view TITLE_IMAGES[] = {
    "Res/common/common_input_prizecode.png",
    "Res/common/common_input_nickname.png",
    "Res/common/common_input_level.png",
};

}  // namespace

CUTextInput* CUTextInput::create(CUTEXTINPUTTYPE type, Answer answer) {
    return make<CUTextInput>(type, std::move(answer));
}

bool CUTextInput::init(CUTEXTINPUTTYPE type, Answer answer) {
    answer_ = std::move(answer);
    setUpViews(type);
    listenForTouches(PANEL_PRIORITY, true);
    return true;
}

void CUTextInput::setUpViews(CUTEXTINPUTTYPE type) {
    backdrop_ = place(*this, Sprite::create(), {.at = center()});
    backdrop_->setContentSize(getContentSize());
    backdrop_->setColor(colors::BLACK);
    backdrop_->setOpacity(BACKDROP_OPACITY);

    panel_ = addSprite(*this, "Res/common/common_menu_input.png", {.at = center()});
    // The type is used directly as an index, so a new one needs an image at the same place in
    // `TITLE_IMAGES`.
    Sprite* title = addSprite(*this, TITLE_IMAGES[type], {.at = center()});
    title->setScale(0.75f);
    title->setPositionY(panel_->boundingBox().maxY() - 0.65f * title->height());

    inputBox_ = addSprite(*this, "Res/common/common_input_d.png", {.at = center()});
    field_ = CusorTextFiledTTF::textFieldWithPlaceHolder("", inputBox_->getContentSize(), Align::Center, "Verdana", 24,
                                                         false);
    field_->setDelegate(this);
    place(*this, field_, {.at = center()});

    // Only the level input has a cancel button; the other types are cancelled by a tap outside the
    // panel.
    if (type == TEXTINPUT_LEVEL) {
        addButton("Res/common/common_comfirm_button.png", -0.15f, &CUTextInput::confrimAction);
        addButton("Res/common/common_cancel_button.png", 0.15f, &CUTextInput::cancelAction);
    } else {
        addButton("Res/user/user_nickname_ok_btn.png", 0, &CUTextInput::confrimAction);
    }
}

// The offset is in panel widths: on a panel 600 wide, -0.15 puts the button 90 to the left of the
// centre.
void CUTextInput::addButton(std::string_view image, float panelWidthsFromCenter, void (CUTextInput::*action)()) {
    ControlButton* button = addImageButton(*this, image, {this, action}, BUTTON_PRIORITY);
    button->setPosition(center().x + panelWidthsFromCenter * panel_->width(),
                        panel_->boundingBox().minY() + 2 * button->height());
}

bool CUTextInput::touchBegan(const Touch& touch) {
    if (!panel_->containsWorldPoint(touch.getLocation())) {
        cancelAction();
    } else if (inputBox_->containsWorldPoint(touch.getLocation())) {
        field_->attachWithIME();
    } else {
        field_->detachWithIME();
    }
    return true;
}

void CUTextInput::onTextFieldAttachWithIME(TextField*) {
    raiseTo(KEYBOARD_LIFT);
}

void CUTextInput::onTextFieldDetachWithIME(TextField*) {
    raiseTo(0);
}

void CUTextInput::raiseTo(float y) {
    setPosition(0, y);
    // The backdrop stays behind, or a bright strip would open under it.
    backdrop_->setPositionY(center().y - y);
}

void CUTextInput::confrimAction() {
    const std::string text = field_->getString();
    // Empty input never reaches the caller: the player gets a warning and the panel stays open.
    if (text.empty()) {
        CUWarning::create(tr("Widget_input_something"));
        return;
    }
    answer_(text);
    removeFromParent();
}

void CUTextInput::cancelAction() {
    // Closing the keyboard comes first, while the panel is still in place to be lowered again by
    // `onTextFieldDetachWithIME`.
    field_->detachWithIME();
    removeFromParent();
    // Cancelling answers too, with the marker `CANCELLED`, so the caller must check for it before
    // using the text.
    answer_(std::string(CANCELLED));
}

}  // namespace tarnox
