/*
 * Takes a typed code, sends it to the server and shows what it brought in a popup. Touches decide
 * whether the text field holds the keyboard, and the field's callbacks then lift or lower the
 * whole layer. Confirming a code sends the request and closes the dialog at once, without waiting
 * for the reply.
 */
#include "shop/rewards/PrizeLayer.h"

#include "widget/CusorTextFiledTTF.h"
#include "widget/Kit.h"
#include "widget/RewardRow.h"

namespace tarnox {
namespace {

constexpr int TOUCH_PRIORITY = -100;
constexpr int BUTTON_PRIORITY = -120;
constexpr Color4 DIMMER{0, 0, 0, 150};
// Serves as both the lift and the dimmer's extra depth, which must stay equal: raised by 100, the
// dimmer's lower edge moves from -100 to 0.
constexpr float KEYBOARD_LIFT = 100;

}  // namespace

PrizeLayer* PrizeLayer::create() {
    return make<PrizeLayer>();
}

bool PrizeLayer::init() {
    listenForTouches(TOUCH_PRIORITY, true);
    setUpViews();
    return true;
}

void PrizeLayer::setUpViews() {
    // It reaches below the screen, so that lifting the dialog bares nothing.
    const Size dimmed(visibleSize().width, visibleSize().height + KEYBOARD_LIFT);
    place(*this, ColorLayer::create(DIMMER, dimmed), {.at = Point(0, -KEYBOARD_LIFT)});
    dialog_ = addSprite(*this, "Res/honor/honor_menu_input_code.png", {.at = screenCenter()});
    inputBox_ = addSprite(*this, "Res/common/common_input_d.png", {.at = screenCenter()});

    field_ = CusorTextFiledTTF::textFieldWithPlaceHolder("", inputBox_->getContentSize(), Align::Center, "Verdana", 24,
                                                         false);
    place(*this, field_, {.at = screenCenter()})->setDelegate(this);

    confirmButton_ =
        addImageButton(*this, "Res/user/user_nickname_ok_btn.png", {this, &PrizeLayer::confrimAction}, BUTTON_PRIORITY);
    confirmButton_->setPosition(below(*dialog_, -2 * confirmButton_->height()));
}

// ---- Handlers ----

bool PrizeLayer::touchBegan(const Touch& touch) {
    const Point point = touch.getLocation();
    // Worked out before the field is detached, because detaching can move the layer down and with
    // it the areas tested here. The button is tested on its own, so a tap on it does not close the
    // dialog.
    const bool outside = !dialog_->containsWorldPoint(point) && !confirmButton_->containsWorldPoint(point);
    inputBox_->containsWorldPoint(point) ? field_->attachWithIME() : field_->detachWithIME();
    if (outside) removeFromParent();
    return true;
}

void PrizeLayer::onTextFieldAttachWithIME(TextField*) {
    setPosition(0, KEYBOARD_LIFT);
}

void PrizeLayer::onTextFieldDetachWithIME(TextField*) {
    setPosition(0, 0);
}

void PrizeLayer::confrimAction() {
    const std::string code = field_->getString();
    // An empty field sends nothing and leaves the dialog open.
    if (code.empty()) return;
    NetConnect::requestLoading(this, &PrizeLayer::onCompletedCallback,
                               apiRequest("cdkey", "receive_cdkey_reward", {{"cdkey", code}}));
    removeFromParent();
}

// ---- Replies ----

void PrizeLayer::onCompletedCallback(Dictionary reply) {
    // Works from the reply alone, as the dialog's views were taken off the screen when the request
    // went out.
    Settings::setBool("m_is_pop", true);
    CUPopupLayer::createGoods(tr("System_gain"), makeRewardRow(reply.getRecords("stage_gain")));
}

}  // namespace tarnox
