/*
 * Builds the tower's screen from one reply of the server and keeps it in step with later ones. The
 * screen is laid out once and filled by updateFace(), which also takes the replies of a refresh
 * and a reset, while a change of friends redraws only the friends. Taps send requests, whose
 * handlers push another scene or add a SweepLayer here. The flag sweeping_ bars fights and the
 * choice of friends, and onEnter() works it out anew on each entry. onEnter() also asks for fresh
 * data, but only while refreshOnReturn_ is false, as it is after a fight.
 */
#include "adventure/tower/UnFightScene.h"

#include <algorithm>

#include "adventure/tower/FriendSos.h"
#include "adventure/tower/RankingLayer.h"
#include "adventure/tower/SweepLayer.h"
#include "battle/BattleScene.h"
#include "widget/BottomBar.h"
#include "widget/Kit.h"
#include "widget/RowList.h"
#include "widget/SideButtons.h"

namespace tarnox {
namespace {

constexpr int BOTTOM_BAR_Z = 10;
constexpr int PANEL_CONTENT_Z = 2;
// One step above the panel's content, so that a friend's picture covers the choose button at the
// same position.
constexpr int FRIEND_ICON_Z = 3;
constexpr std::array FRIEND_TAGS{10001, 10002};
// Slot 0 takes the friend under "1", slot 1 the one under "2". FRIEND_TAGS, chooseButtons_ and
// friendNames_ are indexed by the same slot, so their lengths must agree.
constexpr std::array FRIEND_KEYS{"1", "2"};
constexpr int TOWER_GUIDE = 6;
constexpr int FLOOR_STEP = 5;
constexpr int REWARD_FLOORS = 10;
constexpr int REWARD_LIST_PRIORITY = -20;
constexpr double REWARD_ROW_MARGIN = 0.02;
constexpr int SWEEP_PRIZE_WAITS = 1;
constexpr int SWEEP_RUNS = 2;
constexpr float PRIZE_DELAY = 0.1f;

const TextStyle CAPTION = helveticaBold(20, palette::LIGHT_BLUE);

WeakRef<UnFightScene> instance;

// Gives an empty view for a type without a picture here, and the reward row then shows that gain
// as text alone.
std::string_view rewardIcon(int type) {
    switch (type) {
        case 2: return "Res/res/resource_tear.png";
        case 3: return "Res/res/resource_diamond.png";
        case 9: return "Res/res/resource_tk.png";
        case 11: return "Res/res/resource_ap.png";
        case 12: return "Res/res/resource_bp.png";
        case 16: return "Res/res/resource_ym.png";
        case 20: return "Res/res/resource_jh.png";
        default: return {};
    }
}

/// One floor's reward: its name, then each gain with its icon, on a line that is the row's first child.
Node* makeRewardRow(int floor, const std::vector<Dictionary>& gains, double width) {
    const TextStyle style = helveticaBold(24, palette::LIGHT_BLUE);
    Node* row = makeBox({width, 56});
    Node* line = place(*row, makeBox({}), {.at = row->at(REWARD_ROW_MARGIN, 0.5), .anchor = anchors::LEFT});
    Node* last = addLabel(*line, tr("UnFight_floor", floor), style, {.anchor = anchors::LEFT});
    for (const Dictionary& gain : gains) {
        // A gain without "t" counts as type 2 and gets resource_tear.png.
        if (const std::string_view icon = rewardIcon(gain.getInt("t", 2)); !icon.empty()) {
            last = addSprite(*line, icon, {.at = rightOf(*last, 24), .anchor = anchors::LEFT, .scale = 0.5});
        }
        // `last` is the icon if there was one, otherwise the text before it, so the new text
        // follows 6 to the right of either.
        last = addLabel(*line, format("%sx%d", gain.getString("n"), gain.getInt("v")), style,
                        {.at = rightOf(*last, 6), .anchor = anchors::LEFT});
    }
    // The line starts as an empty box, so its width is set by hand to the right edge of its last
    // part. fitRewardLines() measures this width.
    line->setContentSize({static_cast<float>(rightOf(*last).x), 0});
    return row;
}

/// Lines too long for the list are all drawn smaller alike, so that no reward is cut off on a narrow screen and the
/// columns stay in line.
void fitRewardLines(const std::vector<Node*>& rows, double width) {
    // Leaves a margin on both sides: a list 500 wide has room for 480, and if the longest line is
    // 600, every line is scaled by 0.8.
    const double room = (1 - 2 * REWARD_ROW_MARGIN) * width;
    double longest = 0;
    for (const Node* row : rows) longest = std::max<double>(longest, row->getChildren().front()->width());
    if (longest <= room) return;
    for (Node* row : rows) row->getChildren().front()->setScale(static_cast<float>(room / longest));
}

}  // namespace

Scene* UnFightScene::scene(Dictionary data) {
    return Scene::create(create(data));
}

UnFightScene* UnFightScene::create(Dictionary data) {
    return make<UnFightScene>(data);
}

UnFightScene* UnFightScene::getInstance() {
    return instance;
}

UnFightScene::~UnFightScene() {
    // A newer tower may already have registered itself, and the end of an older one must not wipe
    // that out.
    if (instance == this) instance = nullptr;
}

bool UnFightScene::init(Dictionary data) {
    instance = this;
    // Must come before initFace(), whose steps read the kept reply.
    reply_ = data;
    initFace();
    return true;
}

void UnFightScene::initFace() {
    addSubPageBackground(*this);
    // While this is true onEnter() sends no request, so the first entry makes do with the reply
    // handed to init().
    refreshOnReturn_ = true;
    addTaggedSideButtons(*this, {this, &UnFightScene::buttonAction},
                         {{"Res/btn/common_btn_icon_fight.png", FIGHT},
                          {"Res/btn/common_btn_icon_sweep.png", SWEEP},
                          {"Res/btn/common_btn_icon_shop.png", SHOP},
                          {"Res/btn/common_btn_icon_ranking.png", RANKING}});
    setupGains();
    addImageButton(*this, "Res/unfight/unfight_show_honor.png", {this, &UnFightScene::showReward}, 1,
                   {.at = onScreen(0.785, 0.93)});
    setupMainPanel();
    // Comes after setupMainPanel(), because it writes to labels and buttons that are null until
    // then.
    updateFace(reply_);
    addChild(BottomBar::create({this, &UnFightScene::onBack}), BOTTOM_BAR_Z);
}

void UnFightScene::setupGains() {
    const Dictionary info = reply_.getDictionary("team_info");
    Label* caption =
        addLabel(*this, tr("UnFight_sweep_gain"), CAPTION, {.at = onScreen(0.02, 0.95), .anchor = anchors::LEFT});
    addSprite(*this, "Res/map/map_gain.png", {.at = Point(0, below(*caption).y), .anchor = anchors::TOP_LEFT});
    Sprite* coin = addSprite(*this, "Res/res/resource_coin.png",
                             {.at = rightOf(*caption, 6), .anchor = anchors::LEFT, .scale = 0.6});
    Label* gold =
        addLabelAfter(*coin, format("%d", info.getInt("team_gold")), helveticaBold(24, palette::LIGHT_BLUE), 4);
    if (const int diamonds = info.getInt("team_diamond")) {
        Sprite* diamond = addSprite(*this, "Res/res/resource_diamond.png",
                                    {.at = rightOf(*gold, 16), .anchor = anchors::LEFT, .scale = 0.6});
        addLabelAfter(*diamond, format("%d", diamonds), helveticaBold(24, palette::LIGHT_BLUE), 4);
    }
}

void UnFightScene::setupMainPanel() {
    mainPanel_ = addSprite(*this, "Res/unfight/unfight_main.png", {.at = screenCenter()});
    addSprite(*mainPanel_, "Res/unfight/unfight_icon.png", {.at = mainPanel_->at(0.5, 0.55)});
    title_ = addLabel(*mainPanel_, "", verdana(30, palette::LIGHT_BLUE),
                      {.at = mainPanel_->at(0.5, 0.9), .z = PANEL_CONTENT_Z});

    resetButton_ = addImageButton(*mainPanel_, "Res/unfight/unreset_btn.png", {this, &UnFightScene::reset}, 1,
                                  {.at = mainPanel_->at(0.3, 0.1), .z = PANEL_CONTENT_Z});
    resetTitle_ =
        addLabel(*resetButton_, "", verdana(22), {.at = resetButton_->at(0.68, 0.5), .anchor = anchors::LEFT});

    // Slot 0 sits on the left at 0.17, slot 1 on the right at 0.83. Both buttons call choiceFri(),
    // which is not told the slot and sends both ids.
    for (std::size_t slot = 0; slot < chooseButtons_.size(); ++slot) {
        const double x = slot == 0 ? 0.17 : 0.83;
        ControlButton* button =
            addImageButton(*mainPanel_, "Res/unfight/unfight_friend_slot.png", {this, &UnFightScene::choiceFri}, 1,
                           {.at = mainPanel_->at(x, 0.52), .z = PANEL_CONTENT_Z});
        addLabel(*button, tr("UnFight_choose"), verdana(24), {.at = button->at(0.5, 0.1)});
        chooseButtons_[slot] = button;
        friendNames_[slot] = addLabel(*mainPanel_, "", verdana(20, palette::LIGHT_BLUE),
                                      {.at = mainPanel_->at(x, 0.3), .z = PANEL_CONTENT_Z});
    }
    const ControlButton* change =
        addImageButton(*mainPanel_, "Res/unfight/unchange_btn.png", {this, &UnFightScene::changeFri}, 1,
                       {.at = mainPanel_->at(0.66, 0.1), .z = PANEL_CONTENT_Z});
    inviteCount_ = addLabel(*mainPanel_, "", verdana(22, palette::LIGHT_BLUE),
                            {.at = rightOf(*change, 10), .anchor = anchors::LEFT, .z = PANEL_CONTENT_Z});
}

// ---- Showing a reply ----

void UnFightScene::updateFace(const Dictionary& reply) {
    // Kept first, because updateTitle() takes "team_achieve" from reply_ and not from the
    // parameter.
    reply_ = reply;
    friendInfo_ = reply.getDictionary("friend_info");
    const Dictionary info = reply.getDictionary("team_info");

    // The old stamp always goes, so that replies do not pile stamps up and a floor with neither
    // flag shows none.
    if (stamp_) stamp_->removeFromParent();
    stamp_ = nullptr;
    // With both flags at 1 the cleared stamp wins and the boss stamp is left out.
    if (info.getInt("team_pass") == 1) {
        stamp_ = addSprite(*mainPanel_, "Res/map/map_cleared_type_b.png",
                           {.at = mainPanel_->at(0.7, 0.62), .z = PANEL_CONTENT_Z});
    } else if (info.getInt("team_is_boss") == 1) {
        stamp_ = addSprite(*mainPanel_, "Res/unfight/unboss_icon.png",
                           {.at = mainPanel_->at(0.7, 0.62), .z = PANEL_CONTENT_Z});
    }
    updateTitle(info.getInt("team_layer"));

    const int resetsLeft = info.getInt("team_reset_num");
    resetTitle_->setString(format(" (%d/%d)", resetsLeft, info.getInt("team_reset_count")));
    // Needs a reset left and a floor above the first: 1 left on floor 2 gives the live picture,
    // while 1 left on floor 1, or 0 left on floor 9, gives the disabled one.
    const bool mayReset = resetsLeft >= 1 && info.getInt("team_layer") >= 2;
    resetButton_->setBackground(ControlState::Normal,
                                mayReset ? "Res/unfight/unreset_btn.png" : "Res/unfight/unreset_disabled_btn.png");
    inviteCount_->setString(format("(%d/%d)", info.getInt("invite_num"), info.getInt("friend_num")));
    sweeping_ = false;
    showFriends();
}

void UnFightScene::updateTitle(int floor) {
    title_->setString(tr("UnFight_all_floor", floor, reply_.getDictionary("team_info").getInt("team_achieve")));
}

void UnFightScene::showFriends() {
    for (std::size_t slot = 0; slot < FRIEND_TAGS.size(); ++slot) {
        // No pointer to the old picture is kept, so it is found by its tag; otherwise each call
        // would lay another one on top.
        mainPanel_->removeChildByTag(FRIEND_TAGS[slot]);
        friendNames_[slot]->setString("");
        const Dictionary friendRecord = friendInfo_.getDictionary(FRIEND_KEYS[slot]);
        // An empty slot stays without picture and name, which leaves its choose button in view.
        if (friendRecord.empty() || friendRecord.getInt("user_id") <= 0) continue;
        place(*mainPanel_,
              CUTools::GetIcon(friendRecord.getString("user_card_icon"), friendRecord.getInt("user_card_color"),
                               friendRecord.getInt("user_card_quality")),
              {.at = chooseButtons_[slot]->getPosition(), .z = FRIEND_ICON_Z, .tag = FRIEND_TAGS[slot]});
        friendNames_[slot]->setString(friendRecord.getString("user_nickname"));
    }
}

// Gives one id per slot, in slot order. An empty slot is not skipped, so the list always has two
// entries.
std::vector<int> UnFightScene::friendIds() const {
    std::vector<int> ids;
    ids.reserve(FRIEND_KEYS.size());
    for (const char* key : FRIEND_KEYS) ids.push_back(friendInfo_.getDictionary(key).getInt("user_id"));
    return ids;
}

// Held only weakly, so getRunningSweep() gives null once the layer is destroyed, and onEnter() may
// then build a new one.
void UnFightScene::setRunningSweep(SweepLayer* sweep) {
    runningSweep_ = sweep;
}

SweepLayer* UnFightScene::getRunningSweep() const {
    return runningSweep_;
}

// ---- Buttons ----

void UnFightScene::lockBtns() {
    for (const int tag : {FIGHT, SWEEP}) {
        if (Node* button = getChildByTag(tag)) button->setTouchEnabled(false);
    }
}

void UnFightScene::unLockBtns() {
    for (const int tag : {FIGHT, SWEEP}) {
        if (Node* button = getChildByTag(tag)) button->setTouchEnabled(true);
    }
}

void UnFightScene::buttonAction(Node* sender) {
    switch (sender->getTag()) {
        case FIGHT: return fight();
        case SWEEP: return sweep();
        case SHOP: return NetConnect::requestLoading(this, &UnFightScene::shopCall, apiRequest("shop", "shop_list"));
        case RANKING:
            return NetConnect::requestLoading(this, &UnFightScene::rankingCall, apiRequest("team", "rank_list"));
    }
}

void UnFightScene::fight() {
    if (sweeping_) return;
    NetConnect::requestLoading(
        this, &UnFightScene::fightCall,
        apiRequest("team", "team_battle", {{"team_id", reply_.getDictionary("team_info").getInt("team_id", -1)}}));
}

void UnFightScene::sweep() {
    NetConnect::requestLoading(this, &UnFightScene::sweepCall, apiRequest("team", "sweep_main"));
}

void UnFightScene::reset() {
    const Dictionary info = reply_.getDictionary("team_info");
    if (info.getInt("team_layer") == 1 || info.getInt("team_reset") == 0) return;
    NetConnect::requestLoading(this, &UnFightScene::updateFace, apiRequest("team", "reset_team"));
}

// A running sweep refuses without a word, too few friends with a warning. The bar is above 1, not
// above 0: with "invite_num" at 1 no request goes out.
bool UnFightScene::mayAskFriends() const {
    if (sweeping_) return false;
    if (reply_.getDictionary("team_info").getInt("invite_num") > 1) return true;
    CUWarning::create(tr("UnFight_no_enough_friend"));
    return false;
}

void UnFightScene::choiceFri() {
    if (!mayAskFriends()) return;
    NetConnect::requestLoading(this, &UnFightScene::choiceFriCall,
                               apiRequest("team", "invite_friend_battle", {{"friend_idx", friendIds()}}));
}

void UnFightScene::changeFri() {
    if (!mayAskFriends()) return;
    NetConnect::requestLoading(this, &UnFightScene::autoChangeFir,
                               apiRequest("team", "auto_invite_friend", {{"friend_idx", friendIds()}}));
}

void UnFightScene::refresh() {
    NetConnect::requestLoading(this, &UnFightScene::updateFace, apiRequest("team", "team_main"));
}

void UnFightScene::onBack() {
    Director::shared().popScene();
}

// ---- Entering ----

void UnFightScene::onEnter() {
    // Runs on the first entry and on each return from a pushed scene, so a case can meet the same
    // kept reply again.
    switch (reply_.getInt("sweep_award")) {
        case SWEEP_PRIZE_WAITS:
            scheduleOnce(&UnFightScene::sweepAward, PRIZE_DELAY);
            // Cleared in the kept reply, or the next entry would show the same prize again.
            reply_.set("sweep_award", 0);
            sweeping_ = false;
            break;
        case SWEEP_RUNS:
            // A return to the tower finds the countdown where it was.
            if (!getRunningSweep()) {
                SweepLayer* sweep = SweepLayer::create();
                mainPanel_->addChild(sweep, SWEEP_Z);
                sweep->sweepStepTwo(reply_);
            }
            // Read back instead of set to true, so that fights stay possible if no running sweep
            // was registered.
            sweeping_ = getRunningSweep() != nullptr;
            break;
        // The kept reply predates a sweep started on this screen, which goes on running under it.
        default: sweeping_ = getRunningSweep() != nullptr; break;
    }
    // fightCall() clears the flag, so a return from battle asks for team_main again. The handlers
    // for shop, ranking and friends set it, and their return keeps the reply at hand.
    if (!refreshOnReturn_) refresh();
    Seams::executeGuide(this, TOWER_GUIDE);
}

// Called by the scheduler 0.1 seconds after onEnter(). It reads "sweep_info" only then, so a value
// set in between counts.
void UnFightScene::sweepAward() {
    SweepLayer* sweep = SweepLayer::create();
    mainPanel_->addChild(sweep, SWEEP_Z);
    sweep->sweepStepThree(reply_.getDictionary("sweep_info"));
}

// ---- Floor rewards ----

void UnFightScene::showReward() {
    const Size size(0.6 * visibleSize().width, 0.55 * visibleSize().height);
    Node* content = makeBox(size);
    const TextStyle heading = helveticaBold(22, palette::LIGHT_BLUE);
    addLabel(*content, tr("UnFight_floor_gain"), heading, {.at = content->at(0.5, 0.95)});
    addLabel(*content, tr("UnFight_floor_notes"), heading, {.at = content->at(0.5, 0.86)});

    const Dictionary gains = reply_.getDictionary("team_gain");
    std::vector<Node*> rows;
    for (int row = 0; row < REWARD_FLOORS; ++row) {
        // Rows 0 to 9 stand for floors 5, 10 and so on up to 50. The gains are looked up under the
        // floor written as text, such as "5".
        const int floor = (row + 1) * FLOOR_STEP;
        rows.push_back(makeRewardRow(floor, gains.getRecords(format("%d", floor)), size.width));
    }
    fitRewardLines(rows, size.width);
    // Fills the lower 0.78 of the box, which keeps it clear of the headings at 0.86 and 0.95.
    RowList* list = RowList::create({size.width, 0.78 * size.height});
    list->setTouchPriority(REWARD_LIST_PRIORITY);
    place(*content, list, {.at = Point(0, 0)})->setRows(rows);
    CUPopupLayer::createDefine({}, tr("UnFight_boss_gain"), content);
}

// ---- Replies ----

void UnFightScene::fightCall(const Dictionary& setup) {
    refreshOnReturn_ = false;
    if (Scene* battle = BattleScene::scene(setup)) Director::shared().pushScene(battle);
}

void UnFightScene::sweepCall(const Dictionary& reply) {
    refreshOnReturn_ = true;
    // This class does not call unLockBtns() itself, so both buttons stay locked until the sweep
    // layer or another caller opens them.
    lockBtns();
    SweepLayer* sweep = SweepLayer::create();
    const Dictionary info = reply.getDictionary("sweep_info");
    // Above 0 the player is asked how many floors to sweep, in a layer on the whole screen.
    // Otherwise the reply is shown as a running sweep, in a layer on the main panel.
    if (info.getInt("sweep_layer") > 0) {
        addChild(sweep, SWEEP_Z);
        sweep->sweepStepOne(info.getInt("friend_num"), info.getInt("sweep_layer"));
    } else {
        // The old countdown goes before the new one comes, or two would run on the panel.
        if (SweepLayer* running = getRunningSweep()) running->discard();
        mainPanel_->addChild(sweep, SWEEP_Z);
        sweep->sweepStepTwo(reply);
    }
}

void UnFightScene::autoChangeFir(const Dictionary& reply) {
    friendInfo_ = reply.getDictionary("friend_info");
    // Written back as well, so that getReply() and friendInfo_ agree; the rest of the kept reply
    // stays.
    reply_.set("friend_info", friendInfo_);
    showFriends();
}

void UnFightScene::choiceFriCall(const Dictionary& reply) {
    refreshOnReturn_ = true;
    Director::shared().pushScene(Scene::create(FriendSos::create()->createItems(reply)));
}

void UnFightScene::rankingCall(const Dictionary& reply) {
    refreshOnReturn_ = true;
    Director::shared().pushScene(Scene::create(RankingLayer::create()->createItems(reply)));
}

void UnFightScene::shopCall() {
    refreshOnReturn_ = true;
    NetConnect::pushScene(TARGET_MALL_MYSTERY);
}

}  // namespace tarnox
