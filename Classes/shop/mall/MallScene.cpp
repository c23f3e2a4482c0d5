/*
 * Runs the mall: tabs of summon offers, items and the secret shop, with one row list that is
 * refilled for each tab. A tap selects a row, and the buy button, or a second tap, sends that row
 * through the checks of its tab to buyConfirm, which asks the server. The reply ends in
 * buyCompletedCallback, which updates the counts and the balance and, for a summon, opens a
 * BingoCard above the mall. Data from the server sits in mallReply_; refreshMall replaces it and
 * rebuilds the open tab. A timer of one second drives the countdowns.
 */
#include "shop/mall/MallScene.h"

#include "Helper/CUAdapter.h"
#include "Helper/SdkReport.h"
#include "Helper/Seams.h"
#include "engine/base/Numbers.h"
#include "shop/mall/BingoCard.h"
#include "shop/mall/MallBottomBar.h"
#include "shop/mall/PriceType.h"
#include "shop/store/DiamondStoreScene.h"
#include "widget/CUItem.h"
#include "widget/CUTab.h"
#include "widget/Countdown.h"
#include "widget/Information.h"
#include "widget/Kit.h"
#include "widget/RowList.h"
#include "widget/SideButtons.h"

namespace tarnox {
namespace {

constexpr int TAG_TABS = 19;
constexpr int TAG_REFRESH_BUTTON = 1000;
constexpr int Z_BOTTOM_BAR = 5;
constexpr int Z_RESULT = 5;
constexpr int Z_SHOP_COUNTDOWN = 10;
constexpr int BACK_PRIORITY = -1;
constexpr float LIST_TOP_MARGIN = 105;
/// Rows of the summon tab stand apart; the others overlap by their clear margins.
constexpr float SUMMON_PITCH = 1;
constexpr float LIST_PITCH = 0.8f;
constexpr float LIST_EXTRA_WIDTH = 5;
constexpr float STORE_FADE_SECONDS = 0.7f;
/// The tutorial has shown the mall once this many guides are finished; until then a second tap does not buy.
constexpr int MALL_GUIDES = 6;

// The summon offers' own codes.
constexpr int FREE_DRAW_CATE = 1;
constexpr int ITEM_SUMMON = 9;
constexpr int NO_TIP_SUMMON = 10;
constexpr int CARD_SUMMON = 1;
// Stands in for a number the reply does not hold. It is neither zero nor positive, so an offer
// without free_remain_time or free_num never passes for a free draw.
constexpr int MISSING = -1;

// The line of help under an offer: how many draws until a card of the promised quality is certain,
// taken from card_four or card_five, or how many purchases are left.
enum class Tip { None, FourStar, FiveStar, BuyTimes };

/// Each purchase of an item today raises its price by its increment.
int priceOf(const Dictionary& item, int bought) {
    // With a price of 100, an increment of 20 and 3 bought, the next one costs 160. The saturating
    // steps hold a huge price at the limit of int where plain arithmetic would overflow.
    return addSaturating(item.getInt("price", MISSING), multiplySaturating(item.getInt("price_inmt", MISSING), bought));
}

std::string freeDrawText(float seconds) {
    const auto [hours, minutes, secs] = splitTime(saturate<int>(seconds));
    return tr("Mall_canFree", hours, minutes, secs);
}

Label* makeCardTips(int remaining, int quality) {
    // Zero means that the very next draw keeps the promise, which has a text of its own in green;
    // otherwise the number of draws is named in red.
    if (remaining != 0) return makeLabel(tr("string_nTimesMustStar", quality, remaining), verdana(20, palette::RED));
    return makeLabel(tr("string_nowMustStar", quality), verdana(20, palette::GREEN));
}

Label* makeTip(Tip tip, const Dictionary& offer) {
    const int quality = offer.getInt("card_quality", MISSING);
    switch (tip) {
        case Tip::FourStar: return makeCardTips(offer.getInt("card_four", MISSING), quality);
        case Tip::FiveStar: return makeCardTips(offer.getInt("card_five", MISSING), quality);
        case Tip::BuyTimes: {
            const int left = offer.getInt("free_min", MISSING);
            return makeLabel(tr("Widget_buy_times", left, offer.getInt("free_max", MISSING)),
                             verdana(20, left != 0 ? palette::GREEN : palette::RED));
        }
        case Tip::None: break;
    }
    // Reached for Tip::None alone; callers have to test for null before placing the label.
    return nullptr;
}

bool hasFreeDraw(const Dictionary& offer) {
    // Both must hold: the waiting time is over, and at least one free draw is left.
    return offer.getInt("free_remain_time", MISSING) == 0 && offer.getInt("free_num", MISSING) > 0;
}

std::string mallImage(std::string_view name, std::string_view suffix = {}) {
    return format("Res/mall/%s%s.png", name, suffix);
}

}  // namespace

Scene* MallScene::scene(Dictionary reply, int tab) {
    return Scene::create(create(reply, tab));
}

MallScene* MallScene::create(Dictionary reply, int tab) {
    return make<MallScene>(reply, tab);
}

bool MallScene::init(Dictionary reply, int tab) {
    mallReply_ = reply;
    setContentSize(visibleSize());
    addSubPageBackground(*this);
    // The order matters: addList measures the refresh button, its badge and the tabs, so buttons
    // and tabs come first, and the strip then needs the list's position.
    addButtons();
    addTabs();
    addList();
    bottomBar_ = place(*this, MallBottomBar::create(MALLBAR_SUMMON_ITEMS), {.at = Point(), .z = Z_BOTTOM_BAR});
    // Both of the strip's panels are as high, and the list reaches down under them.
    list_->setCoveredBelow(bottomBar_->boundingBox().maxY() - list_->getPositionY());
    addShopCountdownLabel();
    CUTools::backButton(this, {this, &MallScene::backBtnClicked}, BACK_PRIORITY);
    schedule(&MallScene::countdown, 1.0f);

    if (tab != TAB_SUMMON) {
        getChildByTag<CUTab>(TAG_TABS)->selectTab(tab);
    } else {
        // Forced, so that the first rows are built whatever currentTab_ holds; the plain call
        // would return early if it already named this tab.
        selectTab(TAB_SUMMON, true);
    }
    return true;
}

void MallScene::addTabs() {
    CUTab* tabs = CUTab::create({tr("Mall_summon"), tr("string_buyItem"), tr("string_mystery")});
    place(*this, tabs, {.at = onScreen(0.02, 0.97), .anchor = anchors::TOP_LEFT, .tag = TAG_TABS})->setDelegate(this);
}

void MallScene::addButtons() {
    const std::vector<Node*> buttons =
        addSideButtons(*this, {{"Res/btn/common_btn_icon_buy.png", {this, &MallScene::buyBtnClicked}},
                               {"Res/btn/mall_btn_icon_buy_diamond.png", {this, &MallScene::diamondStoreBtnClicked}},
                               {"Res/btn/btn_icon_refresh.png", {this, [this] { refreshBtnClicked(); }}}});
    // The refresh button is the last of the three; it stays hidden until a tab has use for it.
    refreshButton_ = buttons.back();
    refreshButton_->setTag(TAG_REFRESH_BUTTON);
    refreshButton_->setVisible(false);

    const Size button = refreshButton_->getContentSize();
    refreshBadge_ = place(*refreshButton_, Information::create("0"),
                          {.at = Point(-0.4 * button.width, 0.3 * button.height), .anchor = anchors::CENTER});
    Sprite* diamond = addSprite(*refreshButton_, "Res/res/resource_diamond.png",
                                {.at = Point(-0.1 * button.width, -0.6 * button.height), .scale = 0.7});
    refreshPriceLabel_ = addLabel(
        *refreshButton_, "0", verdana(20),
        {.at = Point(diamond->getPositionX() + 0.4 * diamond->boundingBox().size.width, diamond->getPositionY()),
         .anchor = anchors::LEFT});
}

void MallScene::addList() {
    const Node* tabs = getChildByTag(TAG_TABS);
    const float tabX = tabs->getPositionX();
    // The side buttons all have the buy button's size.
    const float width = onScreen(0.99, 0).x - refreshButton_->width() - tabX;
    // What is left under the top margin, less the height of the badge. On a screen 640 high with a
    // badge of 30 the list is 505 high, and its lower edge comes to rest at 30.
    const float height = visibleSize().height - LIST_TOP_MARGIN - refreshBadge_->height();
    list_ = place(*this, RowList::create({width, height}, {.pitch = SUMMON_PITCH, .bottomMargin = SUMMON_PITCH}),
                  {.at = Point(tabX, visibleSize().height - LIST_TOP_MARGIN - height)});
    list_->onRowTapped({this, &MallScene::rowTapped});
}

void MallScene::addShopCountdownLabel() {
    // These two sprites are made for their widths alone and are not added to the scene.
    const float left = Sprite::create("Res/common/common_panel_left_bottom_type_2.png")->width();
    const float right = Sprite::create("Res/common/common_panel_right_bottom_type_1.png")->width();
    // The middle of the gap between the two bottom panels: widths of 400 and 200 on a screen of
    // 1000 leave 400 to 800, so the label is centred at 600.
    const float x = (left + visibleSize().width - right) / 2;
    shopCountdownLabel_ = addLabel(*this, "", helveticaBold(24, palette::LIGHT_BLUE),
                                   {.at = Point(x, 0), .anchor = anchors::BOTTOM, .z = Z_SHOP_COUNTDOWN});
}

void MallScene::onEnter() {
    Seams::executeGuide(this);
}

// BingoCard::onBack schedules this on the mall, so that the tutorial goes on after the result has
// closed.
void MallScene::guide(float) {
    Seams::executeGuide(this);
}

// ---- Tabs ----

void MallScene::selectTab(int tab) {
    // Choosing the tab that is already open leaves its rows and its selection alone.
    selectTab(tab, false);
}

void MallScene::selectTab(int tab, bool force) {
    purchaseForm_ = 0;
    if (tab == currentTab_ && !force) return;
    currentTab_ = tab;
    // Cleared before the rows are made, because makeSummonRow sets it again if an offer shows the
    // countdown.
    freeDrawLabel_ = nullptr;
    // The old row is unmarked while it can still be reached; after the next line nothing here
    // points to it.
    if (CUItem* row = selectedRow()) row->setSelected(false);
    selection_ = nullptr;
    // Every tab starts from the same state, without refresh button and shop countdown and with the
    // summon strip; what a tab needs beyond that is up to its own branch below.
    refreshButton_->setVisible(false);
    shopCountdownLabel_->setVisible(false);
    bottomBar_->switchType(MALLBAR_SUMMON_ITEMS);

    switch (tab) {
        case TAB_SUMMON: showRows(makeSummonRows()); break;
        case TAB_ITEMS: showRows(makeItemRows()); break;
        case TAB_SECRET_SHOP: showSecretShop(); break;
        // An unknown tab shows an empty list in place of the rows of the tab before it.
        default: showRows({});
    }
}

void MallScene::showRows(const std::vector<CUItem*>& rows) {
    // rows_ is filled first, as the list takes its rows from there.
    rows_.assign(rows.begin(), rows.end());
    const float pitch = currentTab_ == TAB_SUMMON ? SUMMON_PITCH : LIST_PITCH;
    list_->setStacking({.pitch = pitch, .bottomMargin = pitch});
    // The view takes the width of the first row and a little more, while its height stays. Without
    // rows there is nothing to measure, so the former size remains.
    if (!rows.empty()) list_->setViewSize({rows.front()->width() + LIST_EXTRA_WIDTH, list_->height()});
    list_->setRows(rows_, RowList::Scroll::Keep);
}

CUItem* MallScene::selectedRow() const {
    // Null when nothing is selected or the selected row has been destroyed. The plain pointer does
    // not keep the row alive, so it must not be held beyond a rebuild of the list.
    return selection_.lock().get();
}

// ---- Rows ----

std::vector<CUItem*> MallScene::makeSummonRows() {
    std::vector<CUItem*> rows;
    for (const Dictionary& offer : mallReply_.getDictionary("mall").getRecords("card")) {
        rows.push_back(makeSummonRow(offer));
    }
    return rows;
}

CUItem* MallScene::makeSummonRow(const Dictionary& offer) {
    const int priceType = offer.getInt("price_type", MISSING);
    const int cate = offer.getInt("cate", MISSING);
    const int type = offer.getInt("type", 0);
    // An offer priced in gold is shown as free, with a text and no currency icon.
    std::string priceText = priceType == PRICE_GOLD ? tr("string_free") : std::string();
    const std::string_view icon = priceType == PRICE_GOLD ? std::string_view() : priceIcon(priceType);

    Tip tip = Tip::None;
    Label* countdownLabel = nullptr;
    if (priceType == PRICE_DIAMONDS && cate == FREE_DRAW_CATE) {
        // A free draw that is ready replaces the price by its own text. For a card offer with
        // free_remain_time 0 and free_num 1 that is Mall_freeTime with the four-star tip; with
        // 3600 seconds left it is the countdown with the same tip.
        if (hasFreeDraw(offer)) {
            priceText = tr("Mall_freeTime");
            tip = type == ITEM_SUMMON ? Tip::BuyTimes : type == NO_TIP_SUMMON ? Tip::None : Tip::FourStar;
        } else if (type != ITEM_SUMMON && type != NO_TIP_SUMMON) {
            // A countdown that has already started goes on; a new one starts only with time to count.
            const int remaining = offer.getInt("free_remain_time", MISSING);
            if (!freeDraw_.running && remaining > 0) freeDraw_ = {static_cast<float>(remaining), true};
            if (freeDraw_.running && freeDraw_.seconds > 0) {
                countdownLabel = makeLabel(freeDrawText(freeDraw_.seconds), verdana(20, palette::YELLOW));
            }
            tip = Tip::FourStar;
        } else {
            tip = type == ITEM_SUMMON ? Tip::BuyTimes : Tip::None;
        }
    } else if (priceType == PRICE_DIAMONDS) {
        tip = Tip::FiveStar;
    } else if (priceType == PRICE_ANGEL) {
        tip = Tip::FourStar;
    }

    const std::string bg = offer.getString("bg");
    CUItem* row = CUItem::createMallItem(mallImage(bg), mallImage(bg, "_selected"), offer.getString("name"),
                                         offer.getString("desc"), priceText, icon, offer.getInt("price", MISSING));
    // The id is what a purchase sends as mall_id, and the whole offer travels with the row for the
    // checks made when buying.
    row->setTag(offer.getInt("id", MISSING));
    row->setUserData(offer);
    // Rows do not take touches themselves; the list reports a tap to rowTapped.
    row->setTouchEnabel(false);
    if (countdownLabel) {
        place(*row, countdownLabel, {.at = row->at(0.6, 0.13), .anchor = anchors::LEFT});
        // freeDrawTick writes the remaining time into this label each second, so the row need not
        // be rebuilt.
        freeDrawLabel_ = countdownLabel;
    }
    if (Label* line = makeTip(tip, offer)) place(*row, line, {.at = row->at(0.35, 0.25), .anchor = anchors::LEFT});
    return row;
}

std::vector<CUItem*> MallScene::makeItemRows() {
    const std::vector<Dictionary> items = mallReply_.getDictionary("mall").getRecords("item");
    // The counts are set to zero for the first list of items only. Later rebuilds keep them, so a
    // price raised by purchases stays raised after a refresh.
    if (!std::exchange(boughtFilled_, true)) {
        for (const Dictionary& item : items) bought_[item.getInt("id", MISSING)] = 0;
    }
    std::vector<CUItem*> rows;
    for (const Dictionary& item : items) {
        const int id = item.getInt("id", MISSING);
        const int bought = bought_[id];
        CUItem* row =
            CUItem::createMallItem(mallImage(item.getString("icon")), item.getString("name"), item.getString("desc"),
                                   priceIcon(item.getInt("price_type", MISSING)), priceOf(item, bought),
                                   subtractSaturating(item.getInt("free_num", MISSING), boughtSinceLoad_[id]),
                                   item.getInt("free_max", MISSING));
        row->setTag(id);
        row->setUserData(item);
        row->setTouchEnabel(false);
        rows.push_back(row);
    }
    return rows;
}

// ---- Handlers ----

void MallScene::rowTapped(int index) {
    CUItem* row = list_->getRow<CUItem>(index);
    if (!row) return;
    // In the secret shop a tap on a row's icon is used up by takeIconTap and must neither select
    // nor buy.
    if (currentTab_ == TAB_SECRET_SHOP && takeIconTap(*row)) return;
    CUItem* previous = selectedRow();
    // Tags are compared, so a tap on the row that is already selected counts as an order to buy,
    // once the tutorial is past this point.
    if (previous && playerState().getGuide() > MALL_GUIDES && previous->getTag() == row->getTag()) {
        return buyBtnClicked();
    }
    // During the tutorial a second tap on the same row comes this far; it must not be unmarked, as
    // it stays selected.
    if (previous && previous != row) previous->setSelected(false);
    selection_ = row;
    row->setSelected(true);
}

void MallScene::buyBtnClicked() {
    CUItem* row = selectedRow();
    if (!row) return CUWarning::create(tr("string_pleaseSelect"));
    const auto entry = row->getUserData<Dictionary>();
    // Kept until buyConfirm copies it into the purchase, since a popup may lie between the two.
    purchasePrice_ = entry.getInt("price", MISSING);
    switch (currentTab_) {
        case TAB_SUMMON: return buySummon(entry);
        case TAB_ITEMS: return buyItem(entry);
        case TAB_SECRET_SHOP: return exchange(*row);
        default: return;
    }
}

void MallScene::buySummon(const Dictionary& offer) {
    // A free draw has its waiting time over, one draw left and the free-draw category; it skips
    // the question even though the offer is priced in diamonds.
    const bool freeDraw = offer.getInt("free_remain_time", MISSING) == 0 && offer.getInt("free_num", MISSING) == 1 &&
                          offer.getInt("cate", MISSING) == FREE_DRAW_CATE;
    if (offer.getInt("price_type", MISSING) == PRICE_DIAMONDS && !freeDraw) {
        return showPopupBox(offer.getInt("price", MISSING), offer.getString("name"));
    }
    // Free draws and offers in other currencies go on as if the player had already agreed.
    buyConfirm(true);
}

void MallScene::buyItem(const Dictionary& item) {
    const int id = item.getInt("id", MISSING);
    const int bought = bought_[id];
    const int limit = item.getInt("free_max", MISSING);
    // What the row shows as left: goods bought earlier in the day count against the limit too.
    const int left = subtractSaturating(item.getInt("free_num", MISSING), boughtSinceLoad_[id]);
    // With free_num 2 and 2 bought since the last reply, left is 0 and the purchase stops here,
    // before the server is asked.
    if (left <= 0 || bought == limit) {
        return CUWarning::create(tr("Mall_upVIPLevelCanBuymore"));
    }
    if (bought > limit) {
        Node* content = makeBox({400, 150});
        Label* line = addLabel(*content, tr("Mall_upVIPLevelCanBuyMore"), helveticaBold(24).wrapped(400),
                               {.at = content->center()});
        addLabel(*content, tr("Mall_todayGiveOut"), helveticaBold(24, palette::YELLOW),
                 {.at = above(*line), .anchor = anchors::BOTTOM});
        CUPopupLayer::createRecharge(content, {this, [this](bool go) {
                                                   if (go) diamondStoreBtnClicked();
                                               }});
        return;
    }
    if (item.getInt("price_type", MISSING) == PRICE_DIAMONDS) {
        // The question names the raised price, the same one the row shows.
        return showPopupBox(priceOf(item, bought), item.getString("name"));
    }
    buyConfirm(true);
}

void MallScene::showPopupBox(int price, std::string_view name) {
    // Without enough diamonds the popup offers the store, and its answer goes to
    // buyDiamondConfirm, so agreeing there buys nothing yet.
    if (playerState().getDiamond() < price) {
        CUPopupLayer::create(tr("string_confirmBuy"), tr("Mall_buy_diamond_confirm_content"),
                             {this, &MallScene::buyDiamondConfirm});
        return;
    }
    CUPopupLayer::create(tr("string_confirmBuy"), makePurchaseQuestion(price, name), {this, &MallScene::buyConfirm});
}

void MallScene::buyConfirm(bool confirmed) {
    CUItem* row = selectedRow();
    // The list may have been rebuilt while the popup was open, so the selected row is looked up
    // again and can be gone.
    if (!confirmed || !row) return;
    // A copy of everything the reply will need. By the time it arrives the selection may be
    // cleared, the rows replaced or another tab open, so the callback must not read those members.
    const Purchase purchase{row->getUserData<Dictionary>(), row->getTag(), purchasePrice_, currentTab_};
    const auto done = [this, purchase](Dictionary reply) { buyCompletedCallback(purchase, reply); };
    if (currentTab_ == TAB_SUMMON) {
        NetConnect::requestLoading(this, done, apiRequest("mall", "lucky_card", {{"mall_id", purchase.id}}));
    } else if (currentTab_ == TAB_ITEMS) {
        NetConnect::requestLoading(this, done, apiRequest("mall", "buy_item", {{"mall_id", purchase.id}}));
    }
}

void MallScene::buyDiamondConfirm(bool confirmed) {
    if (confirmed) NetConnect::pushScene(TARGET_DIAMOND_STORE);
}

void MallScene::diamondStoreBtnClicked() {
    // The store is built from the mall's reply that is already held, without asking the server
    // first.
    Director::shared().pushScene(DiamondStoreScene::scene(mallReply_), Fade{STORE_FADE_SECONDS});
}

void MallScene::backBtnClicked() {
    Director::shared().popScene();
}

void MallScene::countdown(float dt) {
    freeDrawTick(dt);
    shopTick(dt);
}

void MallScene::freeDrawTick(float dt) {
    if (!freeDraw_.running) return;
    // Time runs on whichever tab is open. With 2 seconds left and 10 spent on another tab it
    // stands at -8, and the first tick back on the summon tab reloads the offers.
    freeDraw_.seconds -= dt;
    // Only the summon tab shows the countdown, and only there does its end reload the offers.
    if (currentTab_ != TAB_SUMMON) return;
    if (freeDraw_.seconds > 0) {
        if (const auto label = freeDrawLabel_.lock()) label->setString(freeDrawText(freeDraw_.seconds));
        return;
    }
    // Stopped before the request goes out; otherwise each further tick would send another one, and
    // the new offers could not start a countdown of their own.
    freeDraw_.running = false;
    refreshMall();
}

// ---- Replies ----

void MallScene::refreshMall() {
    // Also called by BingoCard after another summon, while its layer still lies over the mall.
    NetConnect::requestHttp(
        this, &MallScene::refreshMallCallback,
        apiRequest("mall", "mall_list", {{"platform_type", playerState().getPlatform()}, {"clientid", "61324"}}));
}

void MallScene::refreshMallCallback(Dictionary reply) {
    mallReply_ = reply;
    // The new free_num replaces the old stock figure, so the purchases taken off that one are
    // forgotten; bought_ stays, as prices depend on it.
    boughtSinceLoad_.clear();
    selection_ = nullptr;
    // Forced because the tab has not changed, yet its rows still show the old reply.
    selectTab(currentTab_, true);
}

void MallScene::buyCompletedCallback(const Purchase& purchase, Dictionary reply) {
    if (CUItem* row = selectedRow()) row->setSelected(false);
    selection_ = nullptr;
    if (purchase.tab == TAB_ITEMS) {
        CUPopupLayer::create(tr("Mall_purchaseSucceeded"));
        // Both counts rise before selectTab rebuilds the rows, which read them for the new price
        // and the stock left.
        ++bought_[purchase.id];
        ++boughtSinceLoad_[purchase.id];
        selectTab(TAB_ITEMS, true);
    } else {
        summoned(purchase, reply);
    }

    purchaseForm_ = 0;
    // The currency of the offer picks the key in user_info and the setter for it. A currency
    // without an entry keeps purchaseForm_ at 0 and changes no balance.
    if (const PriceType* type = priceTypeOf(purchase.entry.getInt("price_type", MISSING))) {
        purchaseForm_ = type->spendForm;
        const Dictionary info = reply.getDictionary("user_info");
        // A reply without the key leaves the balance as it was, where reading it regardless would
        // store a made-up number.
        if (type->setter && info.has(type->userInfoKey)) {
            (playerState().*(type->setter))(info.getInt(type->userInfoKey));
        }
    }
    SdkReport(SdkReport::SHOP_PURCHASE).diamonds(purchaseForm_, purchase.price).send();
}

void MallScene::summoned(const Purchase& purchase, Dictionary reply) {
    // Asks for new offers right away, since the draw may have used up a free turn or moved the
    // count towards a promised card.
    refreshMall();
    playerState().setDrawCardCount(subtractSaturating(playerState().getDrawCardCount(), 1));
    Seams::announce(reply);
    const Dictionary& offer = purchase.entry;
    const int type = offer.getInt("type", CARD_SUMMON);
    // A potion is a single picture and is not listed in card_info; for cards the number of entries
    // decides how many taps the reveal takes.
    const int cards = type == ITEM_SUMMON ? 1 : reply.getArrayCount("card_info");
    BingoCard* result = BingoCard::create();
    // The offer goes along so that the result can repeat the summon by its id and name the price
    // in its question. It is copied from the purchase, as the row it came from may be gone.
    result->setOffer({.id = purchase.id,
                      .price = offer.getInt("price", MISSING),
                      .priceType = offer.getInt("price_type", MISSING),
                      .type = type,
                      .name = offer.getString("name")});
    result->setReply(reply, cards);
    addChild(result, Z_RESULT);
}

}  // namespace tarnox
