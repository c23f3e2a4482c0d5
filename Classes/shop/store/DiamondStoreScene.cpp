/*
 * Sells diamond packs through the platform's SDK and shows the VIP progress that goes with them. A
 * purchase locks the screen, asks the server for an order, hands that order to the SDK and waits
 * for a notification with the outcome. openOrder_ names the pack that awaits an answer; success
 * credits its diamonds and refreshes the VIP panel, and backToIdle releases the screen again. A
 * pack's index in packs_ links its row, its price and its order.
 */
#include "shop/store/DiamondStoreScene.h"

#include <charconv>

#include "Helper/CUAdapter.h"
#include "Helper/SdkReport.h"
#include "Helper/Seams.h"
#include "engine/base/Numbers.h"
#include "engine/scene/AtlasLabel.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/ScrollView.h"
#include "shop/store/VIPPrivilegeLayer.h"
#include "widget/CUItem.h"
#include "widget/Kit.h"
#include "widget/RewardRow.h"
#include "widget/SideButtons.h"

namespace tarnox {
namespace {

constexpr int TAG_SCROLL_VIEW = 1011;
constexpr int TAG_WAITING_COVER = 1012;
constexpr int Z_COVER = 100;
constexpr int Z_PANEL = 3;
constexpr int Z_PANEL_TOP = 5;
constexpr int Z_CARD_DETAIL = 100;
constexpr int COVER_PRIORITY = -130;
constexpr int BACK_PRIORITY = -1;
constexpr float ROW_PITCH = 0.8f;
constexpr float SHIELD_SECONDS = 1;
constexpr float ANSWER_DELAY = 0.1f;
constexpr float VIP_FADE_SECONDS = 0.7f;
constexpr int SHOWN_REWARDS = 4;
// Fractions of the panel's width and height, one pair for each icon.
constexpr Point REWARD_SPOTS[SHOWN_REWARDS] = {{0.195, 0.23}, {0.405, 0.282}, {0.615, 0.282}, {0.824, 0.23}};
// The "t" of a reward that is a card. That SHOWN_REWARDS is also 4 has no bearing on it.
constexpr int CARD_REWARD = 4;
constexpr Color HINT_GREY{168, 185, 185};
/// Two VIP levels share a frame; levels past those of the last frame keep it.
constexpr int LAST_VIP_FRAME = 3;

/// The server that the player chose, whether it was stored as a number or as the text of one.
int serverId() {
    const std::string text = Settings::getString("SERVER_ID");
    int id = 0;
    // Text that does not start with a number leaves id at 0 and throws nothing. The result is the
    // fallback for the numeric read below.
    std::from_chars(text.data(), text.data() + text.size(), id);
    return Settings::getInt("SERVER_ID", id);
}

// Level 0 has frame 0, levels 1 and 2 frame 1, 3 and 4 frame 2, 5 and 6 frame 3. Level 9 is first
// cut to 6 and gets frame 3 too.
int vipFrame(int level) {
    return (std::clamp(level, 0, 2 * LAST_VIP_FRAME) + 1) / 2;
}

}  // namespace

Scene* DiamondStoreScene::scene(Dictionary reply) {
    return Scene::create(create(reply));
}

DiamondStoreScene* DiamondStoreScene::create(Dictionary reply) {
    return make<DiamondStoreScene>(reply);
}

bool DiamondStoreScene::init(Dictionary reply) {
    // Kept whole, because the VIP panel, its rewards and the privileges scene read from it later.
    mallReply_ = reply;
    packs_ = mallReply_.getDictionary("mall").getRecords("prepaid");
    setContentSize(visibleSize());
    addSubPageFrame(*this, "Res/title/title_buy_diamond.png");
    CUTools::backButton(this, {this, &DiamondStoreScene::onBack}, BACK_PRIORITY);
    // The SDK's outcome arrives through these two notifications, not as a result of SDKBuy, so
    // they are observed before a purchase can begin.
    Notifications::observe("SDK_BUY_SUCCESS", {this, [this](const Payload&) { SDKBuySuccess(); }});
    Notifications::observe("SDK_BUY_FAILURE", {this, [this](const Payload&) { SDKBuyFailure(); }});

    // Built first, since the scroll view takes its width from it. This call also creates vipPanel_
    // and the progress views that later updates write to.
    Node* content = getContainLayer();
    scrollView_ = ScrollView::create({content->width(), visibleSize().height}, content);
    scrollView_->scrollToTop();
    place(*this, scrollView_, {.at = Point((visibleSize().width - content->width()) / 2, 0), .tag = TAG_SCROLL_VIEW});

    addSideButtons(*this,
                   {{"Res/btn/common_btn_icon_buy.png", {this, &DiamondStoreScene::buyPressed}},
                    {"Res/btn/store_btn_icon_VIP_privilege.png", {this, &DiamondStoreScene::openVipPrivileges}}});
    return true;
}

// ---- Building ----

Node* DiamondStoreScene::getContainLayer() {
    const std::vector<CUItem*> rows = makeRows();
    Sprite* panel = makeVipPanel();
    // The first row stands for the size of them all. Without rows the content is just the panel,
    // at the panel's own width.
    const Size row = rows.empty() ? Size(panel->width(), 0) : rows.front()->getContentSize();
    // One pitch more than there are rows. Three rows of height 100 need 4 * 0.8 * 100 = 320, and
    // are placed at heights 130, 210 and 290.
    const float listHeight = rows.empty() ? 0 : (static_cast<float>(rows.size()) + 1) * ROW_PITCH * row.height;

    ColorLayer* content = ColorLayer::create({0, 0, 0, 0}, {row.width, listHeight + panel->height()});
    // Made from the last pack to the first, each above the one before: the first pack is at the top.
    for (std::size_t k = 1; k <= rows.size(); ++k) {
        place(*content, rows[rows.size() - k],
              {.at = Point(row.width / 2, 0.5 * row.height + static_cast<double>(k) * ROW_PITCH * row.height)});
    }
    place(*content, panel, {.at = content->at(0.5, 1), .anchor = anchors::TOP, .z = Z_PANEL});
    return content;
}

// The price list is a bare JSON array, so it is wrapped in an object before parsing. No list
// counts as an empty one, and a pack beyond its end gets an empty price text.
std::vector<CUItem*> DiamondStoreScene::makeRows() {
    // The SDK knows what each pack costs in the player's money: element n is the price of pack n.
    const std::vector<std::string> prices =
        Dictionary::parse(format("{\"prices\": %s}", CUAdapter::SDKGetPrices().value_or("[]"))).getStrings("prices");
    std::vector<CUItem*> rows;
    for (int n = 0; n < std::ssize(packs_); ++n) {
        const Dictionary& pack = packs_[static_cast<std::size_t>(n)];
        const bool more = pack.getString("desc") == "more";
        CUItem* row = more ? CUItem::createMallItem("Res/mall/mall_diamond_3.png", "MORE", "Click to get more offer",
                                                    "More Offer")
                           : CUItem::createMallItem(format("Res/mall/%s.png", pack.getString("icon")),
                                                    pack.getString("name"), pack.getString("desc"),
                                                    n < std::ssize(prices) ? prices[static_cast<std::size_t>(n)] : "");
        // createOrder reads this tag back as an index into packs_. The offer row carries
        // MORE_OFFERS instead, which sends its taps to moreOffers.
        row->setTag(more ? MORE_OFFERS : n);
        row->setDelegate(this);
        rows.push_back(row);
    }
    return rows;
}

Sprite* DiamondStoreScene::makeVipPanel() {
    const Dictionary vip = mallReply_.getDictionary("mall").getDictionary("vip");
    // Must be set before the setters below, which hang their views on vipPanel_. updateVipInfo
    // runs the same setters again after a purchase.
    vipPanel_ = Sprite::create("Res/mall/store/store_bg_vip_privilege.png");
    Sprite& panel = *vipPanel_;
    addSprite(panel, "Res/mall/store/store_label_VIP.png", {.at = panel.at(0.133, 0.87)});
    setVipLevel(vip);

    Sprite* slot = addSprite(panel, "Res/mall/store/store_vip_process_slot.png", {.at = panel.at(0.67, 0.95)});
    progressBar_ = ProgressTimer::create("Res/mall/store/store_vip_process.png", ProgressTimer::Type::Bar);
    // With the midpoint at the left and change along x only, the bar grows from its left edge to
    // the right.
    progressBar_->setMidpoint(anchors::LEFT);
    progressBar_->setBarChangeRate({1, 0});
    place(*slot, progressBar_, {.at = slot->center()});
    progressLabel_ = addLabel(*slot, "", helveticaBold(20), {.at = slot->center()});
    setProgress(vip);
    setRechargeHint(vip);

    Sprite* title = addSprite(panel, format("Res/mall/store/store_title_vip%i.png", vip.getInt("vip_level")),
                              {.at = panel.at(0.5, 0.628), .z = Z_PANEL_TOP});
    addLabel(panel, vip.getString("vip_title"), verdana(19).wrapped(title->width()),
             {.at = title->getPosition() - Point(0, title->height() / 4), .anchor = anchors::TOP, .z = Z_PANEL_TOP});
    addRewardIcons(panel);
    setReceiveButton(vip);
    return vipPanel_;
}

void DiamondStoreScene::addRewardIcons(Sprite& panel) {
    const Dictionary vip = mallReply_.getDictionary("mall").getDictionary("vip");
    const std::vector<Dictionary> rewards = vip.getRecords("vip_icon");
    // Rewards past the fourth are not shown; with fewer, the remaining spots stay bare.
    for (int i = 0; i < std::min(SHOWN_REWARDS, static_cast<int>(rewards.size())); ++i) {
        const Dictionary& reward = rewards[static_cast<std::size_t>(i)];
        const Point spot = panel.at(REWARD_SPOTS[i].x, REWARD_SPOTS[i].y);
        Node* shown = CUTools::GetResIconForDic(reward);
        // Card records are keyed by the reward's "d" written as text: a "d" of 12 looks up "12".
        const auto card = vip.getDictionary("vip_card").findDictionary(format("%i", reward.getInt("d")));
        // A card's icon opens its detail; one whose record is missing is only a picture.
        if (reward.getInt("t") == CARD_REWARD && card) {
            ControlButton* button = makeIconButton(shown, {this, &DiamondStoreScene::cardIconClicked}, BACK_PRIORITY);
            // The record travels with the button, so that cardIconClicked needs no lookup of its
            // own.
            button->setUserData(*card);
            shown = button;
        }
        place(panel, shown, {.at = spot, .z = Z_PANEL_TOP});
    }
}

// Replaces the number and the frame. On the first call the weak references are empty and nothing
// is removed; later the old views must go, or the new ones would pile up on them.
void DiamondStoreScene::setVipLevel(const Dictionary& vip) {
    const int level = vip.getInt("user_vip_level");
    if (const auto number = levelNumber_.lock()) number->removeFromParent();
    if (const auto frame = levelFrame_.lock()) frame->removeFromParent();
    levelNumber_ = place(*vipPanel_, makeVipNumber(level), {.at = vipPanel_->at(0.244, 0.78)});
    levelFrame_ = addSprite(*vipPanel_, format("Res/mall/store/store_frame_VIP_%i.png", vipFrame(level)),
                            {.at = vipPanel_->at(0.16, 0.881), .z = Z_PANEL_TOP});
}

// With 300 of 1200 diamonds the bar stands at 25 percent and the label reads 300/1200. Above the
// goal the bar stops at 100, while the label still gives the real amount.
void DiamondStoreScene::setProgress(const Dictionary& vip) {
    const double current = vip.getDouble("current_diamond");
    const double next = vip.getDouble("next_diamond");
    // Without a goal there is nothing left to fill.
    const double share = next > 0 ? std::clamp(current / next, 0.0, 1.0) : 1.0;
    progressBar_->setPercentage(static_cast<float>(share * 100));
    // The amounts are read as doubles, and saturate brings them into the range of the int that the
    // format expects.
    progressLabel_->setString(format("%i/%i", saturate<int>(current), saturate<int>(next)));
}

void DiamondStoreScene::setRechargeHint(const Dictionary& vip) {
    const int level = vip.getInt("user_vip_level");
    const int next = vip.getInt("next_vip_level");
    // Equal levels mean that there is no next one to reach, so both labels go.
    if (level == next) {
        if (const auto hint = rechargeHint_.lock()) hint->removeFromParent();
        if (const auto label = nextLevelLabel_.lock()) label->removeFromParent();
        return;
    }
    // At 300 of 1200 diamonds, 900 are missing.
    const int missing = saturate<int>(vip.getDouble("next_diamond") - vip.getDouble("current_diamond"));
    const std::string hintText = tr("Mall_rechargeYouWill", missing);
    const std::string levelText = format("VIP %i", next);
    // After a purchase, labels that are still there only get new texts.
    if (const auto hint = rechargeHint_.lock()) {
        hint->setString(hintText);
        if (const auto label = nextLevelLabel_.lock()) return label->setString(levelText);
    }
    Label* hint = addLabel(*vipPanel_, hintText, verdana(20, HINT_GREY),
                           {.at = vipPanel_->at(0.82, 0.84), .anchor = anchors::RIGHT});
    rechargeHint_ = hint;
    nextLevelLabel_ = addLabelAfter(*hint, levelText, helveticaBold(20, palette::YELLOW));
}

// Built anew on each call, since the image depends on whether a gift can be claimed. When none
// can, the button stays in view in grey and its menu is disabled.
void DiamondStoreScene::setReceiveButton(const Dictionary& vip) {
    if (const auto old = receiveButton_.lock()) old->removeFromParent();
    const bool claimable = vip.getInt("is_award") != 0;
    const std::string image = format("Res/mall/store/store_btn_receive_packs%s.png", claimable ? "" : "_gray");
    MenuItem* item = MenuItem::create(image, image, {this, [](Node*) { NetConnect::pushScene(TARGET_VIP_GIFT); }});
    Menu* menu = Menu::create({item});
    menu->setEnabled(claimable);
    receiveButton_ =
        place(*vipPanel_, menu, {.at = Point(vipPanel_->width() / 2, 0.25 * item->height()), .z = Z_PANEL_TOP});
}

// ---- Handlers ----

void DiamondStoreScene::itemDidSelected(CUItem* row) {
    // During a purchase a tap must not change the selection, so the row's mark is set back to what
    // selection_ says.
    if (busy_) return row->setSelected(selection_.lock().get() == row);
    CUItem* previous = selection_.lock().get();
    // The first tap on a row selects it; a second tap on the same row acts like the buy button.
    if (previous && previous->getTag() == row->getTag()) {
        row->setSelected(true);
        return row->getTag() == MORE_OFFERS ? moreOffers() : startPurchase();
    }
    if (previous) previous->setSelected(false);
    selection_ = row;
    row->setSelected(true);
}

void DiamondStoreScene::buyPressed() {
    CUItem* row = selection_.lock().get();
    if (!row) return CUWarning::create(tr("string_pleaseSelect"));
    if (row->getTag() == MORE_OFFERS) return moreOffers();
    if (busy_) return;
    startPurchase();
}

void DiamondStoreScene::moreOffers() {
    busy_ = false;
    scrollView_->setTouchEnabled(true);
    SdkReport(SdkReport::STORE_OFFER, serverId()).send();
}

// Callers check busy_ first. What is locked here, the flag, the cover and the scrolling, is
// released together in backToIdle, so each way a purchase can end has to lead there.
void DiamondStoreScene::startPurchase() {
    busy_ = true;
    ColorLayer* cover = ColorLayer::create({0, 0, 0, 150}, visibleSize());
    // It only darkens: the shield and the busy flag hold the screen.
    cover->setTouchPriority(COVER_PRIORITY);
    addLabel(*cover, "waiting", verdana(20), {.at = cover->center()});
    addChild(cover, Z_COVER, TAG_WAITING_COVER);
    scrollView_->setTouchEnabled(false);
    createOrder();
}

// Puts up the shield, which has to come down on both ways out: createOrderCallback ends it when
// the server has made an order, orderEnded when there is none.
void DiamondStoreScene::createOrder() {
    ShieldLayer::createAndAdd(this);
    const int index = selection_.lock() ? selection_.lock()->getTag() : MORE_OFFERS;
    // An index outside packs_ ends the attempt before a request is made, and the screen is
    // released at once.
    if (index < 0 || index >= std::ssize(packs_)) return orderEnded();
    // The server knows the pack by its id; openOrder_ keeps the index, which nextFrame needs to
    // find the record.
    const int pack = packs_[static_cast<std::size_t>(index)].getInt("id");
    NetConnect::requestLoading(
        this,
        [this, index](Dictionary reply) {
            // Must come before createOrderCallback. That may call SDKBuyFailure, which does
            // nothing without an open order and would leave the screen locked.
            openOrder_ = index;
            createOrderCallback(reply);
        },
        nullptr, &DiamondStoreScene::orderEnded,
        apiRequest("mall", "create_order", {{"mall_id", pack}, {"platform_type", playerState().getPlatform()}}));
}

void DiamondStoreScene::cardIconClicked(Node* button) {
    // Added to the running scene and not to this layer, so its z-order counts among that scene's
    // children.
    runningScene()->addChild(Seams::cardDetail(button->getUserData<Dictionary>()), Z_CARD_DETAIL);
}

void DiamondStoreScene::openVipPrivileges() {
    Director::shared().pushScene(VIPPrivilegeLayer::scene(mallReply_), Fade{VIP_FADE_SECONDS});
}

void DiamondStoreScene::onBack() {
    Director::shared().popScene();
}

// ---- Answers ----

void DiamondStoreScene::createOrderCallback(Dictionary reply) {
    ShieldLayer::destructionFromTarget(this, SHIELD_SECONDS);
    // Only held here. The panel shows it once the SDK reports success, so a failed purchase leaves
    // the display unchanged.
    vipRecord_ = reply.findDictionary("user_vip");
    // Only an SDK manager gives a price list; without one, nobody would ever answer the order.
    if (!CUAdapter::SDKGetPrices()) return SDKBuyFailure();
    CUAdapter::SDKBuy(reply.getDictionary("order_info"));
}

void DiamondStoreScene::orderEnded() {
    removeChildByTag(ShieldLayer::TAG);
    backToIdle();
}

void DiamondStoreScene::SDKBuySuccess() {
    // The order stays open and the screen locked until nextFrame runs.
    scheduleOnce(&DiamondStoreScene::nextFrame, ANSWER_DELAY);
}

void DiamondStoreScene::nextFrame() {
    // An answer pays for the order that is open, once: a repeated or stray one pays for nothing.
    const std::optional<int> order = std::exchange(openOrder_, std::nullopt);
    if (!order) return;
    // The index was checked in createOrder and packs_ is filled only in init, so it still fits.
    // With 50 diamonds and an "obtain" of 100, the player now has 150.
    playerState().setDiamond(
        addSaturating(playerState().getDiamond(), packs_[static_cast<std::size_t>(*order)].getInt("obtain")));
    backToIdle();
    updateVipInfo(vipRecord_);
}

void DiamondStoreScene::SDKBuyFailure() {
    // Tests and closes the order in one step: a second failure, or one that follows a credited
    // success, shows no warning.
    if (!std::exchange(openOrder_, std::nullopt)) return;
    CUWarning::create(tr("Mall_buyFailed"));
    backToIdle();
}

// Does not touch openOrder_; the two answer handlers empty it before they call this.
void DiamondStoreScene::backToIdle() {
    busy_ = false;
    removeChildByTag(TAG_WAITING_COVER);
    scrollView_->setTouchEnabled(true);
}

void DiamondStoreScene::updateVipInfo(const std::optional<Dictionary>& record) {
    // A reply without "user_vip" leaves the panel as it was. The record needs the same keys as the
    // "vip" one that the panel was built from, since the same setters read it.
    if (!record) return;
    setVipLevel(*record);
    setProgress(*record);
    setRechargeHint(*record);
    setReceiveButton(*record);
}

}  // namespace tarnox
