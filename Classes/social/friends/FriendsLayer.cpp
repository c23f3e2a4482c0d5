/*
 * Keeps the server's last answer in data_ and draws one of its three lists at a time. showPannel
 * rebuilds the side buttons and rows for a tab, and each row's tag is its index in that tab's
 * list, which selectedEntry uses to find the record again. buttonClick turns a press into a
 * request, and onCompletedCallback handles the reply by the tag kept in lastButton_, mostly by
 * calling refreshUI, which replaces data_ and redraws. Sending power goes its own way: it marks
 * powerSent_ at once, without waiting for the server.
 */
#include "social/friends/FriendsLayer.h"

#include "engine/base/Numbers.h"
#include "social/friends/FriendAddLayer.h"
#include "social/friends/FriendHelper.h"
#include "widget/CUItem.h"
#include "widget/CUTab.h"
#include "widget/Kit.h"
#include "widget/RowList.h"
#include "widget/SideButtons.h"

namespace tarnox {
namespace {

constexpr int SCREEN_Z = 1;
constexpr int SCREEN_TAG = 1;
constexpr int BACK_PRIORITY = -1;
constexpr int SEND_POWER_PRIORITY = -15;
constexpr float TIPS_DELAY = 1;
constexpr float FRIEND_PITCH = 0.8f;
constexpr float REWARD_PITCH = 0.9f;
constexpr float BUTTON_PITCH = 1.2f;
constexpr int DATE_LENGTH = 10;
constexpr float ICON_STEP = 1.4f;
constexpr float EMPTY_FONT_SIZE = 24;
constexpr float GAIN_FONT_SIZE = 18;
constexpr std::string_view SENT_POWER_IMAGE = "Res/friend/friend_sendpower_l.png";

// A weak reference lets other screens reach this one without keeping it alive. The static inside
// the function is made at the first call, so it does not depend on the order in which files are
// initialised.
WeakRef<FriendsLayer>& sharedInstance() {
    static WeakRef<FriendsLayer> instance;
    return instance;
}

// A text longer than 10 characters is cut there, while a shorter or empty one comes back whole.
std::string dateOf(const Dictionary& entry, std::string_view key) {
    return entry.getString(key).substr(0, DATE_LENGTH);
}

// The picture shows what a press would do, not the present state: a friend at 1 gets the way down,
// one at 0 the way up.
const char* chumImage(int chum) {
    return chum == 1 ? "Res/friend/friend_level_down.png" : "Res/friend/friend_level_up.png";
}

struct TabButtons {
    std::vector<std::pair<int, const char*>> buttons;
};

// Indexed by Tab, so the order here must follow the enum. A new tab needs an entry here, in
// EMPTY_TEXTS and in listKey's KEYS, and a wider range in selectTab.
const TabButtons BUTTONS[] = {
    {{{FriendsLayer::BUTTON_ADD, "Res/friend/friend_add.png"},
      {FriendsLayer::BUTTON_CHUM, "Res/friend/friend_level_up.png"},
      {FriendsLayer::BUTTON_DELETE, "Res/friend/friend_delete.png"}}},
    {{{FriendsLayer::BUTTON_AGREE, "Res/friend/friend_apply_pass.png"},
      {FriendsLayer::BUTTON_REFUSE, "Res/friend/friend_apply_reject.png"}}},
    {{{FriendsLayer::BUTTON_COLLECT, "Res/friend/friend_power_receive.png"},
      {FriendsLayer::BUTTON_COLLECT_ALL, "Res/friend/friend_power_receiveall.png"}}},
};

const char* const EMPTY_TEXTS[] = {"System_no_friend", "System_no_friend_apply", "System_no_welfare"};

}  // namespace

Scene* FriendsLayer::scene(Dictionary data) {
    Scene* scene = Scene::create();
    scene->addChild(create(data), SCREEN_Z, SCREEN_TAG);
    return scene;
}

FriendsLayer* FriendsLayer::create(Dictionary data) {
    FriendsLayer* layer = make<FriendsLayer>(data);
    // Only a layer that was really made is registered, and it takes the place of an earlier one.
    if (layer) sharedInstance() = layer;
    return layer;
}

FriendsLayer* FriendsLayer::getInstance() {
    return sharedInstance().get();
}

FriendsLayer::~FriendsLayer() {
    // The test keeps an older screen that is destroyed late from wiping out a newer one's
    // registration.
    if (sharedInstance().get() == this) sharedInstance() = nullptr;
}

bool FriendsLayer::init(Dictionary data) {
    addSubPageBackground(*this);
    CUTools::backButton(this, {this, [] { Director::shared().popScene(); }}, BACK_PRIORITY);
    data_ = data;
    // data_ must be set by now, since the title counts come from it. The tabs in turn must exist
    // before showPannel, because showList takes its height from them.
    tabs_ = CUTab::createFriend({friendsTitle(), tr("System_friend_apply"), tr("System_reward")});
    place(*this, tabs_, {.at = onScreen(0.02, 0.97), .anchor = anchors::TOP_LEFT})->setDelegate(this);
    showPannel(TAB_FRIENDS);
    return true;
}

void FriendsLayer::onEnter() {
    scheduleOnce(&FriendsLayer::showTips, TIPS_DELAY);
}

void FriendsLayer::showTips() {
    if (!data_.getBool("friend_tips")) return;
    CUWarning::create(tr("System_default_add_10friend"));
    // onEnter schedules this check each time it runs. Clearing the flag in the local copy keeps
    // the tip from coming back until a reload brings a new flag.
    data_.set("friend_tips", false);
}

std::string FriendsLayer::friendsTitle() const {
    return format("%s（%d/%d）", tr("System_my_friend"), data_.getInt("friend_count"), data_.getInt("friend_max"));
}

const char* FriendsLayer::listKey(int tab) const {
    // No range check here. selectTab filters the index, and selectedEntry asks only when a row is
    // selected, which happens after showPannel has set currentTab_.
    static constexpr const char* KEYS[] = {"friend", "friend_apply", "friend_welfare"};
    return KEYS[tab];
}

// ---- Tabs ----

void FriendsLayer::selectTab(int index) {
    if (index < TAB_FRIENDS || index > TAB_REWARDS) return;
    showPannel(index);
}

void FriendsLayer::showPannel(int tab) {
    previousTab_ = currentTab_;
    currentTab_ = tab;
    // The order matters from here on. The old selection goes first because parseDataToItems may
    // set a new one, and the buttons come before the rows because selecting the first friend
    // changes the picture on the BUTTON_CHUM button.
    selectedRow_ = nullptr;
    addButtons(tab);
    showList(parseDataToItems(tab), tab);
}

void FriendsLayer::addButtons(int tab) {
    // Taking the old buttons off also means that a lookup by BUTTON_CHUM finds nothing on the
    // other tabs.
    for (const Ref<Node>& button : buttons_) button->removeFromParent();
    buttons_.clear();
    Point at = onScreen(0.99, 0.98);
    for (const auto& [tag, image] : BUTTONS[tab].buttons) {
        Node* button =
            place(*this, CUButton::create({this, &FriendsLayer::buttonClick}, image), {.at = at, .tag = tag});
        buttons_.emplace_back(button);
        // The next button's place is measured from this one's size, so images of different heights
        // still stack properly.
        at = at - button->at(0, BUTTON_PITCH);
    }
}

std::vector<CUItem*> FriendsLayer::parseDataToItems(int tab) {
    const std::vector<Dictionary> entries = data_.getRecords(listKey(tab));
    // The table is filled from data_ only after a load. Doing it at every tab change would lose
    // the marks for power sent since then, because data_ itself is not updated by sending.
    if (tab == TAB_FRIENDS && reloadPowerTable_) {
        powerSent_.clear();
        for (const Dictionary& entry : entries)
            powerSent_[entry.getInt("id")] = entry.getInt("friend_is_power") ? 1 : 0;
    }
    std::vector<CUItem*> rows;
    // Runs from the last entry to the first and inserts at the front, so the rows end up in the
    // server's order. Entries A, B, C are built as C, B, A and finish as A, B, C with tags 0, 1,
    // 2.
    for (int index = static_cast<int>(entries.size()) - 1; index >= 0; --index) {
        const Dictionary& entry = entries[index];
        CUItem* row = nullptr;
        if (tab == TAB_FRIENDS) {
            row = makeFriendRow(entry, index);
        } else if (tab == TAB_APPLICATIONS) {
            row = CUItem::createFriendsItem(friendIcon(entry), entry.getInt("color"), 0, entry.getString("nickname"),
                                            tr("System_last_login") + dateOf(entry, "apply_time"),
                                            tr("System_level", entry.getInt("level")), -1);
        } else {
            std::vector<Node*> icons;
            for (const Dictionary& gain : entry.getRecords("friend_gain"))
                icons.push_back(CUTools::GetResIconForDic(gain));
            row = CUItem::createFriendsGift(friendIcon(entry), entry.getInt("color"), 0, entry.getString("nickname"),
                                            tr("System_last_login") + dateOf(entry, "game_time"), -1, icons, 0);
        }
        row->setTag(index);
        // itemDidSelected reads this value back to choose the button's picture without looking up
        // the record.
        row->setUserData(entry.getInt("friend_chum"));
        row->setDelegate(this);
        rows.insert(rows.begin(), row);
    }
    if (tab == TAB_FRIENDS) {
        reloadPowerTable_ = false;
        // Only the friends tab starts with a row selected. On the other two, the buttons that need
        // an entry do nothing until the player taps a row.
        if (!rows.empty()) {
            rows.front()->setSelected(true);
            selectedRow_ = rows.front();
            showChumButton(entries.front().getInt("friend_chum"));
        }
    }
    return rows;
}

CUItem* FriendsLayer::makeFriendRow(const Dictionary& entry, int index) {
    CUItem* row = CUItem::createFriendsItem(friendIcon(entry), entry.getInt("color"), 0, entry.getString("nickname"),
                                            tr("System_last_login") + dateOf(entry, "game_time"),
                                            tr("System_level", entry.getInt("level")), entry.getInt("friend_chum"));
    const Placement placement{.at = row->at(0.82, 0.42), .tag = BUTTON_SEND_POWER};
    // An id missing from the table is added as 0 and so counts as not sent. A friend already
    // served gets a plain picture, with nothing to press.
    if (powerSent_[entry.getInt("id")] == 1) {
        addSprite(*row, SENT_POWER_IMAGE, placement);
        return row;
    }
    ControlButton* button = addImageButton(*row, "Res/friend/friend_sendpower_h.png",
                                           {this, &FriendsLayer::sendPowerCallBack}, SEND_POWER_PRIORITY, placement);
    // The disabled button looks just like the sent picture, so sendPowerCallBack can show the
    // change without rebuilding the row.
    button->setBackground(ControlState::Disabled, SENT_POWER_IMAGE);
    // The tag is taken by BUTTON_SEND_POWER, so the index into the friend list travels as user
    // data.
    button->setUserData(index);
    return row;
}

void FriendsLayer::showList(const std::vector<CUItem*>& rows, int tab) {
    // The list is made anew each time. An empty result leaves list_ null and shows the notice
    // instead, so the two never stand together.
    if (list_) list_->removeFromParent();
    list_ = nullptr;
    if (rows.empty()) {
        showEmptyNotice(tab);
        return;
    }
    if (emptyNotice_) emptyNotice_->removeFromParent();
    emptyNotice_ = nullptr;
    const Size view(0, visibleSize().height - 1.1 * tabs_->height());
    RowList* list = RowList::create(view, {.pitch = tab == TAB_REWARDS ? REWARD_PITCH : FRIEND_PITCH});
    list_ = place(*this, list, {.at = Point(tabs_->getPositionX() + 10, 20)});
    list->setRows(rows);
}

void FriendsLayer::showEmptyNotice(int tab) {
    // The text depends on the tab, so moving between two empty tabs has to replace the notice.
    if (emptyNotice_) emptyNotice_->removeFromParent();
    Sprite* notice = addSprite(*this, "Res/common/common_emply_list.png", {.at = screenCenter()});
    addLabel(*notice, tr(EMPTY_TEXTS[tab]), verdana(EMPTY_FONT_SIZE),
             {.at = notice->at(0.35, 0.5), .anchor = anchors::LEFT});
    emptyNotice_ = notice;
}

// ---- Rows and buttons ----

void FriendsLayer::itemDidSelected(CUItem* row) {
    // The earlier row may be gone after a rebuild, in which case the weak reference gives null and
    // there is nothing to unselect.
    if (CUItem* previous = selectedRow_.get(); previous && previous != row) previous->setSelected(false);
    row->setSelected(true);
    selectedRow_ = row;
    if (currentTab_ == TAB_FRIENDS) showChumButton(row->getUserData<int>());
}

void FriendsLayer::showChumButton(int chum) {
    // Any value but 0 or 1 leaves the picture as it was.
    if (chum != 0 && chum != 1) return;
    if (auto* button = dynamic_cast<CUButton*>(getChildByTag(BUTTON_CHUM))) button->setTitleIcon(chumImage(chum));
}

std::optional<Dictionary> FriendsLayer::selectedEntry() const {
    const CUItem* row = selectedRow_.get();
    if (!row) return std::nullopt;
    const int index = row->getTag();
    if (index < 0 || index >= data_.getArrayCount(listKey(currentTab_))) return std::nullopt;
    return data_.getArrayItem(listKey(currentTab_), index);
}

void FriendsLayer::buttonClick(Node* sender) {
    const int tag = sender->getTag();
    std::optional<Dictionary> entry = selectedEntry();
    ApiRequest request;
    switch (tag) {
        case BUTTON_ADD: request = apiRequest("friend", "add_friend_main"); break;
        case BUTTON_CHUM: {
            if (!entry) return;
            // The default of -1 makes a record without friend_chum stop at the next test instead
            // of passing as 0.
            const int chum = entry->getInt("friend_chum", -1);
            if (chum != 0 && chum != 1) return;
            // friend_type carries the friend's present state, not the wanted one.
            request = apiRequest("friend", "friend_chum", {{"friend_uid", entry->getInt("id")}, {"friend_type", chum}});
            break;
        }
        case BUTTON_DELETE:
            if (!entry) return;
            request = apiRequest("friend", "delete_friend", {{"friend_uid", entry->getInt("id")}});
            break;
        case BUTTON_AGREE:
        case BUTTON_REFUSE:
            if (!entry) return;
            request = apiRequest("friend", tag == BUTTON_AGREE ? "agree_friend_apply" : "refuse_friend_apply",
                                 {{"friend_uid", entry->getInt("id")}});
            break;
        case BUTTON_COLLECT:
            if (!entry) return;
            request = apiRequest("friend", "award_welfare", {{"friend_uid", entry->getInt("id")}});
            break;
        case BUTTON_COLLECT_ALL:
            if (data_.getArrayCount("friend_welfare") == 0) return;
            // Collecting everything uses the same call as a single gift, with 0 in place of a
            // friend's id. It needs no selected row, only a list that is not empty.
            request = apiRequest("friend", "award_welfare", {{"friend_uid", 0}});
            break;
        default: return;
    }
    lastButton_ = tag;
    // The reply acts on the entry as it was when the button was pressed, whatever a refresh does meanwhile.
    NetConnect::requestLoading(
        this, [this, entry = entry.value_or(Dictionary())](Dictionary reply) { onCompletedCallback(entry, reply); },
        request);
}

void FriendsLayer::sendPowerCallBack(Node* sender) {
    lastButton_ = BUTTON_SEND_POWER;
    auto* button = dynamic_cast<ControlButton*>(sender);
    const int index = sender->getUserData<int>();
    if (!button || index < 0 || index >= data_.getArrayCount("friend")) return;
    // Disabling at once blocks a second press while the request is on its way.
    button->setEnabled(false);
    const Dictionary entry = data_.getArrayItem("friend", index);
    const int uid = entry.getInt("id");
    CUPopupLayer::create(tr("System_success_present", entry.getString("nickname")));
    // The mark is set before the answer, so a tab change in the meantime still draws this friend
    // as served.
    powerSent_[uid] = 1;
    // A refusal takes the mark back, so that the power can be sent once it is allowed.
    NetConnect::requestHttp(
        this, nullptr,
        [this, uid, weakButton = WeakRef<ControlButton>(button)] {
            powerSent_[uid] = 0;
            // The row may have been rebuilt before the refusal arrives. The mark in powerSent_ is
            // reset either way, but the button is touched only if it still exists.
            if (ControlButton* again = weakButton.get()) again->setEnabled(true);
        },
        apiRequest("friend", "giff_gaff_power", {{"friend_uid", uid}}));
}

// ---- Replies ----

void FriendsLayer::onCompletedCallback(const Dictionary& entry, const Dictionary& reply) {
    NativeCache& cache = playerState();
    switch (lastButton_) {
        // The one case that uses the reply's contents. The others act on the saved entry or load
        // the lists again.
        case BUTTON_ADD: Director::shared().pushScene(FriendAddLayer::scene(reply)); return;
        case BUTTON_CHUM:
            // The entry still holds the state from before the change, so 1 here means that the
            // friend has just been moved down.
            CUPopupLayer::create(entry.getString("nickname") + tr(entry.getInt("friend_chum") == 1
                                                                      ? "System_friend_level_down"
                                                                      : "System_friend_level_up"));
            refreshUI();
            return;
        case BUTTON_DELETE: refreshUI(); return;
        case BUTTON_AGREE:
        case BUTTON_REFUSE:
            refreshUI();
            cache.setFriendApplyCount(subtractSaturating(cache.getFriendApplyCount(), 1));
            return;
        case BUTTON_COLLECT:
            // Works from the saved entry, because the refresh that follows may bring a list
            // without this gift.
            showRewardPopup(entry);
            refreshUI();
            cache.setFriendRewardCount(subtractSaturating(cache.getFriendRewardCount(), 1));
            return;
        case BUTTON_COLLECT_ALL:
            refreshUI();
            cache.setFriendRewardCount(0);
            return;
        default: return;
    }
}

void FriendsLayer::showRewardPopup(const Dictionary& entry) {
    const bool limit = data_.getInt("friend_give_num") == data_.getInt("friend_give_max");
    const std::vector<Dictionary> gains = entry.getRecords("friend_gain");
    bool power = false;
    bool essence = false;
    Node* icons = makeBox({});
    Size iconSize;
    for (int index = 0; index < std::ssize(gains); ++index) {
        const int type = gains[index].getInt("t");
        // Both flags are set before the skip below, so the choice of text still knows about power
        // whose icon is left out.
        power = power || type == GAIN_POWER_POINT;
        essence = essence || type == GAIN_ESSENCE;
        if (type == GAIN_POWER_POINT && limit) continue;
        Sprite* icon = CUTools::GetResIconForDic(gains[index]);
        iconSize = icon->getContentSize();
        place(*icons, icon,
              {.at = Point(iconSize.width / 2 + ICON_STEP * iconSize.width * index, iconSize.height / 2)});
    }
    if (iconSize.width > 0) {
        // Icons start 1.4 widths apart, and the gap after the last one is taken off. Two icons 50
        // wide are centred at 25 and 95 and give a box of 120.
        const float width = ICON_STEP * iconSize.width * gains.size() - (ICON_STEP - 1) * iconSize.width;
        icons->setContentSize({width, iconSize.height});
    }
    // With both kinds at the limit, the text is the one for essence alone, matching the power icon
    // left out above. A gift with neither gets no text.
    const char* key = power && essence ? (limit ? "System_receive_gain2" : "System_receive_gain1")
                      : power          ? "System_receive_gain3"
                      : essence        ? "System_receive_gain2"
                                       : nullptr;
    if (key) {
        // The window's picture is loaded here only to measure it, so that the text wraps inside
        // the popup.
        const float width = 0.9f * Sprite::create("Res/pop/pop_window_bg.png")->width();
        Label* label = makeLabel(tr(key, entry.getString("nickname")),
                                 verdana(GAIN_FONT_SIZE).boxed({width, 60}, Align::Center, VAlign::Center));
        // Half its height below zero puts the label's top edge against the foot of the icons.
        place(*icons, label, {.at = Point(icons->width() / 2, -label->height() / 2)});
    }
    CUPopupLayer::createGoods(tr("System_gain"), icons);
}

void FriendsLayer::refreshUI() {
    NetConnect::requestHttp(this, &FriendsLayer::refreshUICallBack, apiRequest("friend", "list_friend"));
}

void FriendsLayer::refreshUICallBack(const Dictionary& data) {
    data_ = data;
    // The server's word now replaces the local marks. If another tab is open, the flag stays set
    // until the friends tab is next built.
    reloadPowerTable_ = true;
    tabs_->retitle(friendsTitle(), TAB_FRIENDS);
    // Stays on the player's tab but builds new rows, so a selection made before the refresh is
    // lost.
    showPannel(currentTab_);
}

}  // namespace tarnox
