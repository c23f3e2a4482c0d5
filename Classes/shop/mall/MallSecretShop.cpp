// The mall's third tab: the secret shop, whose list the server renews on a timer or, for diamonds, on request.

#include "Helper/Seams.h"
#include "engine/base/Numbers.h"
#include "shop/mall/MallBottomBar.h"
#include "shop/mall/MallScene.h"
#include "shop/mall/PriceType.h"
#include "widget/CUItem.h"
#include "widget/ControlBtnNoSwallow.h"
#include "widget/Countdown.h"
#include "widget/Information.h"
#include "widget/Kit.h"

namespace tarnox {
namespace {

constexpr int SHOP_CARD = 1;
constexpr int SHOP_PIECES = 2;
/// The tag of a card icon's button while its tap opens the card detail, so that the row keeps its selection.
constexpr int ICON_TAPPED = 1;
constexpr int ICON_IDLE = 0;
constexpr int ICON_PRIORITY = -20;
constexpr int DETAIL_PRIORITY = -25;
constexpr int DETAIL_Z = 100;
constexpr const char* ESSENCE_ICON = "Res/res/resource_jh.png";

std::string shopCountdownText(float seconds) {
    const auto [hours, minutes, secs] = splitTime(saturate<int>(seconds));
    return format("%s%02d:%02d:%02d", tr("Mall_refreshCountdown"), hours, minutes, secs);
}

}  // namespace

void MallScene::showSecretShop() {
    refreshButton_->setVisible(true);
    shopCountdownLabel_->setVisible(true);
    bottomBar_->switchType(MALLBAR_SECRET_SHOP);
    if (!hasShopReply_) {
        showRows({});
        return refreshBtnClicked(true);
    }
    showRows(makeShopRows());
    removeChildByTag(ShieldLayer::TAG);
}

std::vector<CUItem*> MallScene::makeShopRows() {
    std::vector<CUItem*> rows;
    for (const Dictionary& entry : shopReply_.getRecords("shop")) {
        const int type = entry.getInt("type");
        using MakeOffer = CUItem* (*)(CUItem::Text, int, int, CUItem::Text, CUItem::Text, CUItem::Text, int);
        const MakeOffer make = type == SHOP_CARD     ? static_cast<MakeOffer>(&CUItem::createMallItem)
                               : type == SHOP_PIECES ? &CUItem::createMallPiecesItem
                                                     : nullptr;
        if (!make) continue;
        CUItem* row = make(entry.getString("icon"), 0, entry.getInt("quality"), entry.getString("name"),
                           entry.getString("desc"), ESSENCE_ICON, entry.getInt("price"));
        row->setTag(entry.getInt("id"));
        row->setUserData(entry);
        row->setTouchEnabel(false);
        if (Node* icon = row->getChildByTag(CUItem::TAG_CARD_ICON)) {
            auto* button = ControlBtnNoSwallow::create("Res/race/race-0.png", {this, &MallScene::cardIconClicked});
            button->setContentSize(icon->getContentSize());
            button->setOpacity(0);
            button->setTouchPriority(ICON_PRIORITY);
            button->setUserData(entry.getDictionary("card"));
            place(*icon, button, {.at = icon->center(), .tag = ICON_IDLE});
        }
        rows.push_back(row);
    }
    return rows;
}

void MallScene::cardIconClicked(Node* button) {
    button->setTag(ICON_TAPPED);
    Seams::showCardOver(button->getUserData<Dictionary>(), DETAIL_PRIORITY, DETAIL_Z);
}

bool MallScene::takeIconTap(CUItem& row) {
    Node* icon = row.getChildByTag(CUItem::TAG_CARD_ICON);
    Node* button = icon ? icon->getChildByTag(ICON_TAPPED) : nullptr;
    if (!button) return false;
    button->setTag(ICON_IDLE);
    return true;
}

// There is no confirmation and no check of the essence here: the server refuses what the player cannot pay.
void MallScene::exchange(const CUItem& row) {
    addChild(ShieldLayer::create());
    NetConnect::requestLoading(
        this, [this](Dictionary) { exchanged(); }, nullptr, &MallScene::liftShield,
        apiRequest("shop", "exchange_goods", {{"shop_id", row.getTag()}}));
}

void MallScene::exchanged() {
    if (CUItem* row = selectedRow()) row->setSelected(false);
    selection_ = nullptr;
    CUWarning::create(tr("Mall_exchangeSuccess"));
    refreshBtnClicked(true);
}

void MallScene::liftShield() {
    removeChildByTag(ShieldLayer::TAG);
}

void MallScene::refreshBtnClicked() {
    refreshBtnClicked(false);
}

void MallScene::refreshBtnClicked(bool silent) {
    if (silent) {
        // Whatever lifts the exchange's shield: the rows of the reply, or the end of a request that brought none.
        NetConnect::requestHttp(this, &MallScene::refreshShopCompletedCallback, nullptr, &MallScene::liftShield,
                                apiRequest("shop", "shop_list"));
        return;
    }
    if (!hasShopReply_) return;
    const Dictionary user = shopReply_.getDictionary("user");
    if (user.getInt("refresh_num") < 1) return CUWarning::create(tr("Mall_todayGiveOut"));
    const int price = user.getInt("refresh_diamond");
    if (playerState().getDiamond() < price) {
        CUPopupLayer::create(tr("string_confirmBuy"), tr("Mall_buy_diamond_confirm_content"),
                             {this, &MallScene::buyDiamondConfirm});
        return;
    }
    CUPopupLayer::create(tr("string_confirmBuy"), makePurchaseQuestion(price, "to refresh secrect shop items"),
                         {this, &MallScene::refreshConfirm});
}

void MallScene::refreshConfirm(bool confirmed) {
    if (!confirmed) return;
    NetConnect::requestLoading(this, &MallScene::refreshShopCompletedCallback, apiRequest("shop", "manually_refresh"));
}

void MallScene::refreshShopCompletedCallback(Dictionary reply) {
    shopReply_ = reply;
    hasShopReply_ = true;
    const Dictionary user = shopReply_.getDictionary("user");
    // A total the reply leaves out is unknown, not zero: the player keeps what the last reply said.
    if (user.has("diamond")) playerState().setDiamond(user.getInt("diamond"));
    if (user.has("essence")) playerState().setEssence(user.getInt("essence"));

    const int remaining = user.getInt("remain_time");
    shop_ = {static_cast<float>(remaining), remaining > 0};
    const auto [hours, minutes, seconds] = splitTime(remaining);
    shopCountdownLabel_->setString(tr("UnFight_refresh_time2", hours, minutes, seconds));
    refreshBadge_->setNumber(user.getInt("refresh_num"));
    refreshPriceLabel_->setString(format("%d", user.getInt("refresh_diamond")));
    selectTab(TAB_SECRET_SHOP, true);
}

void MallScene::shopTick(float dt) {
    if (!shop_.running) return;
    shop_.seconds -= dt;
    // The list runs down on every tab, but is renewed only where the player sees it.
    if (currentTab_ != TAB_SECRET_SHOP) return;
    if (shop_.seconds > 0) return shopCountdownLabel_->setString(shopCountdownText(shop_.seconds));
    shop_.running = false;
    refreshBtnClicked(true);
}

}  // namespace tarnox
