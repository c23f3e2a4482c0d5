/*
 * Shows guilds in a scrolling list and lets the player search them, apply to one or found a new
 * one. `listData_` is the source of the rows: init stores the first reply there, a search replaces
 * its `guild_list`, and reloadRows builds new cells from it. Applications sent from this screen
 * are remembered apart from those records, so that rebuilt cells still show them. The name for a
 * new guild comes from a dialog, through the text field's delegate call or straight from the field
 * on confirming. A successful creation swaps this scene for the guild hall.
 */
#include "social/guild/GuildLayer.h"

#include "social/guild/GuildHallLayer.h"
#include "widget/CUScrollLabelTTF.h"
#include "widget/ControlBtnNoSwallow.h"
#include "widget/CusorTextFiledTTF.h"
#include "widget/Kit.h"
#include "widget/RowList.h"

namespace tarnox {
namespace {

constexpr int BACK_PRIORITY = -1;
constexpr int DIALOG_PRIORITY = -20;
constexpr int NAME_TAG = 10;
constexpr int COUNT_TAG = 11;
constexpr int APPLY_TAG = 100;
constexpr int CELL_PICTURE_Z = -10;
/// The share of the panel's height above the list, for the search box.
constexpr float SEARCH_ROOM = 0.212f;
const Size INTRO_SIZE{620, 317};
const TextStyle CELL_TEXT = verdana(30, palette::LIGHT_BLUE);

}  // namespace

Scene* GuildLayer::scene(Dictionary data, bool applyMode) {
    return Scene::create(create(data, applyMode));
}

GuildLayer* GuildLayer::create(Dictionary data, bool applyMode) {
    return make<GuildLayer>(data, applyMode);
}

bool GuildLayer::init(Dictionary data, bool applyMode) {
    listData_ = data;
    applyMode_ = applyMode;
    // Has to be known before reloadRows, because makeCell prints it in each cell's member count.
    memberLimit_ = data.getInt("max_member_num");
    addSubPageBackground(*this);
    Sprite* panel = addSprite(*this, "Res/friend/friend_search_bg.png",
                              {.at = Point(0, visibleSize().height), .anchor = anchors::TOP_LEFT});
    if (applyMode) {
        place(*this,
              CUButton::create({this, &GuildLayer::createGuildBtnClicked}, "Res/btn/common_btn_icon_create_guild.png"),
              {.at = onScreen(0.99, 0.98)});
    }
    addSearch(*panel);

    const Size cell = Sprite::create("Res/guild/guild_cell_bg.png")->getContentSize();
    // The view fills the screen below the search box. With a panel 500 high and a screen of 640,
    // the top is at 394, the view is 534 high and starts at -140 in the panel. The panel hangs
    // from the top edge with its bottom at 140, so that is the bottom of the screen.
    const float top = panel->height() * (1 - SEARCH_ROOM);
    const Size view(cell.width, visibleSize().height - SEARCH_ROOM * panel->height());
    list_ = place(*panel, RowList::create(view), {.at = Point(panel->width() / 2 - view.width / 2, top - view.height)});
    reloadRows();
    CUTools::backButton(this, {this, [] { Director::shared().popScene(); }}, BACK_PRIORITY);
    return true;
}

void GuildLayer::addSearch(Node& panel) {
    Sprite* box = addSprite(panel, "Res/friend/friend_search_input_bg.png", {.at = panel.at(0.35 * 0.87, 0.87)});
    ControlButton* search = addImageButton(*box, "Res/friend/friend_search.png",
                                           {this, &GuildLayer::searchGuildBtnClicked}, ControlButton::DEFAULT_PRIORITY,
                                           {.at = box->at(1, 0.5) - Point(8, 0), .anchor = anchors::RIGHT});
    // The field starts 10 from the left of the box. If the button begins at 400, the room is 390
    // and the field about 378 wide, so it ends near 388, clear of the button.
    const float room = search->boundingBox().minX() - 10;
    searchField_ = CusorTextFiledTTF::textFieldWithPlaceHolder(
        tr("Guild_Search_Holder"), {0.97f * room, 0.75f * box->height()}, Align::Left, "Verdana", 32, true);
    searchField_->setColor(palette::LIGHT_BLUE);
    place(*box, searchField_, {.at = box->at(0, 0.5) + Point(10, 0), .anchor = anchors::LEFT});
}

// ---- The list ----

void GuildLayer::reloadRows() {
    std::vector<Node*> rows;
    for (const Dictionary& guild : listData_.getRecords("guild_list")) rows.push_back(makeCell(guild));
    // The cells are new on each call, so nothing set on an old cell survives unless makeCell can
    // derive it again.
    list_->setRows(rows, RowList::Scroll::Keep);
}

Node* GuildLayer::makeCell(const Dictionary& guild) {
    Sprite* picture = Sprite::create("Res/guild/guild_cell_bg.png");
    Node* cell = makeBox(picture->getContentSize());
    place(*cell, picture, {.at = cell->center(), .z = CELL_PICTURE_Z});
    addLabel(*cell, guild.getString("name"), CELL_TEXT,
             {.at = cell->at(0.05, 0.5), .anchor = anchors::LEFT, .tag = NAME_TAG});
    Label* caption = addLabel(*cell, tr("Member_Count"), CELL_TEXT, {.at = cell->center()});
    Label* count = addLabelAfter(*caption, format("%i/%i", guild.getInt("nums"), memberLimit_), CELL_TEXT, 5);
    count->setTag(COUNT_TAG);

    ControlBtnNoSwallow* apply =
        ControlBtnNoSwallow::create("Res/guild/guild_button_apply.png", {this, &GuildLayer::applyBtnClicked});
    // The disabled look doubles as the mark of an application already sent, so setEnabled(false)
    // is all it takes to show it.
    apply->setBackground(ControlState::Disabled, "Res/guild/guild_button_applied.png");
    apply->setUserData(guild);
    apply->setVisible(applyMode_);
    const int id = guild.getInt("id");
    // A nonzero `apply_id` tells of an application made before the record was sent.
    // `appliedGuilds_` adds those made since, because applying does not change the stored record
    // and a rebuilt cell would offer the button again.
    apply->setEnabled(applyMode_ && guild.getInt("apply_id") == 0 && !appliedGuilds_.contains(id));
    place(*cell, apply, {.at = cell->at(0.9, 0.5), .tag = APPLY_TAG});
    return cell;
}

// ---- Handlers ----

void GuildLayer::searchGuildBtnClicked() {
    // An empty field is not stopped here; it goes out as an empty keyword.
    NetConnect::requestLoading(this, &GuildLayer::searchCompletedCallback,
                               apiRequest("guild", "guilds", {{"keyword", searchField_->getString()}}));
}

void GuildLayer::applyBtnClicked(Node* button) {
    // Taken by value, because a search may replace the rows, and this button with them, before the
    // reply arrives.
    const int guildId = button->getUserData<Dictionary>().getInt("id");
    // The reply marks the guild that it answers, whichever button was tapped since.
    NetConnect::requestHttp(
        this, [this, guildId](Dictionary) { applyCompletedCallback(guildId); },
        apiRequest("guild", "apply", {{"gid", guildId}}));
}

void GuildLayer::createGuildBtnClicked() {
    auto* intro = CUScrollLabelTTF::create(INTRO_SIZE, listData_.getString("create_intro"), SCROLL_LABEL_TOP);
    intro->getScrollView()->setTouchPriority(DIALOG_PRIORITY);
    CUPopupLayer* popup =
        CUPopupLayer::createWithClose({this, &GuildLayer::createConfirm}, intro, "Res/guild/guild_create_btn.png",
                                      "Res/activity/activation_close_btn.png");
    if (!popup) return;
    Sprite* title = addSprite(*popup, "Res/guild/guild_createGuild_title.png", {.at = popup->at(0.5, 0.92)});
    // The title picture is the frame of the name field. At 400 by 60 it leaves a field of 340 by
    // 49.2, with text of size 39.36.
    const Size box(0.85 * title->width(), 0.82 * title->height());
    auto* field = CusorTextFiledTTF::textFieldWithPlaceHolder(tr("Guild_Search_Holder"), box, Align::Center, "Verdana",
                                                              0.8f * box.height, true);
    field->setColor(palette::LIGHT_BLUE);
    field->setPriority(DIALOG_PRIORITY);
    // The delegate call is what stores the typed name when the keyboard closes.
    field->setDelegate(this);
    place(*title, field, {.at = title->center(), .anchor = anchors::CENTER});
    // Held weakly, since the field belongs to the popup and goes with it.
    nameField_ = field;
}

void GuildLayer::onTextFieldDetachWithIME(TextField* field) {
    // Once the dialog's field is gone or forgotten, the lock gives null, which no live field
    // equals, so a late call changes nothing.
    if (field == nameField_.lock().get()) newGuildName_ = field->getString();
}

void GuildLayer::createConfirm(bool confirmed) {
    // A name that is still being typed counts too: the confirm button lets go of the keyboard only after this.
    if (const auto field = nameField_.lock(); field && field->isAttached()) newGuildName_ = field->getString();
    // Emptied before the answer is looked at, so that a name from a cancelled dialog cannot turn
    // up in the next one.
    const std::optional<std::string> name = std::exchange(newGuildName_, std::nullopt);
    // Forgotten before the keyboard is let go, or the detach that follows would store the name
    // again after it was taken.
    nameField_ = nullptr;
    if (!confirmed) return;
    // Covers both a field that was never used, which leaves no name at all, and one that was left
    // empty.
    if (!name || name->empty()) return CUWarning::create(tr("Guild_Create_tip"));
    NetConnect::requestLoading(this, &GuildLayer::createCompletedCallback,
                               apiRequest("guild", "create", {{"name", *name}}));
}

// ---- Replies ----

void GuildLayer::searchCompletedCallback(Dictionary reply) {
    // Just the list is replaced; `create_intro` has to stay for the creation dialog. A reply
    // without `guild_list` counts as no matches, not as a reason to keep the old rows.
    listData_.set("guild_list", reply.has("guild_list") ? reply.get("guild_list") : Value::array());
    reloadRows();
}

void GuildLayer::applyCompletedCallback(int guildId) {
    // Recorded first and whether or not the guild is listed now, so that its cell is right if a
    // later search brings it back.
    appliedGuilds_.insert(guildId);
    for (int index = 0; index < list_->getRowCount(); ++index) {
        Node* row = list_->getRow(index);
        auto* apply = row ? row->getChildByTag<ControlButton>(APPLY_TAG) : nullptr;
        if (apply && apply->getUserData<Dictionary>().getInt("id") == guildId) apply->setEnabled(false);
    }
}

void GuildLayer::createCompletedCallback(Dictionary reply) {
    // Replaced, not pushed, so that leaving the hall does not lead back to a list for players
    // without a guild. Without `guild` in the reply the screen stays as it is.
    if (reply.has("guild")) Director::shared().replaceScene(GuildHallLayer::scene(reply));
}

}  // namespace tarnox
