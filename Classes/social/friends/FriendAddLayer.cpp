/*
 * Builds its widgets in init from the data passed in, then answers two kinds of press. A search
 * press checks the typed text, asks the server and pushes the reply onto the scene stack as a
 * FriendSearchLayer. An add press records the player's id in applied_, sends the request through
 * applyForFriend and, on the reply, rebuilds the recommendations from the same data_ without the
 * recorded ids. Touching a field switches the search buttons off until a tap lands outside both
 * fields.
 */
#include "social/friends/FriendAddLayer.h"

#include "social/friends/FriendHelper.h"
#include "social/friends/FriendSearchLayer.h"
#include "widget/CUItem.h"
#include "widget/CusorTextFiledTTF.h"
#include "widget/Kit.h"
#include "widget/RowList.h"

namespace tarnox {
namespace {

// The values keep one order: screen, list, add buttons, then back and search. Each kind of button
// differs from the area it lies on, so a new control on the list or the screen needs a value that
// fits this order.
constexpr int BACK_PRIORITY = -20;
constexpr int SEARCH_PRIORITY = -20;
constexpr int SCREEN_PRIORITY = -10;
constexpr int ADD_PRIORITY = -15;
constexpr int LIST_PRIORITY = -12;
constexpr float ROW_PITCH = 0.9f;
/// The search panel's art keeps the search boxes in a header this high, over its body.
constexpr float PANEL_HEADER = 150;
constexpr float PANEL_FRAME = 0.02f;
constexpr int SEARCH_Z = 1;
constexpr int DATE_LENGTH = 10;
constexpr float LABEL_FONT_SIZE = 24;
constexpr float FIELD_FONT_SIZE = 20;

// These numbers go to the server as friend_type. They differ from the SearchTag values 1 and 2,
// which only tell the two buttons apart.
enum class SearchBy { Nickname = 0, Uid = 1 };

}  // namespace

Scene* FriendAddLayer::scene(Dictionary data) {
    return Scene::create(create(data));
}

FriendAddLayer* FriendAddLayer::create(Dictionary data) {
    return make<FriendAddLayer>(data);
}

bool FriendAddLayer::init(Dictionary data) {
    data_ = data;
    addSubPageBackground(*this);
    CUTools::backButton(this, {this, [] { Director::shared().popScene(); }}, BACK_PRIORITY);
    panel_ = addSprite(*this, "Res/friend/friend_search_bg.png",
                       {.at = Point(0, visibleSize().height), .anchor = anchors::TOP_LEFT});
    addSearch();
    // Needs data_ for the entries and panel_ for the measurements, so both are set before this.
    getRecFriendList();
    return true;
}

void FriendAddLayer::addSearch() {
    Label* myId = makeLabel(tr("System_my_id", playerState().getUid()), verdana(LABEL_FONT_SIZE));
    place(*this, myId,
          {.at = Point(0.03 * visibleSize().width, visibleSize().height - myId->height()), .anchor = anchors::LEFT});

    const auto addSearchRow = [this](Point at, int tag, std::string_view placeholderKey) {
        Sprite* background = addSprite(*this, "Res/friend/friend_search_input_bg.png",
                                       {.at = at, .anchor = anchors::LEFT, .z = SEARCH_Z});
        ControlButton* button =
            makeImageButton("Res/friend/friend_search.png", {this, &FriendAddLayer::searchAction}, SEARCH_PRIORITY);
        // The button sits half its width in from the background's right edge, and the field gets
        // the width that is left.
        place(*this, button,
              {.at = Point(at.x + background->width() - button->width() / 2, at.y), .z = SEARCH_Z, .tag = tag});
        searchButtons_.push_back(button);
        auto* field = CusorTextFiledTTF::textFieldWithPlaceHolder(
            tr(placeholderKey), {background->width() - button->width(), background->height() / 2}, Align::Left,
            "Verdana", FIELD_FONT_SIZE, false);
        field->setDelegate(this);
        place(*this, field, {.at = Point(at.x + 10, at.y), .anchor = anchors::LEFT, .z = SEARCH_Z});
        return std::pair{button, field};
    };
    const Point nameAt(myId->getPositionX(), myId->getPositionY() - 1.8 * myId->height());
    const auto [nameButton, nameField] = addSearchRow(nameAt, SEARCH_BY_NAME, "System_input_fname");
    nameField_ = nameField;
    // With a button 60 wide, the second box starts 48 right of the first button's position, which
    // is 18 past the end of the first box.
    const Point idAt(nameButton->getPositionX() + 0.8 * nameButton->width(), nameButton->getPositionY());
    idField_ = addSearchRow(idAt, SEARCH_BY_ID, "System_input_fid").second;
}

void FriendAddLayer::onEnter() {
    // Paired with onExit, so the screen takes touches only while it is on show, not while a search
    // result covers it.
    listenForTouches(SCREEN_PRIORITY, true);
}

void FriendAddLayer::onExit() {
    setTouchEnabled(false);
}

bool FriendAddLayer::touchBegan(const Touch& touch) {
    for (CusorTextFiledTTF* field : {nameField_, idField_}) {
        if (!field->containsWorldPoint(touch.getLocation())) continue;
        field->attachWithIME();
        // With the buttons off, a tap on one of them during editing falls under the tap outside
        // and does not start a search.
        setSearchButtonsEnabled(false);
        return true;
    }
    // While a field is being edited, the first tap outside only puts the keyboard away.
    nameField_->detachWithIME();
    idField_->detachWithIME();
    setSearchButtonsEnabled(true);
    return true;
}

void FriendAddLayer::setSearchButtonsEnabled(bool enabled) {
    for (ControlButton* button : searchButtons_) button->setTouchEnabled(enabled);
}

void FriendAddLayer::getRecFriendList() {
    if (list_) list_->removeFromParent();
    std::vector<CUItem*> rows;
    for (const Dictionary& entry : data_.getRecords("friend_recommend")) {
        const int uid = entry.getInt("user_id");
        // Rebuilding starts from the unchanged data_, so this test is what makes an asked player
        // disappear.
        if (applied_.contains(uid)) continue;
        CUItem* row = CUItem::createFriendsItem(
            friendIcon(entry, "user_icon"), entry.getInt("user_color"), 0, entry.getString("user_nickname"),
            tr("System_last_login") + entry.getString("game_time").substr(0, DATE_LENGTH),
            tr("System_level", entry.getInt("user_level")), -1);
        // The tag carries the player's id, which is how addFriendBtnCallBack knows whom to ask.
        addImageButton(*row, "Res/friend/friend_addfri_btn.png", {this, &FriendAddLayer::addFriendBtnCallBack},
                       ADD_PRIORITY, {.at = row->at(0.82, 0.42), .tag = uid});
        rows.push_back(row);
    }
    // The list fills the panel's body, under the header that holds the search boxes and inside the frame, whose
    // foot is the screen's only on a screen as high as the panel.
    const Rect panel = panel_->boundingBox();
    // A panel of 1000 by 600 gives a frame of 12 and a view of 900 by 438. Placed 50 from the
    // panel's left and 12 from its foot, the view ends at 450, exactly where the header begins.
    const float frame = PANEL_FRAME * panel.size.height;
    const Size view(0.9 * panel.size.width, panel.size.height - PANEL_HEADER - frame);
    list_ = RowList::create(view, {.pitch = ROW_PITCH});
    list_->setTouchPriority(LIST_PRIORITY);
    place(*this, list_.get(), {.at = Point(panel.minX() + 0.05 * panel.size.width, panel.minY() + frame)});
    list_->setRows(rows);
}

void FriendAddLayer::searchAction(Node* sender) {
    const bool byName = sender->getTag() == SEARCH_BY_NAME;
    const std::string typed = (byName ? nameField_ : idField_)->getString();
    // The player's own number is turned into text so that both kinds of search share one
    // comparison.
    const std::string self = byName ? playerState().getNickname() : std::to_string(playerState().getUid());
    if (typed.empty()) {
        CUWarning::create(tr(byName ? "System_input_fname_tips" : "System_input_fid_tips"));
        return;
    }
    if (typed == self) {
        CUWarning::create(tr("System_add_self_tips"));
        return;
    }
    const SearchBy kind = byName ? SearchBy::Nickname : SearchBy::Uid;
    // The result goes on top of this screen, and FriendSearchLayer counts on that when it pops two
    // scenes.
    NetConnect::requestLoading(
        this, [](Dictionary found) { Director::shared().pushScene(FriendSearchLayer::scene(found)); },
        apiRequest("friend", "search_friend", {{"friend_type", static_cast<int>(kind)}, {"friend_val", typed}}));
}

void FriendAddLayer::addFriendBtnCallBack(Node* sender) {
    // The id is recorded first, so that the rebuild after the reply already leaves this row out.
    applied_.insert(sender->getTag());
    applyForFriend(this, sender->getTag(), {this, &FriendAddLayer::addFriendReqCallBack});
}

void FriendAddLayer::addFriendReqCallBack() {
    getRecFriendList();
}

}  // namespace tarnox
