/*
 * Runs a sliding chat panel whose state outlives the screens that host it. Touches on the handle
 * start a slide, and chatmove settles the open or closed state when the slide ends. Channel
 * changes go to ChatHelper, whose lists return through the "CHAT_MSG_LIST" notification to bgmove,
 * which rebuilds the rows and reloads the table. The flags open_, popupUp_ and keyboardUp_ decide
 * which touches the panel takes.
 */
#include "social/chat/ChatScene.h"

#include <algorithm>
#include <charconv>

#include "engine/base/Clock.h"
#include "social/chat/ChatHelper.h"
#include "widget/ChatInput.h"
#include "widget/Kit.h"

namespace tarnox {
namespace {

constexpr int ATTACHED_Z = 10000;
constexpr int CLOSED_PRIORITY = -10;
constexpr int OPEN_PRIORITY = -20;
constexpr int BUTTON_PRIORITY = -21;
constexpr int TABLE_PRIORITY = -300;
constexpr int ROW_PRIORITY = -128;
constexpr int DIM_OPACITY = 150;
constexpr float SLIDE_SECONDS = 0.5f;
constexpr float SLIDE_EASE = 2;
constexpr float INPUT_FONT_SIZE = 20;
constexpr float HANDLE_SIZE = 90;
constexpr Color4 CLEAR{0, 0, 0, 0};

// The two values chatmove receives at the end of a slide.
constexpr std::string_view CLOSED = "1";
constexpr std::string_view OPENED = "0";
// Given to the guild popup as its payload and recognised again in popup.
constexpr std::string_view GUILD_ANSWER = "guild";
constexpr std::string_view CANCEL_ANSWER = "return";

constexpr Point CLOSED_ANCHOR{0.93, 0.5};
constexpr Point OPEN_ANCHOR{0.01, 0.5};

// The position is a fraction of the panel's size, which addTabs turns into panel coordinates.
struct TabButton {
    int tag = 0;
    const char* image = nullptr;
    Point at;
    bool visible = false;
};

// The selected and unselected images of a tab share one position, so exactly one of each pair
// should be visible. The table starts with world selected, as showTabs(WORLD) would leave it.
constexpr TabButton BUTTONS[] = {
    {ChatScene::TAG_WORLD, "Res/achat/world.png", {0.15, 0.88}, true},
    {ChatScene::TAG_WORLD_UNSELECTED, "Res/achat/world_un.png", {0.15, 0.88}, false},
    {ChatScene::TAG_GUILD, "Res/achat/guild.png", {0.35, 0.88}, false},
    {ChatScene::TAG_GUILD_UNSELECTED, "Res/achat/guild_un.png", {0.35, 0.88}, true},
    {ChatScene::TAG_GOTO_GUILD, "Res/achat/gotoguild.png", {0.82, 0.9}, true},
    {ChatScene::TAG_SEND, "Res/achat/send.png", {0.85, 0.11}, true},
};

Point closedLayerPosition() {
    return {-visibleSize().width, 0};
}

// The closed layer lies one screen width to the left, so x = width in the layer falls on the
// screen's left edge. An anchor of 0.93 leaves 7% of the panel showing there.
void placeClosed(Node& panel) {
    panel.setAnchorPoint(CLOSED_ANCHOR);
    panel.setPosition(visibleSize().width, visibleSize().height / 2);
}

void placeOpen(Node& panel) {
    panel.setAnchorPoint(OPEN_ANCHOR);
    panel.setPosition(0, visibleSize().height / 2);
}

// A bounding box is in the coordinates of the node's parent, so the point must be converted to
// that space first.
bool contains(const Node& node, Point inParent) {
    return node.boundingBox().contains(inParent);
}

/// A number that a link written by another player holds as text: 0 unless it is one that fits.
int idIn(const Dictionary& link, std::string_view key) {
    const std::string text = link.getString(key);
    int id = 0;
    // When no number can be read or it does not fit, id keeps its 0. "42abc" gives 42, "abc" gives
    // 0, and so does a number too large for an int.
    std::from_chars(text.data(), text.data() + text.size(), id);
    return id;
}

}  // namespace

ChatScene* ChatScene::instance() {
    // Never destroyed: at exit the scheduler that a node's destructor talks to may be gone already.
    static const auto* const panel = new Ref(make<ChatScene>());
    return *panel;
}

bool ChatScene::init() {
    buildPanel();
    // Observed only after buildPanel, since the handlers use the panel and the table.
    Notifications::observe("CHAT_MSG_LIST", {this, &ChatScene::bgmove});
    Notifications::observe("SDK_LOGOUT_SUCCESS", {this, &ChatScene::loggedOut});
    setViewDataArray({});
    return true;
}

void ChatScene::buildPanel() {
    dim_ = place(*this, Sprite::create(), {.at = screenCenter(), .tag = TAG_DIM, .visible = false});
    dim_->setContentSize(visibleSize());
    dim_->setColor(palette::BLACK);
    dim_->setOpacity(DIM_OPACITY);

    panel_ = addSprite(*this, "Res/achat/chatbg.png", {.tag = TAG_PANEL});
    placeClosed(*panel_);
    addTabs();
    addInput();
    addTable();
}

void ChatScene::addTabs() {
    const bool guildShown = playerState().getUserInfo().getInt("guild_is_show") != 0;
    for (const TabButton& button : BUTTONS) {
        // For the button to the guild, the player's "guild_is_show" replaces the value in the
        // table.
        const bool visible = button.tag == TAG_GOTO_GUILD ? guildShown : button.visible;
        addImageButton(*panel_, button.image, {this, &ChatScene::touchAction}, BUTTON_PRIORITY,
                       {.at = panel_->at(button.at.x, button.at.y), .tag = button.tag, .visible = visible});
    }
    // Fully transparent: it only marks the area that touchBegan tests for a pull.
    handle_ = place(*panel_, ColorLayer::create(CLEAR, {HANDLE_SIZE, HANDLE_SIZE}),
                    {.at = panel_->at(0.9, 0.45), .tag = TAG_HANDLE});
}

void ChatScene::addInput() {
    const float width = 0.73f * panel_->width();
    input_ = ChatInput::textFieldWithPlaceHolder("", {width, 0.06f * visibleSize().height}, Align::Left, "Verdana",
                                                 INPUT_FONT_SIZE);
    input_->setInputWidth(width);
    input_->setFontSize(INPUT_FONT_SIZE);
    input_->setColor(palette::WHITE);
    input_->setDelegate(this);
    place(*panel_, input_, {.at = panel_->at(0.03, 0.15), .anchor = anchors::TOP_LEFT, .tag = TAG_INPUT});
    // A transparent area the size of the field, so that a tap is recognised even where the field
    // holds no text.
    inputBox_ = place(*panel_, ColorLayer::create(CLEAR, input_->getContentSize()),
                      {.at = panel_->at(0.03, 0.068), .tag = TAG_INPUT_BOX});
}

void ChatScene::addTable() {
    const Size size(0.8 * panel_->width(), 0.6 * panel_->height());
    table_ = TableView::create(this, size, FillOrder::BottomUp);
    table_->setDelegate(this);
    table_->setTouchPriority(TABLE_PRIORITY);
    // Hung from its upper-left corner.
    place(*panel_, table_, {.at = panel_->at(0.05, 0.78) - Point(0, size.height)});
}

// ---- What the hosts call ----

void ChatScene::attachToLayer(Node* node) {
    if (!node) return;
    // Whatever was under way ends here: a panel left open or sliding would lie off screen and swallow the host's
    // touches.
    removeFromParent();
    popupUp_ = false;
    // Must come before endClose: detaching the keyboard moves an open panel to (0, 0), and
    // endClose then puts it back in the closed position.
    if (keyboardUp_) input_->detachWithIME();
    endClose();
    place(*node, this, {.at = closedLayerPosition(), .anchor = anchors::TOP_LEFT, .z = ATTACHED_Z});
}

// Changes only what the panel shows. The helper learns of the channel when the panel enters a
// scene as guild, or when it is opened.
void ChatScene::SetChatOrGuild(int channel) {
    if (channel == channel_) return;
    channel_ = channel;
    showTabs(channel);
    // Lines of the other channel must not stand under this one's tab.
    clearRows();
    reloadToTop();
}

void ChatScene::onEnter() {
    listenForTouches(open_ ? OPEN_PRIORITY : CLOSED_PRIORITY, true);
    // In the guild hall the list is fetched and polled from the moment of entry; for the world
    // channel this waits until the panel is opened.
    if (channel_ != GUILD) return;
    showTabs(GUILD);
    clearRows();
    reloadToTop();
    ChatHelper* helper = ChatHelper::sharedChatHelper();
    // The channel is set before the timer and the list request, because both read it when they
    // build their parameters.
    helper->setChatType(ChatHelper::GUILD_CHANNEL);
    helper->setRecvMsgTimer();
    helper->list(0);
}

void ChatScene::onExit() {
    setTouchEnabled(false);
}

// ---- Touches ----

bool ChatScene::touchBegan(const Touch& touch) {
    if (!isVisibleInTree()) return false;
    // While a popup is up, the panel claims the touch and does nothing with it.
    if (popupUp_) return true;
    const Point inPanel = panel_->convertToNodeSpace(touch.getLocation());
    const bool inInput = contains(*inputBox_, inPanel);
    // A tap anywhere outside the field closes the keyboard, and is then still tested against the
    // handle and the dimmed area.
    if (keyboardUp_ && !inInput) input_->detachWithIME();
    if (inInput) {
        input_->attachWithIME();
        return true;
    }
    if (contains(*handle_, inPanel)) {
        // Only a fully opened panel has x at 0. One caught in mid-slide, say at -300, counts as
        // closed, so a tap on the handle opens it.
        if (getPositionX() >= 0) {
            closePanel();
        } else {
            openPanel();
        }
        return true;
    }
    // An open panel claims touches over the whole dimmed area, so they do not fall through to the
    // host.
    return open_ && dim_->worldBoundingBox().contains(touch.getLocation());
}

void ChatScene::openPanel() {
    // Any channel but guild opens as world, including NO_CHANNEL. This also starts the poll and
    // asks for a first list.
    switchChannel(channel_ == GUILD ? GUILD : WORLD);
    dim_->setVisible(true);
    placeOpen(*panel_);
    // Stops a slide in the other direction along with its final call, which would otherwise close
    // the panel after it was opened.
    stopAllActions();
    runAction(act::sequence(
        {act::easeIn(act::moveTo(SLIDE_SECONDS, {0, 0}), SLIDE_EASE), act::call(this, [this] { chatmove(OPENED); })}));
}

// The dimming, open_ and the poll stay as they are until the slide ends and chatmove calls
// endClose.
void ChatScene::closePanel() {
    stopAllActions();
    runAction(act::sequence({act::easeIn(act::moveTo(SLIDE_SECONDS, closedLayerPosition()), SLIDE_EASE),
                             act::call(this, [this] { chatmove(CLOSED); })}));
}

void ChatScene::chatmove(std::string_view data) {
    if (data.empty()) return;
    if (data == CLOSED) {
        endClose();
        return;
    }
    open_ = true;
    setTouchPriority(OPEN_PRIORITY);
}

// Closes at once, whatever the state: it ends a slide, or stands in for one when the host changes
// or the guild hall is opened. Calling it on a closed panel changes nothing visible.
void ChatScene::endClose() {
    stopAllActions();
    setPosition(closedLayerPosition());
    setTouchPriority(CLOSED_PRIORITY);
    dim_->setVisible(false);
    // Uses current() so that closing does not create a helper just to stop its timer.
    if (ChatHelper* helper = ChatHelper::current()) helper->closeRecvMsgTimer();
    placeClosed(*panel_);
    open_ = false;
}

// ---- Buttons ----

void ChatScene::touchAction(Node* sender) {
    switch (sender->getTag()) {
        case TAG_WORLD:
        case TAG_WORLD_UNSELECTED:
            showTabs(WORLD);
            switchChannel(WORLD);
            break;
        case TAG_GUILD:
        case TAG_GUILD_UNSELECTED:
            showTabs(GUILD);
            clearRows();
            reloadToTop();
            switchChannel(GUILD);
            break;
        case TAG_GOTO_GUILD:
            // One popup at a time; popup clears the flag when the answer arrives.
            if (popupUp_) return;
            CUPopupLayer::createChatPop("", GUILD_ANSWER, {this, &ChatScene::popup}, POPUP_CHAT_GUILD);
            popupUp_ = true;
            break;
        case TAG_SEND: sendLine(); break;
        default: break;
    }
}

// Sets all four tab images, so the result does not depend on which tab was selected before.
void ChatScene::showTabs(int channel) {
    const bool guild = channel == GUILD;
    panel_->getChildByTag(TAG_WORLD)->setVisible(!guild);
    panel_->getChildByTag(TAG_GUILD_UNSELECTED)->setVisible(!guild);
    panel_->getChildByTag(TAG_WORLD_UNSELECTED)->setVisible(guild);
    panel_->getChildByTag(TAG_GUILD)->setVisible(guild);
}

void ChatScene::switchChannel(int channel) {
    channel_ = channel;
    ChatHelper* helper = ChatHelper::sharedChatHelper();
    // Relies on the helper's channels being the negatives of the panel's: WORLD 1 becomes -1 and
    // GUILD 2 becomes -2. Changing either set of values alone would break this.
    helper->setChatType(-channel);
    helper->setRecvMsgTimer();
    helper->list(0);
}

void ChatScene::sendLine() {
    const std::string text = input_->getString();
    // The checks run in order: length, emptiness, then interval. Length counts bytes, so 59
    // characters of three bytes fit (177) and 60 do not (180). A line sent at second 100 blocks
    // another through 110; 111 is accepted. A refused text stays in the field.
    const long now = static_cast<long>(Clock::now());
    if (text.size() > MAX_BYTES) {
        CUWarning::create(tr("CHARACTER_LIMIT"));
    } else if (text.empty()) {
        CUWarning::create(tr("ENTER_LIMIT"));
    } else if (lastSendTime_ != 0 && now - lastSendTime_ <= SEND_INTERVAL) {
        CUWarning::create(tr("CHAT_LIMIT"));
    } else {
        // The interval starts when the request is sent, without waiting for the reply.
        lastSendTime_ = now;
        ChatHelper* helper = ChatHelper::sharedChatHelper();
        helper->setChatType(channel_ == GUILD ? ChatHelper::GUILD_CHANNEL : ChatHelper::WORLD_CHANNEL);
        helper->send(text, 0);
        input_->setString("");
    }
}

// ---- Links and questions ----

void ChatScene::IClick(const std::string& payload) {
    if (payload.empty() || popupUp_) return;
    const Dictionary link = Dictionary::parse(payload);
    // "cid" is tested first because a card link also carries the "fid" of its owner; a link with
    // "fid" alone is a sender's name and leads to the friend popup.
    if (link.has("cid")) {
        ChatHelper::sharedChatHelper()->showCard(idIn(link, "cid"), idIn(link, "fid"));
    } else if (link.has("fid")) {
        CUPopupLayer::createChatPop(link.getString("name"), payload, {this, &ChatScene::popup}, POPUP_CHAT_FRIEND);
        popupUp_ = true;
    }
}

// Answers are of three kinds: the guild word, the cancel word, or the JSON of a link, whose "fid"
// names the player to invite.
void ChatScene::popup(const std::string& answer) {
    popupUp_ = false;
    if (answer == GUILD_ANSWER) {
        if (playerState().getGuildLock() != 0) {
            CUWarning::create(tr("UNABLE_GUILD"));
            return;
        }
        // Closes the panel and stops its poll before the guild scene covers this one.
        endClose();
        NetConnect::pushScene(TARGET_GUILD);
        return;
    }
    // The cancel button's "return" asks for nothing, and is no link to read.
    if (answer == CANCEL_ANSWER) return;
    const Dictionary link = Dictionary::parse(answer);
    if (link.has("fid")) ChatHelper::sharedChatHelper()->sendInvite(idIn(link, "fid"));
}

// ---- Lines ----

void ChatScene::bgmove(const Payload& list) {
    const Dictionary reply = Dictionary::parse(list.text);
    clearRows();
    std::vector<Ref<CUChatItem>> rows;
    // The list's start is its top; a longer list could only be scrolled through at the cost of laying it all out.
    const int shown = std::min(reply.getArrayCount("chat_list"), ChatHelper::MOST_LINES);
    // Built from the last entry to the first because the table fills from the bottom: of three
    // entries, rows_ holds 2, 1, 0, and entry 0 ends up on top. The tag keeps the entry's index in
    // the reply.
    for (int index = shown - 1; index >= 0; --index) {
        const Dictionary entry = reply.getArrayItem("chat_list", index);
        const Value content = entry.get("content");
        // The content may be text or a number; a number such as 42 becomes "42".
        const std::string message = content.isText() ? content.asString() : format("%d", entry.getInt("content"));
        CUChatItem* row =
            CUChatItem::createChat(entry.getInt("type"), panel_, entry.getString("nickname"), message, entry);
        // An entry for which no row is made is skipped, so there may be fewer rows than entries.
        if (!row) continue;
        row->setTag(index);
        row->setTouchPriority(ROW_PRIORITY);
        row->setDelegate(this);
        rows.emplace_back(row);
    }
    setViewDataArray(std::move(rows));
    reloadToTop();
}

// Empties only the data. The table shows the change after reloadToTop, so a caller has to follow
// with that.
void ChatScene::clearRows() {
    setViewDataArray({});
}

void ChatScene::reloadToTop() {
    table_->reloadData();
    table_->scrollToTop();
}

void ChatScene::loggedOut() {
    clearRows();
    reloadToTop();
}

// ---- Table ----

int ChatScene::numberOfCells(TableView*) {
    // One cell more than there are rows: cell 0 is an empty one at the bottom, and cell i shows
    // rows_[i - 1]. Three rows give four cells, while no rows give none.
    return rows_.empty() ? 0 : static_cast<int>(rows_.size()) + 1;
}

Size ChatScene::cellSizeAtIndex(TableView*, int index) {
    // Cell 0 and indexes past the end get an empty size; the same test in cellAtIndex returns a
    // bare cell, which keeps index - 1 within rows_.
    if (index < 1 || index > std::ssize(rows_)) return {};
    return rows_[index - 1]->getContentSize();
}

TableViewCell* ChatScene::cellAtIndex(TableView* table, int index) {
    TableViewCell* cell = table->emptyCell();
    if (index < 1 || index > std::ssize(rows_)) return cell;
    CUChatItem* row = rows_[index - 1].get();
    row->setDelegate(this);
    place(*cell, row, {.at = Point(0, 0), .anchor = Point(0, 0)});
    return cell;
}

// ---- Keyboard ----

void ChatScene::onTextFieldAttachWithIME(TextField*) {
    // Each time the keyboard comes up the field starts empty, so an unsent text is dropped.
    input_->setString("");
    keyboardUp_ = true;
}

void ChatScene::onTextFieldDetachWithIME(TextField*) {
    keyboardUp_ = false;
    // The host may have lifted the screen for its keyboard; a closed panel stays where it is.
    if (open_) setPosition(0, 0);
}

}  // namespace tarnox
