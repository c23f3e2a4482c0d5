/*
 * Fills a list with the helpers from a reply, keeps up to two of them in first_ and second_, and
 * sends their ids when the choice is confirmed. The answer goes to the running UnFightScene, if
 * there is one, and the scene is popped. createItems relies on the count label that init makes,
 * and may be called again to replace the list.
 */
#include "adventure/tower/FriendSos.h"

#include "adventure/tower/UnFightScene.h"
#include "widget/CUItem.h"
#include "widget/Kit.h"
#include "widget/RowList.h"

namespace tarnox {
namespace {

constexpr int BACK_PRIORITY = -2;
constexpr int CLOSE_FRIEND_HELPS = 3;
constexpr int FRIEND_HELPS = 1;

}  // namespace

FriendSos* FriendSos::create() {
    return make<FriendSos>();
}

bool FriendSos::init() {
    addSubPageFrame(*this, "Res/title/title_friendsos.png");
    addLabel(*this, tr("UnFight_choose_friend"), helveticaBold(24, palette::LIGHT_BLUE),
             {.at = onScreen(0.152, 0.96), .anchor = anchors::LEFT});
    count_ = addLabel(*this, "0", helveticaBold(30, palette::GOLD), {.at = onScreen(0.3, 0.96), .tag = COUNT_TAG});
    place(*this, CUButton::create({this, &FriendSos::exchange}, "Res/btn/common_btn_icon_ok.png"),
          {.at = onScreen(0.99, 0.98), .z = 1});
    CUTools::backButton(this, {this, &FriendSos::onBack}, BACK_PRIORITY);
    return true;
}

FriendSos* FriendSos::createItems(const Dictionary& reply) {
    rows_.clear();
    // The places are emptied along with the rows, since they would otherwise still point at rows
    // of the former list.
    first_ = second_ = nullptr;
    const TextStyle grey = verdana(20, palette::GREY);
    const TextStyle value = verdana(20, palette::LIGHT_BLUE);
    for (const Dictionary& helper : reply.getRecords("help_friend")) {
        const std::string icon = helper.getString("user_card_icon");
        // Records without an icon get no row, so they can be neither shown nor chosen.
        if (icon.empty()) continue;
        const int chum = helper.getInt("user_chum");
        CUItem* row =
            CUItem::createFriendsItem(icon, helper.getInt("user_card_color"), helper.getInt("user_card_quality"),
                                      helper.getString("user_nickname"), "", "", chum);
        row->setDelegate(this);
        row->setTag(helper.getInt("user_id"));
        // itemDidSelected reads this number back to tell whether the helper can still be chosen.
        row->setUserData(helper.getInt("user_invite_num"));

        Label* level = addLabel(*row, tr("UnFight_level"), grey, {.at = row->at(0.3, 0.4), .anchor = anchors::LEFT});
        addLabelAfter(*level, format("%d", helper.getInt("user_level")), value, 4);
        Label* health = addLabel(*row, tr("UnFight_addHp"), grey, {.at = row->at(0.3, 0.24), .anchor = anchors::LEFT});
        addLabelAfter(*health, format("%d", helper.getInt("user_hp")), value, 4);
        Label* helps =
            addLabel(*row, tr("UnFight_can_help_times"), grey, {.at = row->at(0.62, 0.32), .anchor = anchors::LEFT});
        // The limit depends on "user_chum": with an invite number of 1 it reads 1/3 when that is
        // nonzero and 1/1 when it is zero.
        addLabelAfter(*helps,
                      format("%d/%d", helper.getInt("user_invite_num"), chum ? CLOSE_FRIEND_HELPS : FRIEND_HELPS),
                      value, 4);

        rows_.emplace_back(row);
        // Helpers the server marks as chosen take the places in list order; a third marked one
        // stays unselected.
        if (helper.getInt("user_choose") == 1 && !(first_ && second_)) {
            row->setSelected(true);
            (first_ ? second_ : first_) = row;
        }
    }
    removeChild(list_);
    list_ = RowList::create({0, 0.9f * visibleSize().height}, {.pitch = 0.8f});
    place(*this, list_.get(), {.at = onScreen(0.1, 0)})->setRows(rows_);
    updateCount();
    return this;
}

// ---- Choosing ----

void FriendSos::itemDidSelected(CUItem* row) {
    // A chosen row that is tapped again is unchosen, and frees its place for the next.
    if (row->getUserData<int>() < 1 || row == first_ || row == second_) {
        // A row with no invites left lands here too, which clears a selection mark it may have
        // received from the tap.
        drop(row);
    } else if (!first_) {
        first_ = row;
    } else if (!second_) {
        second_ = row;
    } else {
        // With both places taken, the newcomer replaces the second: after A and B, tapping C
        // leaves A and C. If A is then tapped, first_ is free and the next row goes there.
        second_->setSelected(false);
        second_ = row;
    }
    // This runs after the branches, so a row that was just dropped matches neither place and stays
    // unmarked.
    if (row == first_ || row == second_) row->setSelected(true);
    updateCount();
}

/// A row that is no longer chosen frees its place.
void FriendSos::drop(CUItem* row) {
    row->setSelected(false);
    if (row == first_) first_ = nullptr;
    if (row == second_) second_ = nullptr;
}

void FriendSos::updateCount() {
    count_->setString(format("%d", (first_ ? 1 : 0) + (second_ ? 1 : 0)));
}

void FriendSos::exchange() {
    // The ids follow the order of the list, not that of the taps. With nobody chosen, an empty
    // list is sent.
    std::vector<int> chosen;
    for (const Ref<CUItem>& row : rows_) {
        if (row == first_ || row == second_) chosen.push_back(row->getTag());
    }
    NetConnect::requestLoading(this, &FriendSos::exchangeCall,
                               apiRequest("team", "update_invite_friend", {{"friend_idx", chosen}}));
}

void FriendSos::exchangeCall(const Dictionary& reply) {
    // The tower takes the reply before this scene is popped; without a tower the scene just
    // closes.
    if (UnFightScene* tower = UnFightScene::getInstance()) tower->autoChangeFir(reply);
    Director::shared().popScene();
}

void FriendSos::onBack() {
    Director::shared().popScene();
}

}  // namespace tarnox
