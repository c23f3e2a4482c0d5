/*
 * Runs the sacrifice event's screen, from the data it is opened with to the prize popup. The board
 * is built first, since the button and the effect are placed on it. A press of the button passes
 * the checks on diamonds, chances and time, then plays an effect behind a shield; the end of the
 * effect sends the request, and the reply refreshes the texts, the cost and the count of chances.
 * The count lives both here and in the player state, and a one-second timer keeps the remaining
 * time that the checks read.
 */
#include "shop/events/SacrificeLayer.h"

#include "Helper/Seams.h"
#include "engine/base/Numbers.h"
#include "widget/Kit.h"

namespace tarnox {
namespace {

constexpr int BACK_PRIORITY = -1;
constexpr int BOARD_TAG = 1;
constexpr int BUTTON_PRIORITY = 1;
constexpr Color INK{181, 232, 252};
constexpr TextStyle PRIZE_TEXT = verdana(20, INK);

}  // namespace

Scene* SacrificeLayer::scene(Dictionary data) {
    return Scene::create(create(data));
}

SacrificeLayer* SacrificeLayer::create(Dictionary data) {
    return make<SacrificeLayer>(std::move(data));
}

bool SacrificeLayer::init(Dictionary data) {
    reply_ = data;
    // A stored count below zero is taken as zero, so the button starts out in its disabled
    // picture.
    chancesLeft_ = std::max(playerState().getSacrificeCount(), 0);
    addSubPageBackground(*this);
    CUTools::backButton(this, {this, &SacrificeLayer::onBack}, BACK_PRIORITY);
    addBoard();
    addButton();
    return true;
}

void SacrificeLayer::addBoard() {
    board_ = addSprite(*this, "Res/activity/sacrifice_bg.png", {.at = screenCenter(), .tag = BOARD_TAG});
    addSprite(*board_, "Res/activity/sacrifice_content.png", {.at = board_->at(0.3215, 0.47)});
    Label* title = addLabel(*board_, tr("Activity_sacrifice_title"), verdana(24, INK), {.at = board_->at(0.385, 0.94)});

    secondsLeft_ = reply_.getInt("remain_time");
    countdown_ = addLabel(
        *board_, "", verdana(18, INK),
        {.at = Point(title->getPositionX() + 0.6 * title->width(), title->getPositionY()), .anchor = anchors::LEFT});
    showCountdown();
    schedule(&SacrificeLayer::countDown, 1);

    content_ = addLabel(*board_, tr("Activity_sacrifice_content", reply_.getInt("num"), reply_.getInt("max_diamond")),
                        verdana(19, INK).boxed({0.29 * board_->width(), 0.45 * board_->height()}, Align::Left),
                        {.at = board_->at(0.625, 0.3), .anchor = anchors::BOTTOM_LEFT});
    Sprite* diamond = addSprite(*board_, "Res/res/resource_diamond.png", {.at = board_->at(0.65, 0.3)});
    cost_ = reply_.getInt("spend_diamond");
    costLabel_ = addLabel(*board_, tr("Activity_sacrifice_cost", cost_), verdana(20, palette::YELLOW),
                          {.at = rightOf(*diamond), .anchor = anchors::LEFT});
}

void SacrificeLayer::addButton() {
    // Called again when the chances run out, so the old button has to leave the board before the
    // new one is drawn over the same spot.
    if (button_) button_->removeFromParent();
    const char* image = chancesLeft_ < 1 ? "Res/activity/sacrifice_btn_disable.png" : "Res/activity/sacrifice_btn.png";
    // The disabled picture keeps the same callback: a press on it is still answered, with a
    // warning that tells why nothing happens.
    button_ = addImageButton(*board_, image, {this, &SacrificeLayer::sacrificeBtnCallBack}, BUTTON_PRIORITY,
                             {.at = board_->at(0.77, 0.17)});
}

void SacrificeLayer::showCountdown() {
    const int shown = std::max(secondsLeft_, 0);
    // Splits the seconds into hours, minutes and seconds: 3725 gives 1, 2 and 5.
    countdown_->setString(tr("Activity_sacrifice_time", shown / 3600, shown % 3600 / 60, shown % 60));
}

// ---- Handlers ----

void SacrificeLayer::countDown() {
    const int before = secondsLeft_;
    secondsLeft_ = subtractSaturating(secondsLeft_, 1);
    // Tests the value from before the step, so that zero is still drawn: from 1 the time falls to
    // 0 and is shown, and the next tick ends the timer.
    if (before <= 0) {
        unschedule(&SacrificeLayer::countDown);
        return;
    }
    showCountdown();
}

void SacrificeLayer::sacrificeBtnCallBack() {
    if (playerState().getDiamond() < cost_) return CUWarning::create(tr("Activity_sacrifice_diamond_no_enough"));
    if (chancesLeft_ <= 0) return CUWarning::create(tr("Activity_sacrifice_unable"));
    if (secondsLeft_ <= 0) return CUWarning::create(tr("Activity_sacrifice_over"));
    // Shields the layer while the effect runs; effectCallBack takes the shield off by its tag
    // before it sends the request.
    addChild(ShieldLayer::create());
    place(*board_, ParticleHelper::create("effect/particle/xianji", 4, true, {this, &SacrificeLayer::effectCallBack}),
          {.at = board_->at(0.32, 0.5)});
}

void SacrificeLayer::effectCallBack() {
    removeChildByTag(ShieldLayer::TAG);
    NetConnect::requestHttp(this, &SacrificeLayer::onCompletedCallback,
                            apiRequest("sacrifice", "exchange_sacrifice", {{"sacrifice_id", reply_.getInt("id", 1)}}));
}

void SacrificeLayer::onBack() {
    Director::shared().popScene();
}

// ---- Replies ----

Node* SacrificeLayer::makePrize(int diamonds) {
    Sprite* image = Sprite::create("Res/res/mall_diamond_1.png");
    addLabel(*image, format("%d", diamonds), verdana(24, INK),
             {.at = Point(image->width() - 4, 2), .anchor = anchors::BOTTOM_RIGHT});
    Label* text = makeLabel(tr("Activity_sacrifice_getdiamond", diamonds), PRIZE_TEXT);
    // Leaves one text height free between picture and text: a picture 80 high and a text 20 high
    // make a box of 120, with the text centred at 110. The width is that of the text, and both are
    // centred on it.
    Node* prize = makeBox({text->width(), 2 * text->height() + image->height()});
    place(*prize, image, {.at = Point(text->width() / 2, image->height() / 2)});
    place(*prize, text, {.at = Point(text->width() / 2, image->height() + 1.5 * text->height())});
    return prize;
}

void SacrificeLayer::onCompletedCallback(const Dictionary& reply) {
    Seams::announce(reply);

    // The same keys that the opening data has at its top level come here inside sacrifice_data.
    // The id sent with a request is still read from the opening data in reply_.
    const Dictionary result = reply.getDictionary("sacrifice_data");
    secondsLeft_ = result.getInt("remain_time");
    CUPopupLayer::createGoods(tr("System_gain"), makePrize(result.getInt("gain_diamond")));
    content_->setString(tr("Activity_sacrifice_content", result.getInt("num"), result.getInt("max_diamond")));
    cost_ = result.getInt("spend_diamond");
    costLabel_->setString(tr("Activity_sacrifice_cost", cost_));

    // Lowers the count before storing it, so layer and player state agree. Going from 3 to 2 keeps
    // the button; going from 1 to 0 rebuilds it as disabled.
    playerState().setSacrificeCount(--chancesLeft_);
    if (chancesLeft_ == 0) addButton();
}

}  // namespace tarnox
