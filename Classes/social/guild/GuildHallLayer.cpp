/*
 * Runs a member's guild hall: the home, member and shop layers are built once, then shown or
 * hidden by `selectTab`, and the last two share one row list. Replies with guild data pass through
 * `updateGuildLayer`, which merges them into `guildData_` and refreshes labels, buttons and rows.
 * A timer asks for such data while the hall is on screen. Member actions look up the selected
 * row's uid in `guildData_`, are checked by `allows` and are sent by `sendForMember`, whose
 * replies end in `updateGuildLayer` again.
 */
#include "social/guild/GuildHallLayer.h"

#include "engine/base/Numbers.h"
#include "social/guild/GuildBossLayer.h"
#include "social/guild/GuildContributeLayer.h"
#include "social/guild/GuildLayer.h"
#include "social/guild/GuildLogPopupLayer.h"
#include "social/guild/GuildMemberAuditLayer.h"
#include "social/guild/GuildPrewarLayer.h"
#include "widget/CUItem.h"
#include "widget/CUScrollLabelTTF.h"
#include "widget/CUTab.h"
#include "widget/CusorTextFiledTTF.h"
#include "widget/Information.h"
#include "widget/Kit.h"
#include "widget/RowList.h"
#include "widget/SideButtons.h"

namespace tarnox {
namespace {

constexpr int BACK_PRIORITY = -1;
constexpr int PICTURE_BUTTON_PRIORITY = ControlButton::DEFAULT_PRIORITY;
constexpr int ADD_FRIEND_PRIORITY = -5;
constexpr int ADD_FRIEND_TAG = 100;
constexpr int PICTURE_Z = -10;
constexpr int SHOP_Z = 1;
constexpr float POLL_SECONDS = 10;
/// The room above the hall's picture and list, for the tabs.
constexpr float TOP_ROOM = 105;
constexpr int HALL_LOG_LINES = 4;
constexpr int ALL_LOG_LINES = 99;
constexpr Color DISABLED_TINT{120, 120, 120};

// The smaller number is the higher rank, so `target > rank_` means that the target stands below
// the player. The values are also sent to the server and form part of text keys.
enum Rank { LEADER = 1, OFFICER = 2, MEMBER = 3 };

const TextStyle HALL_TEXT = verdana(25, palette::LIGHT_BLUE);

// An icon named `i101` gives `Res/icon/i101-1.png`.
std::string iconPicture(const Dictionary& member) {
    return format("Res/icon/%s-%i.png", member.getString("icon"), 1);
}

Information* addBadge(Node& button) {
    Information* badge = Information::create("0");
    return place(button, badge, {.at = button.at(-0.4, 0.3), .anchor = anchors::CENTER});
}

}  // namespace

Scene* GuildHallLayer::scene(Dictionary data) {
    return Scene::create(create(data));
}

GuildHallLayer* GuildHallLayer::create(Dictionary data) {
    return make<GuildHallLayer>(data);
}

// Ranks from 1 to 3 pick a text key, so 2 gives `Guild_Member_Level2`; any other rank gives an
// empty name.
std::string GuildHallLayer::getLevelNameWithMemberType(int rank) {
    if (rank < LEADER || rank > MEMBER) return {};
    return tr(format("Guild_Member_Level%i", rank));
}

// The order of the steps matters. `updateGuildLayer` writes into labels, badges and buttons that
// the three tab layers create, `addList` measures its width from the shop's buy button, and
// `selectTab` shows the list. The first update therefore runs before there is a list: it fills
// `memberRows_`, which the member tab displays later.
bool GuildHallLayer::init(Dictionary data) {
    guildData_ = data;
    addSubPageBackground(*this);
    CUTab* tabs = place(*this, CUTab::create({tr("Guild_Hall_Home"), tr("Guild_Hall_Member"), tr("Guild_Hall_Shop")}),
                        {.at = onScreen(0.02, 0.97), .anchor = anchors::TOP_LEFT});
    tabs->setDelegate(this);
    CUTools::backButton(this, {this, [] { Director::shared().popScene(); }}, BACK_PRIORITY);
    addHome();
    addMembers();
    addShop();
    updateGuildLayer(data);
    addList();
    selectTab(HOME_TAB);
    return true;
}

// ---- Building ----

void GuildHallLayer::addHome() {
    home_ = place(*this, Layer::create());
    Seams::attachGuildChat(home_);
    addHomePicture(*home_);
    addSideButtons(*home_, {{"Res/btn/common_btn_icon_otherGuilds.png", {this, &GuildHallLayer::otherGuildsClicked}},
                            {"Res/btn/common_btn_icon_quitGuild.png", {this, &GuildHallLayer::quitClicked}}});
}

void GuildHallLayer::addHomePicture(Node& home) {
    Sprite* picture = addSprite(home, "Res/guild/guild_hall_bg.png",
                                {.at = Point(onScreen(0.02, 0).x, visibleSize().height - TOP_ROOM),
                                 .anchor = anchors::TOP_LEFT,
                                 .z = PICTURE_Z});
    // The picture lies behind the home layer's other children, so what it carries goes onto the home layer at the
    // picture's places.
    const auto on = [picture](double x, double y) { return picture->convertToWorldSpace(picture->at(x, y)); };
    const Dictionary guild = guildData_.getDictionary("guild");
    addLabel(home, guild.getString("name"), HALL_TEXT, {.at = on(0.155, 0.914), .anchor = anchors::LEFT});
    // This label and the contribution labels start empty; the `updateGuildLayer` call in `init`
    // fills them.
    memberCount_ = addLabel(home, "", HALL_TEXT, {.at = on(0.55, 0.914)});
    Sprite* badge = addSprite(home, "Res/res/resource_badge.png", {.at = on(0.8, 0.914), .anchor = anchors::RIGHT});
    homeDevote_ = addLabel(home, "", verdana(25, palette::YELLOW), {.at = rightOf(*badge), .anchor = anchors::LEFT});

    addImageButton(home, "Res/guild/guild_hall_boss.png", {this, &GuildHallLayer::bossClicked}, PICTURE_BUTTON_PRIORITY,
                   {.at = on(0.155, 0.11)});
    addImageButton(home, "Res/guild/guild_hall_battle.png", {this, &GuildHallLayer::warClicked},
                   PICTURE_BUTTON_PRIORITY, {.at = on(0.487, 0.11)});
    addImageButton(home, "Res/guild/guild_hall_donation.png", {this, &GuildHallLayer::donationClicked},
                   PICTURE_BUTTON_PRIORITY, {.at = on(0.813, 0.11)});

    const Size pictureSize = picture->getContentSize();
    // The box follows the picture's size: a picture of 1000 x 600 gives a notice box of about
    // 925.7 x 89.1.
    const Size noticeBox(0.935 * 0.99 * pictureSize.width, 0.165 * 0.9 * pictureSize.height);
    notice_ = CusorTextFiledTTF::textFieldWithPlaceHolder("", noticeBox, Align::Left, "Verdana", 25, false);
    // The hall is the field's delegate so that `onTextFieldDetachWithIME` can send the notice once
    // editing ends.
    place(home, notice_, {.at = on(0.498, 0.71), .anchor = anchors::CENTER})->setDelegate(this);
    notice_->setColor(palette::LIGHT_BLUE);
    notice_->setString(guildData_.getDictionary("guild").getString("desc"));
    editButton_ = addImageButton(home, "Res/guild/guild_button_edit.png", {this, &GuildHallLayer::editNoticeClicked},
                                 PICTURE_BUTTON_PRIORITY, {.at = on(0.883, 0.825)});

    const Size logBox(0.935 * 0.99 * pictureSize.width, 0.306 * 0.99 * pictureSize.height);
    // Made empty, so that its scrolling height follows each log text.
    log_ = place(home, CUScrollLabelTTF::create(logBox, "", SCROLL_LABEL_KEEP), {.at = on(0.498, 0.388)});
    addImageButton(home, "Res/guild/guild_button_check.png", {this, &GuildHallLayer::logClicked},
                   PICTURE_BUTTON_PRIORITY, {.at = on(0.883, 0.58)});
}

void GuildHallLayer::addMembers() {
    members_ = place(*this, Layer::create());
    // The indexes below follow the order of this list, so a button that is added or moved here
    // needs its index changed as well.
    const std::vector<Node*> column = addSideButtons(
        *members_,
        {{"Res/btn/common_btn_icon_application.png", {this, &GuildHallLayer::applicationsClicked}},
         {"Res/btn/common_btn_icon_kick.png", {this, &GuildHallLayer::kickBtnClicked}},
         {"Res/btn/common_btn_icon_memberUpgrade.png", {this, &GuildHallLayer::memberUpgradeBtnClicked}},
         {"Res/btn/common_btn_icon_memberDowngrade.png", {this, &GuildHallLayer::memberDowngradeBtnClicked}}});
    applications_ = column[0];
    kick_ = column[1];
    promote_ = column[2];
    demote_ = column[3];
    applicationBadge_ = addBadge(*applications_);
    applicationBadge_->setVisible(false);
}

void GuildHallLayer::addShop() {
    // The list is added to the hall after this layer, so the layer's z of 1 keeps the contribution
    // panel in front of the rows.
    shop_ = place(*this, Layer::create(), {.z = SHOP_Z});
    const std::vector<Node*> column =
        addSideButtons(*shop_, {{"Res/btn/common_btn_icon_buy.png", {this, &GuildHallLayer::buyBtnClicked}},
                                {"Res/btn/btn_icon_refresh.png", {this, &GuildHallLayer::refreshBtnClicked}}});
    buyButton_ = column[0];
    refreshBadge_ = addBadge(*column[1]);
    refreshBadge_->setVisible(false);

    Sprite* panel = addSprite(*shop_, "Res/common/common_panel_left_bottom_type_1.png",
                              {.at = Point(0, 0), .anchor = anchors::BOTTOM_LEFT});
    addSprite(*panel, "Res/res/resource_badge.png", {.at = panel->at(0.14, 0.51)});
    shopDevote_ = addLabel(*panel, "", verdana(26), {.at = panel->at(0.225, 0.57), .anchor = anchors::LEFT});
}

void GuildHallLayer::addList() {
    const float left = onScreen(0.02, 0).x;
    // The list stops one button width short of the buy button's position: with the button at 900,
    // a width of 100 and a left edge of 20, it is 780 wide.
    const float width = buyButton_->getPositionX() - buyButton_->width() - left;
    list_ = place(*this, RowList::create({width, visibleSize().height - TOP_ROOM}), {.at = Point(left, 0)});
}

// ---- Replies that change the hall ----

void GuildHallLayer::updateGuildLayer(Dictionary reply) {
    // Each part of the reply is optional, and a missing part leaves that part of the hall as it
    // was. A reply may thus carry the guild without its members, or the logs alone.
    if (auto guild = reply.findDictionary("guild")) {
        guildData_.set("guild", *guild);
        showContribution(guild->getInt("my_devote"));
        // While the player is typing, the server's text must not replace the unfinished notice.
        if (!noticeEditing_) notice_->setString(guild->getString("desc"));
        // The stored members are replaced further down, so a reply that brings members must be
        // counted itself; otherwise the label would show the previous number.
        const Dictionary& members = reply.has("members") ? reply : guildData_;
        memberCount_->setString(format("%i/%i", members.getArrayCount("members"), guild->getInt("max_member_num")));
        const int applications = guild->getInt("apply_num");
        applicationBadge_->setNumber(applications);
        applicationBadge_->setVisible(applications != 0);
        updatePrivilegeBtn(guild->getInt("type"));
    }
    if (reply.has("members")) {
        guildData_.set("members", reply.get("members"));
        // After a poll the list may still show the earlier rows, and `selected_` may be one of
        // them. That works because `selectedMember` looks up the uid in `guildData_` and does not
        // search these rows.
        memberRows_.clear();
        for (const Dictionary& member : reply.getRecords("members")) memberRows_.emplace_back(makeMemberRow(member));
        // A poll leaves the list as it is, so that a row under the player's finger does not move away.
        const bool polled = std::exchange(pollPending_, false);
        // The home tab has no list to redraw; `selectTab` shows the new rows when the player
        // changes tabs. The selection is dropped before the rows are replaced, so no action can
        // refer to a row that has left the list.
        if (!polled && list_ && tab_ != HOME_TAB) {
            forgetSelection();
            showRows();
        }
    }
    if (reply.has("logs")) {
        guildData_.set("logs", reply.get("logs"));
        log_->setString(GuildLogPopupLayer::getLogStringWithJson(reply, HALL_LOG_LINES));
    }
}

/// The row keeps its own copy of the member's record, which a later reply does not change.
CUItem* GuildHallLayer::makeMemberRow(const Dictionary& member) {
    ControlButton* addFriend = makeImageButton("Res/friend/friend_addfri_btn.png",
                                               {this, &GuildHallLayer::applyFriendBtnClicked}, ADD_FRIEND_PRIORITY);
    // The disabled look is the same picture, darkened; it appears once `applyFriendBtnClicked` has
    // had its reply.
    addFriend->setBackground(ControlState::Disabled, "Res/friend/friend_addfri_btn.png")->setColor(DISABLED_TINT);
    addFriend->setTag(ADD_FRIEND_TAG);
    // The handler receives just the button, so the button carries the member's record itself.
    addFriend->setUserData(member);
    // The button is hidden for members who are friends already and for the player's own row.
    addFriend->setVisible(member.getInt("is_friend") == 0 && member.getInt("uid") != playerState().getUid());
    CUItem* row = CUItem::createMemberItem(
        member.getString("nickname"), iconPicture(member), member.getInt("level"), member.getString("login_time"),
        getLevelNameWithMemberType(member.getInt("type")), member.getInt("devote"), addFriend);
    row->setUserData(member);
    row->setDelegate(this);
    return row;
}

// An officer, rank 2, sees the applications, kick and edit buttons but not promote and demote; a
// member, rank 3, sees none of the five. The rank is kept because `allows` compares targets with
// it.
void GuildHallLayer::updatePrivilegeBtn(int rank) {
    rank_ = rank;
    const bool manages = rank <= OFFICER;
    for (Node* button : {applications_, kick_, editButton_}) button->setVisible(manages);
    for (Node* button : {promote_, demote_}) button->setVisible(rank == LEADER);
}

void GuildHallLayer::memberChangePrompts(Dictionary reply) {
    CUWarning::create(tr("Guild_member_change"));
    updateGuildLayer(reply);
}

void GuildHallLayer::showContribution(int devote) {
    for (Label* label : {homeDevote_, shopDevote_}) label->setString(format("%i", devote));
}

// ---- Tabs and rows ----

void GuildHallLayer::selectTab(int index) {
    // The index comes from the tab bar, so the values of `Tab` must keep the order of the captions
    // given to `CUTab::create` in `init`.
    tab_ = static_cast<Tab>(index);
    for (Node* layer : std::initializer_list<Node*>{home_, members_, shop_}) layer->setVisible(false);
    if (list_) list_->setVisible(false);
    // The member and shop tabs share `selected_`, so it is cleared before the other tab's rows
    // appear.
    forgetSelection();
    switch (tab_) {
        case HOME_TAB: home_->setVisible(true); break;
        case MEMBER_TAB:
            members_->setVisible(true);
            list_->setVisible(true);
            showRows();
            break;
        case SHOP_TAB:
            shop_->setVisible(true);
            list_->setVisible(true);
            showRows();
            // The request is made only while there are no shop rows; a later visit shows the rows
            // at hand.
            if (shopRows_.empty()) requestShop();
            break;
    }
}

void GuildHallLayer::showRows() {
    if (!list_) return;
    if (tab_ == MEMBER_TAB) return list_->setRows(memberRows_);
    if (tab_ != SHOP_TAB) return;
    // The lowest cell stays empty, clear of the contribution panel.
    std::vector<Ref<Node>> rows(shopRows_.begin(), shopRows_.end());
    // The empty box goes into the local copy, so six goods give seven cells while `shopRows_`
    // keeps six. Put into `shopRows_`, it would count as goods and be added again at each call.
    if (!rows.empty()) rows.emplace_back(makeBox(rows.front()->getContentSize()));
    list_->setRows(rows);
}

// The look is reset before the reference is dropped, since afterwards nothing here could reach the
// row to do it.
void GuildHallLayer::forgetSelection() {
    if (selected_) selected_->setSelected(false);
    selected_ = nullptr;
}

void GuildHallLayer::itemDidSelected(CUItem* row) {
    // The flag is cleared as it is read, so it affects one tap and the next one selects as usual.
    if (std::exchange(cardIconTapped_, false)) {
        // The tap was meant for the card's icon: the row takes its look back and the selection stays.
        row->setSelected(!row->getSelected());
        return;
    }
    if (selected_ && selected_ != row) selected_->setSelected(false);
    // Tapping A, then B, then B again selects A, moves the selection to B, and then leaves nothing
    // selected.
    selected_ = selected_ == row ? nullptr : row;
    if (selected_) selected_->setSelected(true);
}

// Returns the current record and not the row's copy, so rank checks see changes that a poll
// brought in after the row was made. The result is empty without a selection, and also when the
// selected member is no longer in the guild.
std::optional<Dictionary> GuildHallLayer::selectedMember() const {
    if (!selected_) return std::nullopt;
    const int uid = selected_->getUserData<Dictionary>().getInt("uid");
    for (const Dictionary& member : guildData_.getRecords("members")) {
        if (member.getInt("uid") == uid) return member;
    }
    return std::nullopt;
}

// ---- Handlers ----

void GuildHallLayer::onEnter() {
    Layer::onEnter();
    // The hub takes the chat panel while the hall is covered.
    Seams::attachGuildChat(home_);
    // `onExit` removes the timer, so the hall does not poll while another scene covers it, and
    // each entry starts a new one.
    schedule(&GuildHallLayer::updateLoop, POLL_SECONDS);
    // The flag is set on the way to the applications, donations and boss screens, whose actions
    // can change what the hall shows.
    if (returnRefresh_) updateRequest();
}

void GuildHallLayer::onExit() {
    unscheduleAll();
    Layer::onExit();
}

void GuildHallLayer::updateLoop() {
    // Set before the request goes out, so that `updateGuildLayer` can recognise the reply as a
    // poll. The callback passed with the request clears it again, so that it does not outlast the
    // poll and mark a later reply.
    pollPending_ = true;
    NetConnect::requestHttp(
        this, &GuildHallLayer::updateGuildLayer, nullptr, [this] { pollPending_ = false; },
        apiRequest("guild", "index"));
}

// Unlike a poll, this does not set `pollPending_`, so new members are shown in the list at once
// and the selection is dropped.
void GuildHallLayer::updateRequest() {
    NetConnect::requestHttp(this, &GuildHallLayer::updateGuildLayer, apiRequest("guild", "index"));
}

void GuildHallLayer::applicationsClicked() {
    NetConnect::requestLoading(
        this,
        [this](Dictionary data) {
            returnRefresh_ = true;
            Director::shared().pushScene(GuildMemberAuditLayer::scene(data));
        },
        apiRequest("guild", "apply_list"));
}

void GuildHallLayer::donationClicked() {
    NetConnect::requestLoading(
        this,
        [this](Dictionary data) {
            returnRefresh_ = true;
            Director::shared().pushScene(GuildContributeLayer::scene(data));
        },
        apiRequest("guild", "donate"));
}

void GuildHallLayer::warClicked() {
    NetConnect::requestLoading(
        this, [](Dictionary data) { Director::shared().pushScene(GuildPrewarLayer::scene(data)); },
        apiRequest("guild", "enter_guild_war"));
}

void GuildHallLayer::bossClicked() {
    NetConnect::requestLoading(
        this,
        [this](Dictionary data) {
            returnRefresh_ = true;
            Director::shared().pushScene(GuildBossLayer::scene(data));
        },
        apiRequest("guildBoss", "index", {{"gid", guildData_.getDictionary("guild").getInt("id")}}));
}

void GuildHallLayer::otherGuildsClicked() {
    NetConnect::requestLoading(
        this, [](Dictionary data) { Director::shared().pushScene(GuildLayer::scene(data, false)); },
        apiRequest("guild", "guilds", {{"keyword", ""}}));
}

void GuildHallLayer::quitClicked() {
    CUPopupLayer::create("", tr("Guild_Quit_Confirm"), {this, &GuildHallLayer::quitConfirmed});
}

void GuildHallLayer::quitConfirmed(bool confirmed) {
    if (!confirmed) return;
    // The hall is left only when the reply arrives; until then the player stays in it.
    NetConnect::requestLoading(
        this, [](Dictionary) { Director::shared().popScene(); }, apiRequest("guild", "exit_guild"));
}

// Decides by the target's current rank against the player's `rank_`. An officer, 2, may kick a
// member, 3, but not another officer, as 2 > 2 is false. Only an officer can be demoted, and only
// by the leader, since a member has no lower rank to go to.
bool GuildHallLayer::allows(MemberAction action, const Dictionary& member) const {
    const int target = member.getInt("type");
    switch (action) {
        case MemberAction::Kick: return target > rank_;
        case MemberAction::Demote: return target != MEMBER && target > rank_;
        // As the button shows only for the leader, the leader promotes officers and members.
        case MemberAction::Promote:
            // For the leader, rank 1, the first half holds and the second asks for a target above
            // 1, so 2 and 3 pass. For an officer the first half asks for a target above 3, which
            // none of the three ranks meets.
            return (target > rank_ + 1 || rank_ == LEADER) && (target > rank_ || rank_ != LEADER);
    }
    return false;
}

void GuildHallLayer::kickBtnClicked() {
    const std::optional<Dictionary> member = selectedMember();
    // A missing selection and a rank that may not be kicked get different messages, so the
    // selection is checked first.
    if (!member) return CUWarning::create(tr("string_pleaseSelect"));
    if (!allows(MemberAction::Kick, *member)) return CUWarning::create(tr("Guild_kick_tip"));
    confirmForSelected("Guild_Member_kick_Confirm", MemberAction::Kick);
}

void GuildHallLayer::memberDowngradeBtnClicked() {
    const std::optional<Dictionary> member = selectedMember();
    if (!member) return CUWarning::create(tr("string_pleaseSelect"));
    if (allows(MemberAction::Demote, *member))
        confirmForSelected("Guild_Member_Downgrade_Confirm", MemberAction::Demote);
}

void GuildHallLayer::memberUpgradeBtnClicked() {
    const std::optional<Dictionary> member = selectedMember();
    if (!member) return CUWarning::create(tr("string_pleaseSelect"));
    if (!allows(MemberAction::Promote, *member)) return;
    // Raising an officer from 2 to 1 gives away the leader's rank, so the player is asked first.
    // Raising a member from 3 to 2 is sent without a question.
    if (member->getInt("type") == OFFICER)
        return confirmForSelected("Guild_Member_Upgrade_Confirm", MemberAction::Promote);
    sendForMember(*member, MemberAction::Promote);
}

void GuildHallLayer::confirmForSelected(std::string_view textKey, MemberAction action) {
    const std::optional<Dictionary> selected = selectedMember();
    if (!selected) return;
    const Dictionary& member = *selected;
    // The callback captures the uid and not the record, because the record may be out of date by
    // the time the player answers.
    const int uid = member.getInt("uid");
    CUPopupLayer::create("", tr(textKey, member.getString("nickname")),
                         {this, [this, uid, action](bool yes) {
                              if (!yes) return;
                              // The member may have gone, or changed rank, while the question was open.
                              const std::optional<Dictionary> now = selectedMember();
                              // The question named one member, so the answer counts for that
                              // member alone: if the selection is now empty or belongs to someone
                              // else, nothing is sent.
                              if (!now || now->getInt("uid") != uid)
                                  return CUWarning::create(tr("string_pleaseSelect"));
                              // The action is checked again with the ranks of this moment; if it
                              // is no longer allowed, it is dropped without a message.
                              if (allows(action, *now)) sendForMember(*now, action);
                          }});
}

void GuildHallLayer::sendForMember(const Dictionary& member, MemberAction action) {
    const int uid = member.getInt("uid");
    if (action == MemberAction::Kick) {
        return NetConnect::requestLoading(this, &GuildHallLayer::updateGuildLayer,
                                          apiRequest("guild", "remove_member", {{"mem_uid", uid}}));
    }
    // Promotion takes one off the rank and demotion adds one: a member goes from 3 to 2, a demoted
    // officer from 2 to 3. The request carries the resulting rank, not the step.
    const int rank = addSaturating(member.getInt("type"), action == MemberAction::Promote ? -1 : +1);
    NetConnect::requestLoading(this, &GuildHallLayer::memberChangePrompts,
                               apiRequest("guild", "set_member_level", {{"mem_uid", uid}, {"type", rank}}));
}

void GuildHallLayer::editNoticeClicked() {
    // The flag is raised only if the keyboard attaches. Otherwise no detach would follow to clear
    // it, and updates would stop reaching the notice.
    if (notice_->attachWithIME()) noticeEditing_ = true;
}

void GuildHallLayer::onTextFieldDetachWithIME(TextField* field) {
    // From here on, replies may write the notice again.
    noticeEditing_ = false;
    NetConnect::requestHttp(apiRequest("guild", "modify_guild", {{"notice", field->getString()}}));
}

void GuildHallLayer::logClicked() {
    GuildLogPopupLayer::popup(GuildLogPopupLayer::getLogStringWithJson(guildData_, ALL_LOG_LINES));
}

void GuildHallLayer::applyFriendBtnClicked(Node* button) {
    const Dictionary member = button->getUserData<Dictionary>();
    if (auto* row = dynamic_cast<CUItem*>(button->getParent())) {
        forgetSelection();
        // The row becomes the selection without the selected look, so a member action pressed next
        // would apply to this member.
        selected_ = row;
    }
    // The rows may be rebuilt while the request is open. A weak reference does not keep the old
    // button alive, and if it is gone the reply has nothing to update.
    const WeakRef<Node> sent = button;
    NetConnect::requestLoading(
        this,
        [this, sent](Dictionary) {
            if (const auto asked = sent.lock()) {
                if (auto* control = dynamic_cast<ControlButton*>(asked.get())) control->setEnabled(false);
                // The selection is dropped only if it is still this button's row; a row that the
                // player has chosen in the meantime stays selected.
                if (selected_ && asked->getParent() == selected_.get()) selected_ = nullptr;
            }
        },
        apiRequest("friend", "apply_friend", {{"friend_uid", member.getInt("uid")}}));
}

}  // namespace tarnox
