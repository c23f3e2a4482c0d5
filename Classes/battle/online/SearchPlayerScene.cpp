/*
 * Runs the lobby of live matches, from loading the player's record to entering a battle. Each
 * entry to the scene clears the last search and loads the record, without which a search is
 * refused. A search connects, sends the player's uid and level and then polls the connection until
 * a match comes, time runs out or the connection is lost. A found match costs power and starts a
 * chain of animations, each calling the next step, that ends by pushing the battle scene.
 * `matchMessage_` carries the server's answer through that chain, and the buttons stay blocked
 * meanwhile.
 */
#include "battle/online/SearchPlayerScene.h"

#include "battle/online/BattleOnlineScene.h"
#include "battle/online/Online.h"
#include "battle/online/OnlineRankLayer.h"
#include "engine/base/Clock.h"
#include "engine/base/Numbers.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UILayer.h"
#include "widget/BottomBar.h"
#include "widget/EventDelegate.h"
#include "widget/Kit.h"
#include "widget/SideButtons.h"
#include "widget/Utf8.h"

namespace tarnox {
namespace {

constexpr int BACK_PRIORITY = -2;
constexpr int POPUP_SCROLL_PRIORITY = -20;
constexpr int Z_DIM = 2;
constexpr Color4 DIM{0, 0, 0, 200};
constexpr Color4 CLEAR_CONTENT{200, 200, 200, 0};
constexpr Color4 CLEAR_LIST{100, 100, 100, 0};
constexpr TextStyle RECORD = helvetica(26);
constexpr TextStyle LIMIT = helvetica(20);
constexpr TextStyle OPPONENT = helvetica(22);
// `enterBattle` removes the opponent's details by walking from the first tag to the last, so a new
// detail needs a tag between those two.
enum OpponentTag { TAG_ICON = 30, TAG_NICKNAME, TAG_LEVEL, TAG_SERVER };
constexpr std::size_t SERVER_LINE_MAX = 63;
constexpr int TIP_BLINKS = 4;
constexpr std::string_view REWARD_BACKGROUND = "Res/arena/arena_exchange_reward_bg.png";
constexpr std::string_view RESOURCE_BOX = "Res/common/common_resource_box.png";

void showAll(std::initializer_list<Node*> nodes, bool visible) {
    for (Node* node : nodes) node->setVisible(visible);
}

Size scaled(Size size, double width, double height) {
    return {static_cast<float>(size.width * width), static_cast<float>(size.height * height)};
}

Size sizeOf(std::string_view image) {
    return Sprite::create(image)->getContentSize();
}

/// The content of the reward and rule popups: a clear box of a share of the reward window.
Node* popupContent() {
    ColorLayer* content = ColorLayer::create(CLEAR_CONTENT, scaled(sizeOf(REWARD_BACKGROUND), 0.85, 0.65));
    // Makes the centre anchor set next count when the box is positioned.
    content->ignoreAnchorPointForPosition(false);
    content->setAnchorPoint(anchors::CENTER);
    return content;
}

ScrollView* addScrolled(Node& content, Node* inner, double width, double height) {
    // `width` and `height` are shares of the reward window's image, not of `content`.
    const Size background = sizeOf(REWARD_BACKGROUND);
    ScrollView* view = place(content, ScrollView::create(scaled(background, width, height), inner),
                             {.at = Point(background.width * 0.05f, -background.height * 0.05f)});
    view->setTouchPriority(POPUP_SCROLL_PRIORITY);
    view->scrollToTop();
    return view;
}

}  // namespace

Scene* SearchPlayerScene::scene() {
    return Scene::create(create());
}

SearchPlayerScene* SearchPlayerScene::create() {
    return make<SearchPlayerScene>();
}

bool SearchPlayerScene::init() {
    addSubPageBackground(*this);
    Sprite* background = addSprite(*this, "Res/battle/battle_onlne_background.png", {.at = screenCenter()});
    addRecordLabels(*background);
    bottomBar_ = addChild(BottomBar::createUnusual({}, BAR_GAUGES_ONLY));
    CUTools::backButton(this, {this, &SearchPlayerScene::btnBack}, BACK_PRIORITY);
    searchButton_ = addImageButton(*background, "Res/btn/btn_search_player.png", {this, &SearchPlayerScene::search},
                                   ControlButton::DEFAULT_PRIORITY, {.at = background->at(0.5, 0.11)});
    addSearchPanel();
    sideButtons_ =
        addSideButtons(*this, {{"Res/btn/common_btn_icon_reward.png", {this, &SearchPlayerScene::giftBtnCallBack}},
                               {"Res/btn/common_btn_icon_rule.png", {this, &SearchPlayerScene::ruleBtnCallBack}},
                               {"Res/btn/common_btn_icon_ranking.png", {this, &SearchPlayerScene::rankBtnCallBack}}});
    rankLabel_ = addLabel(*this, "", verdana(24, palette::LIGHT_BLUE), {.at = onScreen(0.2, 0.95)});
    return true;
}

void SearchPlayerScene::addRecordLabels(Sprite& background) {
    winsLabel_ = addLabel(background, "", RECORD, {.at = background.at(0.65, 0.76)});
    countLabel_ = addLabel(background, "", RECORD, {.at = background.at(0.65, 0.65)});
    rateLabel_ = addLabel(background, "", RECORD, {.at = background.at(0.65, 0.54)});
    addLabel(background, tr("BATTLE_TIME_LIMIT"), LIMIT, {.at = background.at(0.42, 0.385)});
    addLabel(background, tr("BATTLE_ROUND_LIMIT"), LIMIT, {.at = background.at(0.42, 0.32)});
    addLabel(background, tr("ONLINE_FIGHT_POINT"), helvetica(20, palette::RED), {.at = background.at(0.5, 0.235)});
}

void SearchPlayerScene::addSearchPanel() {
    // Everything that shows the search hangs from this layer, so hiding it hides all of that at
    // once. Nothing is hidden here; `onEnter` does so through `searchNodeDisable`.
    dimLayer_ = addChild(ColorLayer::create(DIM), Z_DIM);
    searchPanel_ = addSprite(*dimLayer_, "Res/battle/search_panel.png", {.at = screenCenter()});
    const Point middle = searchPanel_->center();
    searchingCaption_ = addSprite(*searchPanel_, "Res/battle/lb_searching.png", {.at = middle});
    moveLight_ = addSprite(*searchPanel_, "Res/battle/move_light.png", {.at = middle});
    whitePanel_ = addSprite(*searchPanel_, "Res/battle/search_panel_white.png", {.at = middle});
    lightPanel_ = addSprite(*searchPanel_, "Res/battle/search_panel_light.png", {.at = middle});
    tipLabel_ = addLabel(*searchPanel_, tr("PREPARE_TO_FIGHT"), helvetica(22, palette::RED),
                         {.at = searchPanel_->at(0.85, 0.2)});
}

SearchPlayerScene::~SearchPlayerScene() {
    // The connection ends with the lobby. A battle is pushed on top of the lobby rather than
    // replacing it, so the connection lasts through the battle.
    Online::destroy();
}

// Also runs on coming back from a scene pushed on top, such as the ranking or a battle, so an old
// match is forgotten and the record is loaded afresh.
void SearchPlayerScene::onEnter() {
    searchNodeDisable();
    searchStart_ = 0;
    matchMessage_.reset();
    // Holds `search` back until `showScore` has stored the new record.
    recordReceived_ = false;
    NetConnect::requestHttp(this, &SearchPlayerScene::showScore, apiRequest("battle", "pvp_record"));
    unschedule(&SearchPlayerScene::update);
}

// ---- The search ----

bool SearchPlayerScene::isOverIdleTime() const {
    // A start of zero means that no search is running. The limit itself still counts as waiting: a
    // search begun at second 1000 goes on at 1030 and is over at 1031.
    return searchStart_ != 0 && Clock::now() - searchStart_ > SEARCH_IDLE_MAX_TIME;
}

void SearchPlayerScene::update() {
    if (isOverIdleTime()) {
        unschedule(&SearchPlayerScene::update);
        // Dropping the connection makes the next search open a new one. The buttons stay blocked
        // until the popup is closed, when `searchNodeDisable` frees them.
        Online::destroy();
        CUPopupLayer::create({this, [this](bool) { searchNodeDisable(); }}, tr("NOT_MATCH_PLAYER"));
        return;
    }
    Online* online = Online::instance();
    // A lost connection has its own popup, which leads back to a fresh lobby: the search ends with it.
    if (!online || online->isBroken()) return unschedule(&SearchPlayerScene::update);
    // Everything that has come is read, so that other messages cannot hold the match back past the search's time.
    for (int read = 0; read < ONLINE_MESSAGES_PER_FRAME; ++read) {
        // Each read replaces the one before, so messages of other kinds are dropped here. Nothing
        // received ends the loop early, whereas an unreadable message arrives as an empty
        // dictionary and does not.
        matchMessage_ = online->receiveData();
        if (!matchMessage_ || matchMessage_->getInt("cmd") == PVP_CMD_MATCH) break;
    }
    // The loop can also end at its limit with some other message in hand; polling then goes on in
    // the next frame.
    if (!matchMessage_ || matchMessage_->getInt("cmd") != PVP_CMD_MATCH) return;
    NativeCache& cache = playerState();
    // Power is spent once the match is found, so a search that times out costs nothing. With 10
    // power, 4 remain.
    cache.setPower(subtractSaturating(cache.getPower(), FIGHT_POINT));
    // Another poll would overwrite `matchMessage_`, which the animation steps and `enterBattle`
    // still need.
    unschedule(&SearchPlayerScene::update);
    // Must come before `showMatchPlayer`: it clears the searching display but also hides the panel
    // and frees the buttons, both of which the next call turns round again.
    searchNodeDisable();
    showMatchPlayer();
}

void SearchPlayerScene::search() {
    if (!recordReceived_) return CUWarning::create("waiting");
    // Any value but zero turns the search away with a warning.
    if (record_.getDictionary("pvp_data").getInt("is_pvp_open") != 0)
        return CUWarning::create(tr("Battle_OnlineWaring"));
    NativeCache& cache = playerState();
    // A negative power makes the cache offer the refill.
    if (cache.getPower() < FIGHT_POINT) return cache.setPower(subtractSaturating(cache.getPower(), FIGHT_POINT));

    Online* online = Online::create();
    if (!online->isConnect()) {
        CUPopupLayer::create(tr("CAN_NOT_CONNECT_SERVER"));
        // `Online::create` returns an existing instance as it is, so the failed one has to go
        // before another press can try to connect again.
        Online::destroy();
        return;
    }
    searching();
    // A failed send goes through the lost-connection step of `Online`, so no polling is started
    // and no start time is set.
    if (!online->sendData(PvpMessage::online(cache.getUid(), cache.getLevel()))) return;
    searchStart_ = Clock::now();
    schedule(&SearchPlayerScene::update);
}

// ---- The search display ----

void SearchPlayerScene::blockButtons(bool blocked) {
    bottomBar_->setTouchEnabel(!blocked);
    searchButton_->setEnabled(!blocked);
    // The back button is not kept in a member and is looked up by its tag, hence the null check.
    if (Node* back = getChildByTag(EventDelegate::LAYER_TAG)) back->setTouchEnabled(!blocked);
    for (Node* button : sideButtons_) button->setTouchEnabled(!blocked);
}

void SearchPlayerScene::searching() {
    dimLayer_->setVisible(true);
    blockButtons(true);
    showAll({searchPanel_, searchingCaption_, moveLight_}, true);
    loopSlip();
}

void SearchPlayerScene::loopSlip() {
    // Stops a run still in progress, so that a new search never has two loops moving the light.
    moveLight_->stopAllActions();
    moveLight_->setPosition({0, searchPanel_->height() / 2});
    // The light crosses the panel in two seconds and then calls this method again, which puts it
    // back at the left edge. With a panel 600 wide and a light 90 wide it travels 570.
    moveLight_->runAction(act::sequence({act::moveBy(2, {searchPanel_->width() - moveLight_->width() / 3, 0}),
                                         act::call(this, &SearchPlayerScene::loopSlip)}));
}

void SearchPlayerScene::searchNodeDisable() {
    dimLayer_->setVisible(false);
    blockButtons(false);
    moveLight_->stopAllActions();
    showAll({searchPanel_, searchingCaption_, moveLight_, whitePanel_, lightPanel_, tipLabel_}, false);
}

void SearchPlayerScene::showMatchPlayer() {
    dimLayer_->setVisible(true);
    searchPanel_->setVisible(true);
    // Nothing may lead out of the lobby now: the match is found and the power is spent.
    blockButtons(true);
    whitePanel_->setVisible(true);
    whitePanel_->setScale(1.2f);
    // The panel shrinks from 1.2 to its normal size in a tenth of a second, and the end of that
    // action starts the next step.
    whitePanel_->runAction(
        act::sequence({act::scaleTo(0.1f, 1), act::call(this, &SearchPlayerScene::showSearchPanelLight)}));
}

void SearchPlayerScene::showSearchPanelLight() {
    lightPanel_->setVisible(true);
    fadeTip();
    // The message may have been cleared by `onEnter` since the animation began; the details are
    // then drawn from an empty dictionary.
    const Dictionary other = matchMessage_ ? matchMessage_->getDictionary("other_data") : Dictionary();
    place(*searchPanel_, CUTools::GetIcon(other.getString("user_icon"), 0, 0, 0),
          {.at = searchPanel_->at(0.2, 0.5), .tag = TAG_ICON});
    const auto addLine = [this](const std::string& text, double y, int tag) {
        addLabel(*searchPanel_, text, OPPONENT, {.at = searchPanel_->at(0.32, y), .anchor = anchors::LEFT, .tag = tag});
    };
    addLine(other.getString("user_nickname"), 0.8, TAG_NICKNAME);
    addLine(format("LV.%d", other.getInt("user_level")), 0.5, TAG_LEVEL);
    addLine(utf8Substr(tr("Boot_area", other.getInt("user_server"), other.getString("user_servername")), 0,
                       SERVER_LINE_MAX),
            0.2, TAG_SERVER);
}

void SearchPlayerScene::fadeTip() {
    tipLabel_->setVisible(true);
    tipLabel_->setOpacity(0);
    // Four blinks of half a second in and half a second out give the player about four seconds to
    // see the opponent before the battle opens.
    tipLabel_->runAction(act::sequence({act::repeat(act::sequence({act::fadeIn(0.5f), act::fadeOut(0.5f)}), TIP_BLINKS),
                                        act::call(this, &SearchPlayerScene::enterBattle)}));
}

void SearchPlayerScene::enterBattle() {
    // Without a match message there is no battle to open, as after `onEnter` has reset it.
    if (!matchMessage_) return;
    // The panel is used again by later searches, so this opponent's details must not stay on it.
    for (int tag = TAG_ICON; tag <= TAG_SERVER; ++tag) searchPanel_->removeChildByTag(tag);
    // Stored on the connection, which outlasts this step, before the battle scene is created.
    if (Online* online = Online::instance()) online->setFightUid(matchMessage_->getInt("fight_uid"));
    Director::shared().pushScene(BattleOnlineScene::scene(*matchMessage_));
}

// ---- Buttons ----

void SearchPlayerScene::btnBack() {
    Director::shared().popScene();
}

void SearchPlayerScene::rankBtnCallBack() {
    NetConnect::requestLoading(this, &SearchPlayerScene::rankReqCallBack, apiRequest("battle", "pvp_rank"));
}

void SearchPlayerScene::giftBtnCallBack() {
    NetConnect::requestLoading(this, &SearchPlayerScene::giftReqCallBack, apiRequest("battle", "pvp_reward_view"));
}

void SearchPlayerScene::ruleBtnCallBack() {
    Node* content = popupContent();
    const double width = sizeOf(REWARD_BACKGROUND).width;
    // The text wraps at the same share of the window, 0.8, as the scroll view's width below, so it
    // needs to scroll vertically only.
    Label* rules = makeLabel(tr("Battle_OnlineRule"), helveticaBold(24).wrapped(0.8 * width, Align::Left));
    rules->setAnchorPoint(anchors::BOTTOM_LEFT);
    addScrolled(*content, rules, 0.8, 0.7);
    CUPopupLayer::createDefine({this, &SearchPlayerScene::popConfirm}, tr("Battle_OnlineCheckRule"), content);
}

// ---- Replies ----

void SearchPlayerScene::showScore(Dictionary data) {
    // Kept because `search` looks up `is_pvp_open` in it later.
    record_ = data;
    recordReceived_ = true;
    const Dictionary record = data.getDictionary("pvp_data");
    const int wins = record.getInt("wins");
    const int count = record.getInt("count");
    winsLabel_->setString(format("%d", wins));
    countLabel_->setString(format("%d", count));
    // The percentage is cut, not rounded: 2 wins in 3 give 66%. Multiplying as `long long` keeps a
    // large number of wins from overflowing, and a count of zero never reaches the division.
    rateLabel_->setString(count == 0 ? "0%" : format("%d%%", saturate<int>(wins * 100LL / count)));
    rankLabel_->setString(tr("Arena_my_rank", record.getInt("rank")));
}

void SearchPlayerScene::rankReqCallBack(Dictionary data) {
    Director::shared().pushScene(OnlineRankLayer::scene(data));
}

void SearchPlayerScene::giftReqCallBack(Dictionary data) {
    Node* content = popupContent();
    const Size box = sizeOf(RESOURCE_BOX);
    Label* first = addLabel(*content, tr("Battle_OnlineGiftDesc1"), helveticaBold(18),
                            {.at = Point(0, content->height()), .anchor = anchors::TOP_LEFT});
    // The label hangs from its top left corner, so taking off its height gives its lower left
    // corner, from which the icons and the second text are placed.
    const Point firstBottom = first->getPosition() - Point(0, first->height());
    int index = 0;
    for (const Dictionary& gain : data.getRecords("user_reward")) {
        place(*content, CUTools::GetResIconForDic(gain),
              {.at = firstBottom + Point(1.2f * box.width * index++, -1.1f * box.height),
               .anchor = anchors::BOTTOM_LEFT});
    }
    Label* second = addLabel(*content, tr("Battle_OnlineGiftDesc2"), helveticaBold(20),
                             {.at = firstBottom - Point(0, 1.2f * box.height), .anchor = anchors::TOP_LEFT});

    const std::vector<Dictionary> rows = data.getRecords("pvp_rank_reward");
    const float rowHeight = 0.55f * box.height;
    // The list is as high as its rows together; without rows its height is zero.
    ColorLayer* list =
        ColorLayer::create(CLEAR_LIST, {visibleSize().width / 2, rowHeight * static_cast<float>(rows.size())});
    for (int row = 0; row < std::ssize(rows); ++row) {
        // The middle of the row, counted from the bottom so that the first row is on top: three
        // rows of height 50 have their middles at 125, 75 and 25.
        const float y = rowHeight * (static_cast<float>(rows.size()) - row - 0.5f);
        addLabel(*list, rows[row].getString("name") + ":", helveticaBold(20),
                 {.at = Point(0, y), .anchor = anchors::LEFT});
        int column = 0;
        for (const Dictionary& gain : rows[row].getRecords("gain")) {
            // The icons begin at 0.65 of the second text's width, leaving the left part of the row
            // to the name.
            const float x = 0.65f * second->width() + 0.6f * box.width * column++;
            place(*list, CUTools::GetResIconForDic(gain),
                  {.at = Point(x, y - rowHeight / 2), .anchor = anchors::BOTTOM_LEFT, .scale = 0.5});
        }
    }
    addScrolled(*content, list, 0.8, 0.4);
    CUPopupLayer::createDefine({this, &SearchPlayerScene::popConfirm}, tr("Battle_OnlineCheckGift"), content);
}

}  // namespace tarnox
