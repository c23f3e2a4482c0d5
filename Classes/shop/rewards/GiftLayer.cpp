/*
 * Lists the gifts of two tabs and lets the player look into one or receive it. The whole reply is
 * kept, and each tab switch rebuilds the rows from the table of that tab. The first tap on a row
 * selects it and decides which of the two buttons shows; a second tap does what that button does.
 * Gifts received while the screen is open are counted by table index, so that rebuilt lists leave
 * them out although the kept reply still holds them.
 */
#include "shop/rewards/GiftLayer.h"

#include "Helper/Seams.h"
#include "engine/base/Numbers.h"
#include "widget/CUItem.h"
#include "widget/CUTab.h"
#include "widget/Kit.h"
#include "widget/RewardRow.h"
#include "widget/RowList.h"

namespace tarnox {
namespace {

constexpr int BACK_PRIORITY = -1;
constexpr int TAB_TAG = 19;
constexpr int DETAIL_PRIORITY = -30;
constexpr int DETAIL_Z = 500;
constexpr int TABS = 2;
constexpr float NAME_SIZE = 24;
constexpr TextStyle TIP = verdana(24);
constexpr Point TIP_ANCHOR{0.5f, 2.2f};

// Type 0 is the login and activity pair, and every other type the level and VIP pair; lowerBadge
// splits the counters the same way.
CUTab* makeTabs(int giftType) {
    if (giftType == 0) return CUTab::createLoginActyGift({tr("System_login_gift"), tr("System_activity_gift")});
    return CUTab::createLevelVipGift({tr("System_level_gift"), tr("System_vip_gift")});
}

}  // namespace

Scene* GiftLayer::scene(Dictionary data, int tab) {
    Scene* scene = Scene::create();
    scene->addChild(create(data, tab), 1, TAG);
    return scene;
}

GiftLayer* GiftLayer::create(Dictionary data, int tab) {
    return make<GiftLayer>(std::move(data), tab);
}

bool GiftLayer::init(Dictionary data, int tab) {
    reply_ = data;
    giftType_ = reply_.getInt("gift_type");
    // The tab indexes claimed_, so it is held within 0 and 1: a request for 5 opens tab 1.
    tab_ = std::clamp(tab, 0, TABS - 1);

    addSubPageBackground(*this);
    CUTools::backButton(this, {this, &GiftLayer::onBack}, BACK_PRIORITY);
    // Both buttons must exist before a tab is selected, because showing a list switches their
    // visibility.
    receiveButton_ = place(*this, CUButton::create({this, &GiftLayer::receiveGift}, "Res/btn/common_btn_icon_get.png"),
                           {.at = onScreen(0.99, 0.98), .visible = false});
    checkButton_ = place(*this, CUButton::create({this, &GiftLayer::checkGift}, "Res/btn/common_btn_icon_check.png"),
                         {.at = onScreen(0.99, 0.98), .visible = false});

    CUTab* tabs = makeTabs(giftType_);
    place(*this, tabs, {.at = Point(tabs->width() / 2, 0.9 * visibleSize().height), .tag = TAB_TAG});
    tabs->setDelegate(WeakRef<CUTabDelegate>(this));
    tabs->selectTab(tab_);
    return true;
}

void GiftLayer::onEnter() {
    Layer::onEnter();
    Seams::executeGuide(this);
}

// ---- The list ----

void GiftLayer::showListView(int tab) {
    tab_ = tab;
    // Without this, a choice left from the old list would still count as selected when the first
    // new row is chosen below, and the handlers would look up its gift in the new table.
    selected_ = nullptr;
    if (list_) list_->removeFromParent();
    list_ = nullptr;

    const std::vector<CUItem*> rows = paresDataToItems(tab);
    if (rows.empty()) {
        receiveButton_->setVisible(false);
        checkButton_->setVisible(false);
        return;
    }
    const Size view(rows.front()->width(), 0.9 * visibleSize().height);
    const Node* tabs = getChildByTag(TAB_TAG);
    list_ = place(*this, RowList::create(view, {.stillWhenAllFit = true}),
                  {.at = Point(0.05 * visibleSize().width, tabs->getPositionX() - 0.49 * view.height)});
    list_->setRows(rows);
    CUItem* first = rows.front();
    first->setSelected(true);
    // Called by hand so that the first row becomes the chosen one and the right button shows at
    // once. As selected_ is empty here, this cannot pass for a second tap, which would act on the
    // gift.
    itemDidSelected(first);
}

std::vector<CUItem*> GiftLayer::paresDataToItems(int tab) {
    table_ = reply_.getRecords(format("table_%d", tab));
    for (int family = 0; family < TABS; ++family) {
        // Sized for both tabs on the first pass and then left alone, so the counts outlast tab
        // switches. An empty table simply gets size 0 again.
        if (claimed_[family].empty()) claimed_[family].resize(reply_.getRecords(format("table_%d", family)).size());
    }

    std::vector<CUItem*> rows;
    for (std::size_t i = 0; i < table_.size(); ++i) {
        // The tag set below is the index in table_, not the row number: with entry 0 of three
        // received, the two rows carry tags 1 and 2.
        if (i < claimed_[tab].size() && claimed_[tab][i] > 0) continue;
        const Dictionary& entry = table_[i];
        std::vector<Node*> icons;
        for (const Dictionary& gain : entry.getRecords("gain")) icons.push_back(CUTools::GetResIconForDic(gain));
        const int daysLeft = entry.getInt("remain_day");
        const std::string subtitle = daysLeft >= 1 ? tr("System_remain_day", daysLeft) : std::string();
        CUItem* row = CUItem::createPacks(entry.getString("desc"), subtitle, entry.getInt("is_award") != 0, icons, 0);
        row->setUserData(entry.getInt("id"));
        row->setDelegate(WeakRef<CUItemDelegate>(this));
        row->setTag(static_cast<int>(i));
        rows.push_back(row);
    }
    return rows;
}

// Searches from the end, so of entries that share an id the last one wins; -1 means that the
// current table has none.
int GiftLayer::findEntry(int giftId) const {
    for (int i = static_cast<int>(table_.size()) - 1; i >= 0; --i) {
        if (table_[i].getInt("id") == giftId) return i;
    }
    return -1;
}

// Gives 0 when no row is chosen, so callers also test selected_ itself.
int GiftLayer::selectedGiftId() const {
    return selected_ ? selected_->getUserData<int>() : 0;
}

// The entry is remembered as an index for the card taps, which come later, when table_ may have
// been loaded anew; cardIconClick therefore checks the range again.
Node* GiftLayer::makeRewardStrip(const std::vector<Dictionary>& gains, int entry, std::string_view tip) {
    Node* strip = makeRewardRow(
        gains, {.nameSize = NAME_SIZE,
                .cardTapped = {this, [this, entry](const Dictionary& gain) { cardIconClick(gain, entry); }}});
    addLabel(*strip, tr(tip), TIP, {.at = Point(strip->width() / 2, 0), .anchor = TIP_ANCHOR});
    return strip;
}

// ---- Handlers ----

void GiftLayer::onBack() {
    Director::shared().popScene();
}

void GiftLayer::selectTab(int tab) {
    // A tab without gifts has no list, so choosing it again goes through and rebuilds it. This
    // also lets the first selection in, when tab_ already has its value but nothing is shown yet.
    if (tab == tab_ && list_) return;
    showListView(std::clamp(tab, 0, TABS - 1));
}

void GiftLayer::itemDidSelected(CUItem* row) {
    const int index = row->getTag();
    const bool claimable = index >= 0 && index < std::ssize(table_) && table_[index].getInt("is_award") != 0;
    if (row == selected_.get()) {
        // The row has just taken its own selection away; it stays the chosen one.
        row->setSelected(true);
        // The same test that chose the visible button, so a second tap and the button do the same
        // thing.
        claimable ? receiveGift() : checkGift();
        return;
    }
    if (selected_) selected_->setSelected(false);
    receiveButton_->setVisible(claimable);
    checkButton_->setVisible(!claimable);
    row->setSelected(true);
    selected_ = row;
}

void GiftLayer::checkGift() {
    const int entry = findEntry(selectedGiftId());
    if (!selected_ || entry < 0) return;
    Settings::setBool("m_is_pop", true);
    CUPopupLayer::createTips(tr("System_check_gift"),
                             makeRewardStrip(table_[entry].getRecords("gain"), entry, "System_gift_check_tips"));
}

void GiftLayer::receiveGift() {
    if (!selected_ || findEntry(selectedGiftId()) < 0) return;
    playEffectMusic("precious_reward.mp3");
    NetConnect::requestLoading(this, &GiftLayer::onCompletedCallback,
                               apiRequest("prize", "receive_gift", {{"user_gift_id", selectedGiftId()}}));
}

void GiftLayer::cardIconClick(const Dictionary& gain, int entry) {
    if (entry < 0 || entry >= std::ssize(table_)) return;
    // The gift's entry holds its card details under the card's number written as text: a gain
    // whose d is 12 is looked up as "12". A gain without such a record opens nothing.
    const auto card = table_[entry].findDictionary(format("%d", gain.getInt("d")));
    if (!card) return;
    Seams::showCardOver(*card, DETAIL_PRIORITY, DETAIL_Z);
}

// ---- Replies ----

void GiftLayer::onCompletedCallback(const Dictionary& reply) {
    Settings::setBool("m_is_pop", true);
    lowerBadge();
    const int entry = findEntry(selectedGiftId());
    // Must come before the list is rebuilt: showListView clears the selection that findEntry needs
    // here, and skips the gift only once it is counted.
    if (entry >= 0 && entry < std::ssize(claimed_[tab_])) ++claimed_[tab_][entry];

    CUPopupLayer::createTips(tr("System_gain"), makeRewardStrip(reply.getRecords("stage_gain"), std::max(entry, 0),
                                                                "System_gift_receive_tips"));
    if (getParent()) Seams::executeGuide(getParent());
    showListView(tab_);
    if (tab_ == 0) playerState().setMainLoginGiftDIc(std::nullopt);
}

// The gift type and the tab together pick one of four counters, so this has to run while tab_ is
// still that of the received gift.
void GiftLayer::lowerBadge() {
    NativeCache& state = playerState();
    if (giftType_ == 0) {
        tab_ == 0 ? state.setLoginGiftNum(subtractSaturating(state.getLoginGiftNum(), 1))
                  : state.setActyGiftNum(subtractSaturating(state.getActyGiftNum(), 1));
    } else {
        tab_ == 0 ? state.setLevelGiftNum(subtractSaturating(state.getLevelGiftNum(), 1))
                  : state.setVipGiftNum(subtractSaturating(state.getVipGiftNum(), 1));
    }
}

}  // namespace tarnox
