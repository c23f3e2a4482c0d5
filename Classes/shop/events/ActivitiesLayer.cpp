/*
 * Shows up to two activity tabs from the server's reply and a web tab after them, and lets the
 * player preview, buy and claim. The central step is selectTab: it drops the selected row, then
 * opens the web view or rebuilds the list from reply_. Tapping a row sets selectedRow_, on which
 * the preview and claim handlers work. A successful claim is marked in ignored_ or claims_ and the
 * tab is selected again, so the rebuilt list leaves that entry out. A fresh reply replaces reply_
 * and takes the same path.
 */
#include "shop/events/ActivitiesLayer.h"

#include <algorithm>
#include <ctime>

#include "Helper/CUAdapter.h"
#include "Helper/Seams.h"
#include "engine/base/Clock.h"
#include "engine/base/Numbers.h"
#include "engine/ui/ScrollView.h"
#include "widget/CUItem.h"
#include "widget/CUTab.h"
#include "widget/Kit.h"
#include "widget/RewardRow.h"
#include "widget/SideButtons.h"

namespace tarnox {
namespace {

constexpr int BACK_PRIORITY = -1;
constexpr int TAB_TAG = 19;
constexpr int CLOCK_TAG = 10086;
constexpr int CLOCK_Z = 10;
/// The clock stands in the tabs' row, so three tabs must end well before the middle of the screen.
constexpr TabLook TAB_LOOK{"Res/activity/activities_tab_default.png", "Res/activity/activities_tab_current.png", 20};
// The two tags must stay consecutive: itemDidSelected adds a row's status to PREVIEW_TAG, so
// status 0 gives the preview button and 1 the receive button.
constexpr int PREVIEW_TAG = 200;
constexpr int RECEIVE_TAG = 201;
constexpr int ICON_PRIORITY = -17;
constexpr int RECEIVE_PRIORITY = -1;
constexpr int GO_PRIORITY = -2;
constexpr int DETAIL_PRIORITY = -30;
constexpr int DETAIL_Z = 500;
// Compared with the is_award value from the server and also written into claims_ after a claim
// here, so both sources use the same mark.
constexpr int CLAIMED = 2;
// A header without a buy field counts as bought, so such an activity does not stop a claim.
constexpr int HEADER_BOUGHT_WHEN_ABSENT = 1;
constexpr float TOP_MARGIN = 105;
constexpr float WEB_RIGHT_MARGIN = 235;
constexpr float WEB_LEFT = 20;

enum HeaderType { CUMULATIVE_RECHARGE = 3, BUY_REBATE = 4 };
enum GainKind { CARD_GAIN = 4, CARD_PIECES_GAIN = 21 };

constexpr Color GOLDEN{255, 206, 62};
constexpr TextStyle VALUE = verdana(25, GOLDEN);
constexpr TextStyle REWARD_NAME = verdana(19);

// The web tab has no key in the reply, so its translated title serves as both key and title.
std::string webTabKey() {
    return tr("Activity_todayActivities");
}

std::tm brokenDown(std::time_t time, bool local) {
    std::tm parts{};
    // The caller picks the zone: local for the opening times of an activity, GMT for the running
    // clock. The _r variants fill the caller's own struct instead of a shared one.
    local ? localtime_r(&time, &parts) : gmtime_r(&time, &parts);
    return parts;
}

ControlButton* makeCardFrame(Node* icon, Callback<> tapped, int priority) {
    return makeIconButton(icon, {icon, [tapped = std::move(tapped)] { tapped(); }}, priority);
}

}  // namespace

Scene* ActivitiesLayer::scene(Dictionary data) {
    return Scene::create(create(data));
}

ActivitiesLayer* ActivitiesLayer::create(Dictionary data) {
    return make<ActivitiesLayer>(std::move(data));
}

bool ActivitiesLayer::init(Dictionary data) {
    // Maps the link number of a routine entry to the page that its go button opens.
    links_ = {{0, TARGET_MALL},  {1, TARGET_STRENG}, {2, TARGET_SNATCH}, {3, TARGET_UNFIGHT},
              {4, TARGET_ARENA}, {5, TARGET_MAP},    {6, TARGET_FRIENDS}};
    // Stored first, because addTabs reads the names, titles and counts from it.
    reply_ = data;

    addSubPageBackground(*this);
    addTabs();
    Notifications::observe("BACKGROUND", {this, &ActivitiesLayer::misBackground});
    Notifications::observe("FOREGROUND", {this, &ActivitiesLayer::misForeground});
    addClock();
    // Has to follow addTabs, since the list area is measured from the left edge of the tab bar.
    addButtons();
    CUTools::backButton(this, {this, &ActivitiesLayer::backBtnClicked}, BACK_PRIORITY);
    return true;
}

void ActivitiesLayer::addTabs() {
    // The player's state and the titles ride along in the reply, and are no tabs.
    std::vector<std::string> names = reply_.memberNames();
    std::erase_if(names, [](const std::string& name) { return name == "user_data" || name == "user_info"; });
    // KINDS below has two elements, so a third name would read past its end.
    if (names.size() > 2) names.resize(2);

    const Dictionary titles = reply_.getDictionary("user_data");
    std::vector<std::string> tabTitles;
    constexpr NOTIFY_TYPE KINDS[] = {NOTIFY_ACTIVITY_ONE, NOTIFY_ACTIVITY_TWO};
    for (std::size_t i = 0; i < names.size(); ++i) {
        // tabKeys_, tabBadges_ and tabTitles run in parallel: one index must mean the same tab in
        // each of them.
        tabKeys_.push_back(names[i]);
        tabBadges_.push_back(KINDS[i]);
        tabTitles.push_back(titles.getDictionary(names[i]).getString("name"));
    }
    countBadges();
    // Added last and without condition, so there is a tab to show even when the reply names no
    // activity.
    tabKeys_.push_back(webTabKey());
    tabBadges_.push_back(NOTIFY_NONE);
    tabTitles.push_back(webTabKey());

    tabs_ = place(*this, CUTab::create(tabTitles, tabBadges_, TAB_LOOK),
                  {.at = onScreen(0.02, 0.97), .anchor = anchors::TOP_LEFT, .tag = TAB_TAG});
    tabs_->setDelegate(WeakRef<CUTabDelegate>(this));
}

void ActivitiesLayer::countBadges() {
    const Dictionary titles = reply_.getDictionary("user_data");
    NativeCache& state = playerState();
    for (std::size_t i = 0; i < tabBadges_.size(); ++i) {
        const int count = titles.getDictionary(tabKeys_[i]).getInt("num");
        // The web tab carries NOTIFY_NONE and matches neither line, so a recount after a refresh
        // passes over it.
        if (tabBadges_[i] == NOTIFY_ACTIVITY_ONE) state.setActivityOneNum(count);
        if (tabBadges_[i] == NOTIFY_ACTIVITY_TWO) state.setActivityTwoNum(count);
    }
}

void ActivitiesLayer::addClock() {
    const Size size(0.4 * visibleSize().width, 0.2 * visibleSize().height);
    Sprite* holder =
        addSprite(*this, "Res/guide/guide_tips.png", {.at = onScreen(0.63, 0.9), .z = CLOCK_Z, .tag = CLOCK_TAG});
    holder->setTextureRect(Rect(0, 0, size.width, size.height));
    // The image merely carries the label and starts at opacity 0, which the first updateTimer
    // changes.
    holder->setOpacity(0);
    clock_ = addLabel(*holder, "", verdana(20).boxed({size.width, 0}),
                      {.at = holder->at(0.1, 0.5), .anchor = anchors::LEFT, .z = 1, .tag = 1});
    NetConnect::requestHttp(this, &ActivitiesLayer::serverTime, apiRequest("user", "server_time"));
    // The interval must stay at one second, as updateTimer adds one to serverTime_ at each call.
    schedule(&ActivitiesLayer::updateTimer, 1);
}

void ActivitiesLayer::addButtons() {
    const std::vector<Node*> column = addSideButtons(
        *this, {{"Res/btn/common_btn_icon_check.png", {this, &ActivitiesLayer::lookBtnClikced}},
                {"Res/btn/mall_btn_icon_buy_diamond.png", {this, &ActivitiesLayer::diamondStoreBtnClicked}}});
    // Relies on the order of the list above: the check button comes first, the store second.
    previewButton_ = static_cast<CUButton*>(column[0]);
    previewButton_->setTag(PREVIEW_TAG);
    // Shares the place of the preview button and starts hidden; switchBtn shows one of the two at
    // a time.
    receiveButton_ =
        place(*this, CUButton::create({this, &ActivitiesLayer::receiveBtnClicked}, "Res/btn/common_btn_icon_get.png"),
              {.at = previewButton_->getPosition(), .tag = RECEIVE_TAG, .visible = false});

    const Node& store = *column[1];
    // The list runs from the left edge of the tabs to one button width left of the store's
    // position: with the store at 900, 100 wide, and the tabs at 20, it is 780 wide.
    const Size view(store.getPositionX() - store.width() - tabs_->getPositionX(), visibleSize().height - TOP_MARGIN);
    content_ = place(*this, ScrollView::create(view), {.at = Point(tabs_->getPositionX(), 0)});
}

void ActivitiesLayer::onEnter() {
    Layer::onEnter();
    // The first entry uses the reply given to init. Coming back from another page asks again,
    // because that visit may have changed the progress, but the web tab needs no data. The range
    // is tested first, since selectedKey throws on a bad index.
    if (selectedIndex_ < std::ssize(tabKeys_) && selectedKey() != webTabKey() && !firstEntry_) refreshActivitiesData();
    tabs_->selectTab(selectedIndex_);
    firstEntry_ = false;
}

void ActivitiesLayer::onExit() {
    CUAdapter::closeWeb();
    Layer::onExit();
}

// ---- Tabs ----

void ActivitiesLayer::selectTab(int index) {
    // Forced, so choosing the current tab again rebuilds it.
    selectTab(index, true);
}

void ActivitiesLayer::selectTab(int index, bool force) {
    if (index == selectedIndex_ && !force) return;
    if (index < 0 || index >= std::ssize(tabKeys_)) return;
    selectedIndex_ = index;
    content_->setVisible(false);
    CUAdapter::closeWeb();
    // The old rows are about to be replaced, so the handlers must not act on one of them.
    selectedRow_ = nullptr;
    // Preview is the default. This must come before getContainer, because makeRoutineContent
    // switches to the receive button while it builds.
    switchBtn(PREVIEW_TAG);

    if (selectedKey() == webTabKey()) {
        const Size visible = visibleSize();
        // For a visible size of 960 by 640 this passes 725, 535, 20 and 105, which leaves the side
        // buttons and the tab row uncovered.
        CUAdapter::openWeb(
            format("%s/web/activity.php", CUTools::GetChannelURL()), static_cast<int>(visible.width - WEB_RIGHT_MARGIN),
            static_cast<int>(visible.height - TOP_MARGIN), static_cast<int>(WEB_LEFT), static_cast<int>(TOP_MARGIN));
        // The list stays hidden while the web tab is open.
        return;
    }
    content_->setVisible(true);
    Node* container = getContainer(index);
    content_->setContainer(container);
    content_->setContentSize(container->getContentSize());
    content_->scrollToTop();
}

void ActivitiesLayer::switchBtn(int tag) {
    previewButton_->setVisible(tag == PREVIEW_TAG);
    // Whatever is not the preview tag shows the receive button, so a status above 1 does so too.
    receiveButton_->setVisible(tag != PREVIEW_TAG);
}

std::string ActivitiesLayer::selectedKey() const {
    return tabKeys_.at(selectedIndex_);
}

bool ActivitiesLayer::isPackTab() const {
    const std::string key = selectedKey();
    return key == "1" || key == "2";
}

Dictionary ActivitiesLayer::header() const {
    // In a pack tab the first record describes the activity itself: its type, price, times and
    // whether it was bought. With no records the result is an empty dictionary.
    const std::vector<Dictionary> entries = reply_.getRecords(selectedKey());
    return entries.empty() ? Dictionary() : entries.front();
}

// ---- Content ----

Node* ActivitiesLayer::getContainer(int index) {
    const std::string key = tabKeys_.at(index);
    const std::vector<Dictionary> entries = reply_.getRecords(key);
    if (key == "1" || key == "2") return makePackContent(entries);
    if (key == "3") return makeRoutineContent(entries);
    // A tab with an unknown key gets an empty list of full width instead of a null container.
    return makeBox({content_->getViewSize().width, 0});
}

Node* ActivitiesLayer::makePackContent(const std::vector<Dictionary>& entries) {
    Node* container = makeBox({});
    container->setAnchorPoint(anchors::BOTTOM_LEFT);
    float y = 0;
    // Rows are stacked from the bottom up, so the last record is placed first. Record 0 is the
    // header and is left out here: of four records, 3, 2 and 1 become rows, and the header goes on
    // top of them.
    for (int i = static_cast<int>(entries.size()) - 1; i >= 1; --i) {
        const Dictionary& entry = entries[i];
        // Packs claimed on this page are skipped before y moves, so they leave no gap. The reply
        // still lists them until the next refresh.
        if (std::find(ignored_.begin(), ignored_.end(), format("%i", entry.getInt("id"))) != ignored_.end()) continue;
        std::vector<Node*> icons;
        for (const Dictionary& gain : entry.getRecords("gain")) icons.push_back(CUTools::GetResIconForDic(gain));
        CUItem* row = CUItem::createPacks(entry.getString("name"), "", entry.getInt("status") != 0, icons, 0);
        row->setDelegate(WeakRef<CUItemDelegate>(this));
        // The row carries its own record, from which the preview and claim handlers later read.
        row->setUserData(entry);
        place(*container, row, {.at = Point(0, y), .anchor = anchors::BOTTOM_LEFT, .tag = i});
        y += row->height();
    }

    Sprite* headerImage = addSprite(*container, "Res/activity/activities_bg_description.png",
                                    {.at = Point(0, y), .anchor = anchors::BOTTOM_LEFT});
    const Dictionary head = entries.empty() ? Dictionary() : entries.front();
    addLabel(*headerImage, head.getString("desc"),
             verdana(23).boxed({0.9 * headerImage->width(), 0.42 * headerImage->height()}),
             {.at = headerImage->at(0.5, 0.57)});
    const std::tm open = brokenDown(head.getInt("open_time"), true);
    const std::tm end = brokenDown(head.getInt("end_time"), true);
    // The struct counts years from 1900 and months from 0, hence the additions.
    addLabel(*headerImage,
             tr("Activity_activityTime", open.tm_year + 1900, open.tm_mon + 1, open.tm_mday, open.tm_hour, open.tm_min,
                open.tm_sec, end.tm_year + 1900, end.tm_mon + 1, end.tm_mday, end.tm_hour, end.tm_min, end.tm_sec),
             verdana(20, palette::GREEN), {.at = headerImage->at(0.5, 0.26), .anchor = anchors::BOTTOM});
    addHeaderValue(*headerImage, head);

    // The height is known only now, after the rows and the header have been stacked.
    container->setContentSize({content_->getViewSize().width, y + headerImage->height()});
    return container;
}

void ActivitiesLayer::addHeaderValue(Sprite& headerImage, const Dictionary& head) {
    const int type = head.getInt("type");
    std::string value;
    if (type == CUMULATIVE_RECHARGE) value = tr("Activity_cumulativeRecharge", head.getInt("diamond_sum"));
    if (type == BUY_REBATE) value = tr("Activity_buyPrice", head.getInt("price"));
    Label* valueLabel =
        addLabel(headerImage, value, VALUE, {.at = headerImage.at(0.055, 0.16), .anchor = anchors::LEFT});
    addSprite(headerImage, "Res/res/resource_diamond.png", {.at = rightOf(*valueLabel), .anchor = anchors::LEFT});

    // The right-hand control ends as far from the right edge as the value starts from the left.
    const Point end(headerImage.width() - valueLabel->getPositionX(), valueLabel->getPositionY());
    if (type == CUMULATIVE_RECHARGE) {
        // This group is built from right to left: the caption ends at the margin, the diamond
        // stands left of it and the amount left of the diamond.
        Label* canReceive =
            addLabel(headerImage, tr("Activity_canReceive"), VALUE, {.at = end, .anchor = anchors::RIGHT});
        Sprite* diamond = addSprite(headerImage, "Res/res/resource_diamond.png",
                                    {.at = leftOf(*canReceive), .anchor = anchors::RIGHT});
        addLabel(headerImage, tr("Activity_recharge", head.getInt("diamond_diff")), VALUE,
                 {.at = leftOf(*diamond), .anchor = anchors::RIGHT});
    } else if (type == BUY_REBATE) {
        if (head.getInt("buy") != 0) {
            addLabel(headerImage, tr("Activity_alreadyBuy"), verdana(25, palette::GREEN),
                     {.at = end, .anchor = anchors::RIGHT});
        } else {
            addImageButton(headerImage, "Res/activity/activities_btn_buy.png", {this, &ActivitiesLayer::buyBtnClicked},
                           BACK_PRIORITY, {.at = end, .anchor = anchors::RIGHT});
        }
    }
}

Node* ActivitiesLayer::makeRoutineContent(const std::vector<Dictionary>& entries) {
    switchBtn(RECEIVE_TAG);
    Node* container = makeBox({});
    container->setAnchorPoint(anchors::BOTTOM_LEFT);
    float y = 0;
    // Runs down to 0, unlike the pack list, because routine records have no header among them.
    for (int i = static_cast<int>(entries.size()) - 1; i >= 0; --i) {
        const Dictionary& entry = entries[i];
        const int id = entry.getInt("id");
        // The server's marks are taken over on the first build after a refresh. Later builds keep
        // claims_ as it is, since a claim made in between is missing from reply_.
        if (copyAwards_) claims_[id] = entry.getInt("is_award");
        if (claims_[id] == CLAIMED) continue;

        const std::vector<Dictionary> gains = entry.getRecords("gain");
        Node* icon = gains.empty() ? nullptr : CUTools::GetResIconForDic(gains.front());
        const int kind = gains.empty() ? 0 : gains.front().getInt("t");
        // Cards and card pieces get a frame that opens the card's details; other icons do not
        // react.
        if (icon && (kind == CARD_GAIN || kind == CARD_PIECES_GAIN)) {
            // A copy, because the tap comes long after this loop has ended.
            const Dictionary card = entry.getDictionary("card");
            icon = makeCardFrame(icon, {this, [this, card] { cardIconClick(card); }}, ICON_PRIORITY);
        }
        CUItem* row = CUItem::createCommon(
            icon, format("%s(%d/%d)", entry.getString("name"), entry.getInt("achieve"), entry.getInt("goal")),
            entry.getString("desc"));
        row->setDelegate(WeakRef<CUItemDelegate>(this));
        row->setUserData(entry);
        place(*container, row, {.at = Point(0, y), .anchor = anchors::BOTTOM_LEFT, .tag = i});
        y += row->height();

        // Reaching the goal exactly is enough: 3 of 3 gets the receive button, 2 of 3 the go
        // button.
        const bool done = entry.getInt("achieve") >= entry.getInt("goal");
        // The row's own button claims that row, whichever row was selected before.
        const WeakRef<CUItem> own = row;
        if (done) {
            addImageButton(*row, "Res/activity/activity_receive.png",
                           {this,
                            [this, own] {
                                // Held weakly, since the button belongs to the row; the tap does
                                // nothing if the row is gone.
                                if (!own) return;
                                if (selectedRow_ && selectedRow_.get() != own.get()) selectedRow_->setSelected(false);
                                own->setSelected(true);
                                selectedRow_ = own.get();
                                receiveBtnClicked();
                            }},
                           RECEIVE_PRIORITY, {.at = row->at(0.85, 0.43)});
        } else {
            // The link number travels in the button's tag, where taskGoBtnClick looks it up.
            addImageButton(*row, "Res/activity/activity_go.png", {this, &ActivitiesLayer::taskGoBtnClick}, GO_PRIORITY,
                           {.at = row->at(0.85, 0.43), .tag = entry.getInt("link")});
        }
    }
    copyAwards_ = false;
    container->setContentSize({content_->getViewSize().width, y});
    return container;
}

Node* ActivitiesLayer::getObjectsListView(const Dictionary& row) {
    // The tab kind and the cards are captured now, so a tap in the popup does not depend on what
    // is selected by then.
    const bool packTab = isPackTab();
    const Dictionary cards = row.getDictionary("card");
    return makeRewardRow(
        row.getRecords("gain"),
        {.nameSize = REWARD_NAME.size,
         .cardTapped = {this, [this, packTab, cards](const Dictionary& gain) {
                            // A pack may hold several cards, kept under the number of the gain: a
                            // gain with d 37 looks up "37". A routine entry has one card, used
                            // directly.
                            cardIconClick(packTab ? cards.getDictionary(format("%i", gain.getInt("d"))) : cards);
                        }}});
}

// ---- Handlers ----

void ActivitiesLayer::itemDidSelected(CUItem* row) {
    const Dictionary entry = row->getUserData<Dictionary>();
    // Routine records may carry no status. The -1 then matches neither the preview case nor a real
    // status, and the side button stays as it was.
    const int status = entry.has("status") ? entry.getInt("status") : -1;
    if (entry.has("status")) switchBtn(addSaturating(status, PREVIEW_TAG));
    if (selectedRow_) {
        // A second tap on the selected row acts as the side button would: status 0 previews, and
        // another status in a pack tab claims.
        if (selectedRow_.get() == row) {
            row->setSelected(true);
            if (status == 0) lookBtnClikced();
            if (status != 0 && isPackTab()) receiveBtnClicked();
        } else {
            selectedRow_->setSelected(false);
        }
    }
    selectedRow_ = row;
}

void ActivitiesLayer::lookBtnClikced() {
    if (!selectedRow_) return;
    CUPopupLayer::createTips(tr("Activity_checkAward"), getObjectsListView(selectedRow_->getUserData<Dictionary>()));
}

void ActivitiesLayer::receiveBtnClicked() {
    if (!selectedRow_) return;
    const Dictionary entry = selectedRow_->getUserData<Dictionary>();
    const std::string key = selectedKey();
    if (key == "1" || key == "2") {
        // Packs can be claimed once the activity has been bought; until then the player is told so
        // and nothing is sent.
        if (header().getInt("buy", HEADER_BOUGHT_WHEN_ABSENT) == 0) {
            CUPopupLayer::create(tr("Activity_pleaseBuyService"));
            return;
        }
        playEffectMusic("precious_reward.mp3");
        NetConnect::requestLoading(this, &ActivitiesLayer::receiveCompletedCallback,
                                   apiRequest("activity", "award_upgrade", {{"user_activity_id", entry.getInt("id")}}));
    } else if (key == "3") {
        // The side button leads here as well, for rows that are not finished, so the goal is
        // checked again.
        if (entry.getInt("achieve") < entry.getInt("goal")) return;
        playEffectMusic("precious_reward.mp3");
        NetConnect::requestLoading(this, &ActivitiesLayer::receiveCompletedCallback,
                                   apiRequest("routine", "award_upgrade", {{"routine_id", entry.getInt("id")}}));
    }
}

void ActivitiesLayer::buyBtnClicked() {
    const Dictionary head = header();
    Node* content = makeBox({400, 150});
    Label* sure = makeLabel(tr("string_isSure"), verdana(24));
    // Half its own width as x puts the left edge of the centred label at 0, in line with the
    // left-anchored label below.
    place(*content, sure, {.at = Point(sure->width() / 2, 150 - sure->height())});
    Sprite* diamond =
        addSprite(*content, "Res/res/resource_diamond.png", {.at = rightOf(*sure), .anchor = anchors::LEFT});
    addLabel(*content, format("%d", head.getInt("price")), verdana(24),
             {.at = Point(diamond->getPositionX() + 1.65 * diamond->width(), diamond->getPositionY())});
    Label* join = makeLabel(tr("Activity_join", head.getString("name")), verdana(24));
    place(*content, join, {.at = Point(0, sure->getPositionY() - 1.5 * join->height()), .anchor = anchors::LEFT});
    CUPopupLayer::create(tr("string_confirmBuy"), content, {this, &ActivitiesLayer::buyConfirm});
}

void ActivitiesLayer::buyConfirm(bool confirmed) {
    if (!confirmed) return;
    // The activity's id comes from the header record, not from the selected row, so buying needs
    // no selection.
    NetConnect::requestLoading(this, &ActivitiesLayer::buyCompletedCallback,
                               apiRequest("activity", "buy_rebate", {{"activity_id", header().getInt("aid")}}));
}

void ActivitiesLayer::taskGoBtnClick(Node* sender) {
    const auto link = links_.find(sender->getTag());
    // An unknown link number leads to the main page.
    NetConnect::pushScene(link == links_.end() ? TARGET_MAIN : link->second);
}

void ActivitiesLayer::cardIconClick(const Dictionary& card) {
    // A gain without a card record arrives here as an empty dictionary and opens nothing.
    if (card.empty()) return;
    Seams::showCardOver(card, DETAIL_PRIORITY, DETAIL_Z);
}

void ActivitiesLayer::diamondStoreBtnClicked() {
    NetConnect::pushScene(TARGET_DIAMOND_STORE);
}

void ActivitiesLayer::backBtnClicked() {
    Director::shared().popScene();
}

void ActivitiesLayer::refreshActivitiesData() {
    NetConnect::requestLoading(this, &ActivitiesLayer::refreshCompletedCallback, apiRequest("activity", "index"));
}

// ---- The clock ----

void ActivitiesLayer::updateTimer() {
    // Counts first and then shows: 86399 becomes 86400, which reads GMT 00:00 01/02/1970, with the
    // month before the day.
    ++serverTime_;
    const std::tm now = brokenDown(serverTime_, false);
    clock_->setString(
        format("GMT %02d:%02d %02d/%02d/%d", now.tm_hour, now.tm_min, now.tm_mon + 1, now.tm_mday, now.tm_year + 1900));
    clock_->getParent()->setOpacity(1);
}

void ActivitiesLayer::misBackground() {
    // The device time and the server time are saved together, because misForeground needs the pair
    // from the same moment.
    Settings::setInt("misBackground", saturate<int>(Clock::now()));
    Settings::setInt("m_gmt", saturate<int>(serverTime_));
}

void ActivitiesLayer::misForeground() {
    // Adds the time spent away: with server time 5000 and device time 1000 on leaving, a return at
    // 1060 gives 5060. A constant error of the device clock cancels out.
    serverTime_ = Clock::now() + Settings::getInt("m_gmt") - Settings::getInt("misBackground");
}

// ---- Replies ----

void ActivitiesLayer::serverTime(const Dictionary& reply) {
    serverTime_ = reply.getInt("time", static_cast<int>(DEFAULT_SERVER_TIME));
}

void ActivitiesLayer::receiveCompletedCallback(const Dictionary&) {
    if (!selectedRow_) return;
    // Copied out of the row, because the code below still needs it and selectTab drops the
    // selection at the end.
    const Dictionary entry = selectedRow_->getUserData<Dictionary>();
    Settings::setBool("m_is_pop", true);
    CUPopupLayer::createTips(tr("Activity_getItems"), getObjectsListView(entry));
    // Packs are remembered by id as text and routines by id with a mark, matching the test that
    // each list builder makes.
    if (isPackTab()) {
        ignored_.push_back(format("%i", entry.getInt("id")));
    } else {
        claims_[entry.getInt("id")] = CLAIMED;
    }
    NativeCache& state = playerState();
    // The stored count goes down by one here, as no new reply is fetched after a claim.
    if (tabBadges_[selectedIndex_] == NOTIFY_ACTIVITY_ONE)
        state.setActivityOneNum(subtractSaturating(state.getActivityOneNum(), 1));
    if (tabBadges_[selectedIndex_] == NOTIFY_ACTIVITY_TWO)
        state.setActivityTwoNum(subtractSaturating(state.getActivityTwoNum(), 1));
    // The index has not changed, so only a forced selection rebuilds the list without the claimed
    // entry.
    selectTab(selectedIndex_, true);
}

void ActivitiesLayer::buyCompletedCallback(const Dictionary&) {
    // The buy mark sits in the header record, so a fresh reply is needed before the button gives
    // way to the bought text.
    refreshActivitiesData();
}

void ActivitiesLayer::refreshCompletedCallback(Dictionary reply) {
    reply_ = reply;
    // Must be set before selectTab, whose rebuild reads it. The tab keys are not derived again:
    // the tabs remain those of the first reply, and only their content and counts change.
    copyAwards_ = true;
    countBadges();
    selectTab(selectedIndex_, true);
}

}  // namespace tarnox
