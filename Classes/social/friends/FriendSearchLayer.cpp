/*
 * Shows the record handed to it as a single row and sends a friend request for that record's id.
 * Once the request is answered, it closes itself and the search screen under it, then has
 * FriendsLayer load its lists again.
 */
#include "social/friends/FriendSearchLayer.h"

#include "social/friends/FriendHelper.h"
#include "social/friends/FriendsLayer.h"
#include "widget/CUItem.h"
#include "widget/Kit.h"

namespace tarnox {
namespace {

constexpr int BACK_PRIORITY = -1;

}  // namespace

Scene* FriendSearchLayer::scene(Dictionary data) {
    return Scene::create(create(data));
}

FriendSearchLayer* FriendSearchLayer::create(Dictionary data) {
    return make<FriendSearchLayer>(data);
}

bool FriendSearchLayer::init(Dictionary data) {
    data_ = data;
    addSubPageBackground(*this);
    CUTools::backButton(this, {this, [] { Director::shared().popScene(); }}, BACK_PRIORITY);
    CUItem* row = CUItem::createFriendsItem(
        friendIcon(data_, "icon"), data_.getInt("color"), 0, data_.getString("nickname"),
        tr("System_last_login_time", data_.getString("game_time")), tr("System_level", data_.getInt("level")), -1);
    place(*this, row, {.at = onScreen(0.45, 0.8), .tag = data_.getInt("id")});
    row->setSelected(true);
    // The only row stays lit and takes no taps, as there is nothing else to select.
    row->setTouchEnabel(false);
    place(*this, CUButton::create({this, &FriendSearchLayer::buttonClick}, "Res/friend/friend_apply.png"),
          {.at = onScreen(0.99, 0.98)});
    return true;
}

void FriendSearchLayer::buttonClick() {
    applyForFriend(this, data_.getInt("id"), {this, &FriendSearchLayer::onCompletedCallback});
}

void FriendSearchLayer::onCompletedCallback() {
    // The first pop closes this screen and the second the FriendAddLayer that pushed it. The
    // friends screen is then looked up afresh and may be absent.
    Director::shared().popScene();
    Director::shared().popScene();
    if (FriendsLayer* friends = FriendsLayer::getInstance()) friends->refreshUI();
}

}  // namespace tarnox
