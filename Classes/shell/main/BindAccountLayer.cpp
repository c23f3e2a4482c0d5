/*
 * Puts a modal panel over the screen that leads from binding the account to collecting the gift.
 * Entering the stage requests the gifts to display, and the bind button only sends a report to the
 * SDK. The result comes back as the notification BINGING_TO_LOGIN, which swaps the locked gift
 * button for the live one. Tapping that one requests the gift, and the reply closes the panel.
 */
#include "shell/main/BindAccountLayer.h"

#include "Helper/SdkReport.h"
#include "widget/Kit.h"

namespace tarnox {
namespace {

constexpr int PRIORITY = -20;
constexpr int BUTTON_PRIORITY = -21;
constexpr int SHADE_OPACITY = 150;
constexpr int GIFT_TAG = 40;
/// Where the gifts stand across the panel; there is room for no more.
constexpr double GIFT_PLACES[] = {0.192, 0.4, 0.6, 0.802};

ControlButton* addPanelButton(Node& panel, std::string_view image, Point at) {
    auto* button = place(panel, ControlButton::create(NineSliceSprite::create(image), {}, Zoom::On), {.at = at});
    button->setTouchPriority(BUTTON_PRIORITY);
    return button;
}

}  // namespace

BindAccountLayer* BindAccountLayer::create() {
    return make<BindAccountLayer>();
}

bool BindAccountLayer::init() {
    const Size screen = visibleSize();
    shade_ = place(*this, Sprite::create(), {.at = screenCenter()});
    shade_->setContentSize(screen);
    shade_->setColor(palette::BLACK);
    shade_->setOpacity(SHADE_OPACITY);

    panel_ = addSprite(*this, "Res/main/main_bind_pop_bg.png", {.at = screenCenter()});
    const Size panel = panel_->getContentSize();
    closeIcon_ = addSprite(
        *this, "Res/system/gonggao_close_btn.png",
        {.at = panel_->getPosition() + Point(0.48 * panel.width, 0.47 * panel.height), .anchor = anchors::TOP_RIGHT});
    addLabel(*panel_, tr("Boot_bind_message"),
             verdana(24).boxed(Size(0.8 * panel.width, 0.4 * panel.height), Align::Left), {.at = panel_->at(0.5, 0.6)});
    addButtons();

    Notifications::observe("BINGING_TO_LOGIN", {this, &BindAccountLayer::bindToLogin});
    listenForTouches(PRIORITY, true);
    return true;
}

void BindAccountLayer::addButtons() {
    // Both gift buttons stand at the same place. The locked one is added second and so covers this
    // one until bindToLogin removes it.
    receiveButton_ = addPanelButton(*panel_, "Res/main/main_receive_gift.png", panel_->at(0.273, 0.095));
    receiveButton_->setTouchEnabled(false);
    lockedReceiveButton_ = addPanelButton(*panel_, "Res/main/main_receive_gift_disabled.png", panel_->at(0.273, 0.095));
    lockedReceiveButton_->setTouchEnabled(false);
    addPanelButton(*panel_, "Res/main/man_bind_account.png", panel_->at(0.703, 0.098))
        ->addAction({this, &BindAccountLayer::bindBtnClicked});
}

void BindAccountLayer::onEnter() {
    // Runs on each entry, so a second reply can arrive; onCompletedCallback therefore clears the
    // icons of the earlier one by their tag before it adds new ones.
    NetConnect::requestHttp(this, &BindAccountLayer::onCompletedCallback, apiRequest("prize", "show_bind_gift"));
}

// ---- Handlers ----

bool BindAccountLayer::touchBegan(const Touch& touch) {
    const Point at = convertToNodeSpace(touch.getLocation());
    // The icon and the panel are children of this layer, so their boxes are in the same space as
    // the converted point. The icon reaches into the panel's corner and needs its own test, since
    // a touch inside the panel otherwise leaves the layer open.
    if (closeIcon_->boundingBox().contains(at) || !panel_->boundingBox().contains(at)) removeFromParent();
    return true;
}

void BindAccountLayer::bindBtnClicked() {
    SdkReport(SdkReport::BINDING, 1).send();
}

void BindAccountLayer::bindToLogin() {
    // The host may report the binding more than once.
    if (std::exchange(bound_, true)) return;
    // The main scene answers this by taking away its bind button.
    Notifications::post("BIND");
    // With the flag cleared, the main scene's later updates do not bring the bind button back.
    Settings::setBool("m_is_quick", false);
    if (lockedReceiveButton_) lockedReceiveButton_->removeFromParent();
    lockedReceiveButton_ = nullptr;
    receiveButton_->setTouchEnabled(true);
    // Added only now, and only once thanks to the guard above: a second action would request the
    // gift twice for one tap.
    receiveButton_->addAction({this, &BindAccountLayer::revGiftBtnClicked});
}

void BindAccountLayer::revGiftBtnClicked() {
    NetConnect::requestLoading(this, &BindAccountLayer::onSendGiftCompletedCallback,
                               apiRequest("prize", "send_bind_gift"));
}

// ---- Replies ----

void BindAccountLayer::onCompletedCallback(const Dictionary& data) {
    while (Node* old = panel_->getChildByTag(GIFT_TAG)) old->removeFromParent();
    const std::vector<Dictionary> gifts = data.getRecords("gift");
    // Stops at the shorter of the two lists: 6 gifts fill the 4 places and the last 2 are not
    // shown, while 2 gifts leave the right half empty.
    for (std::size_t i = 0; i < std::min(gifts.size(), std::size(GIFT_PLACES)); ++i) {
        Sprite* icon = place(*panel_, CUTools::GetResIconForDic(gifts[i]),
                             {.at = panel_->at(GIFT_PLACES[i], 0.455), .tag = GIFT_TAG});
        const Size size = icon->getContentSize();
        addLabel(*icon, gifts[i].getString("n"), verdana(20).boxed(Size(1.5 * size.width, size.height)),
                 {.at = Point(0.5 * size.width, -0.5 * size.height)});
    }
}

void BindAccountLayer::onSendGiftCompletedCallback(const Dictionary&) {
    CUWarning::create(tr("Boot_check_giftbox"));
    removeFromParent();
}

}  // namespace tarnox
