/*
 * Shows the event boss from the latest boss/index reply and leads into a fight with it.
 * initSetupView builds the lasting nodes first, since updateUI then fills their labels and draws
 * the rest from reply_. When a battle ends, battleCallBack asks for a new reply, and
 * updateBossInfoUI stores it and runs updateUI again. Two timers work between replies: cutDownTime
 * counts secondsLeft_ down, and scrollNotice moves the texts of notices_ through the ticker.
 */
#include "shop/events/BossBattleLayer.h"

#include "Helper/Seams.h"
#include "battle/BattleScene.h"
#include "engine/base/Numbers.h"
#include "engine/scene/ClippingNode.h"
#include "shop/events/BossBattlePrizeLayer.h"
#include "shop/events/BossBattleRuleLayer.h"
#include "widget/BottomBar.h"
#include "widget/CUSpriteMask.h"
#include "widget/Kit.h"
#include "widget/SideButtons.h"

namespace tarnox {
namespace {

constexpr int BUTTON_PRIORITY = -5;
constexpr int NAME_Z = 1;
// Higher than NAME_Z, so that the boss's name does not show through the prizes and rules pages.
constexpr int OVERLAY_Z = 10;
constexpr float NOTICE_STEP = 0.01f;
// Units moved per call of scrollNotice, whatever time has passed: at one call each 0.01 s, that is
// 100 units a second.
constexpr float NOTICE_SPEED = 1;
constexpr TextStyle SMALL = verdana(18);
constexpr TextStyle OWN = verdana(18, palette::GREEN);
constexpr Color NAME_COLOR{160, 32, 240};
constexpr Color RANK_COLORS[] = {{249, 210, 73}, {233, 232, 232}, {166, 98, 91}};
constexpr Color OTHER_RANK_COLOR{123, 123, 123};
constexpr std::string_view DAMAGE_ICON = "Res/intruder/emergency_damage_icon.png";

// `place` counts from 0: places 0 to 2 take the table's colors, place 3 and later ones the gray.
Color rankColor(std::size_t place) {
    return place < std::size(RANK_COLORS) ? RANK_COLORS[place] : OTHER_RANK_COLOR;
}

}  // namespace

Scene* BossBattleLayer::scene(Dictionary data) {
    return Scene::create(create(data));
}

BossBattleLayer* BossBattleLayer::create(Dictionary data) {
    return make<BossBattleLayer>(std::move(data));
}

bool BossBattleLayer::init(Dictionary data) {
    Notifications::observe("BATTLE_CALLBACK", {this, &BossBattleLayer::battleCallBack});
    // Kept apart from reply_, because the map adds this key and updateBossInfoUI later replaces
    // reply_ with a plain server reply.
    bossId_ = data.getInt("boss_stage_id");
    reply_ = data;
    initSetupView();
    updateUI();
    return true;
}

// `x` is a share of the panel's width, but `y` is a plain height on the screen. This works because
// the panel's left edge is at 0.
Point BossBattleLayer::onPanel(double x, double y) const {
    return {static_cast<float>(x * panel_->width()), static_cast<float>(y)};
}

// The panel hangs from the top edge: on a screen 640 high, a panel 500 high ends at 140.
double BossBattleLayer::panelBottom() const {
    return visibleSize().height - panel_->height();
}

// Run once, from init. The labels start empty here and get their texts from updateUI or the
// timers.
void BossBattleLayer::initSetupView() {
    const Size visible = visibleSize();
    addSubPageBackground(*this);
    panel_ = addSprite(*this, "Res/intruder/emergency_panel.png",
                       {.at = Point(0, visible.height), .anchor = anchors::TOP_LEFT});
    addSprite(*this, "Res/common/common_right_top_type_b.png",
              {.at = Point(visible.width, visible.height), .anchor = anchors::TOP_RIGHT});
    const std::vector<Node*> buttons =
        addSideButtons(*this, {{"Res/btn/common_btn_icon_fight.png", {this, &BossBattleLayer::battleButtonCallback}},
                               {"Res/btn/btn_icon_reward_generic.png", {this, &BossBattleLayer::checkPrizes}},
                               {"Res/btn/common_btn_icon_rule.png", {this, &BossBattleLayer::showRules}}});
    for (Node* button : buttons) button->setTouchPriority(BUTTON_PRIORITY);
    const float fightWidth = buttons.front()->width();

    // The ticker's window: texts pass through it from right to left.
    const Size window(0.39 * panel_->width(),
                      std::max(0.045 * panel_->height(), 1.2 * makeLabel("Ag", SMALL)->height()));
    // The window is at least 1.2 text lines high, so that a small panel does not crop the ticker's
    // text.
    auto* clip = ClippingNode::create(ColorLayer::create(Color4{100, 100, 100, 255}, window));
    noticeWindow_ = place(*this, clip,
                          {.at = Point(0.71 * panel_->width() - window.width / 2,
                                       visible.height - 0.15 * panel_->height() - window.height / 2)});
    // showNotice reads this width to start each text just past the right edge.
    noticeWindow_->setContentSize(window);
    noticeLabel_ = addLabel(*clip, "", SMALL, {.at = Point(window.width, window.height / 2), .anchor = anchors::LEFT});

    place(*this, BottomBar::createUnusual({this, &BossBattleLayer::onBack}),
          {.at = Point(visible.width, 0), .anchor = anchors::BOTTOM_RIGHT});

    costLabel_ = addLabel(*this, "", SMALL, {.at = Point(visible.width - 1.75 * fightWidth, visible.height - 22)});
    addSprite(*this, "Res/res/resource_ap.png",
              {.at = Point(visible.width - 1.5 * fightWidth, visible.height - 24), .scale = 0.5});

    Sprite* clock = addSprite(*this, "Res/intruder/emergency_elapse_time.png");
    clock->setPosition(0.5 * clock->width() + 0.03 * panel_->width(), panelBottom() * 0.5);
    timeLabel_ = addLabel(*this, "", verdana(24, palette::RED), {.at = rightOf(*clock, 5), .anchor = anchors::LEFT});
    // Above the boss's art, which is drawn anew with each update.
    nameLabel_ = addLabel(*this, "", verdana(18, NAME_COLOR),
                          {.at = Point(clock->getPositionX(), visible.height - 30), .z = NAME_Z});

    // The same height as the hit point bar in drawBoss, which puts both in one row; change the two
    // together.
    const double line = panelBottom() + 40;
    rankLabel_ = addLabel(*this, "", OWN, {.at = onPanel(0.57, line)});
    addLabel(*this, tr("Activity_me"), OWN, {.at = onPanel(0.73, line)});
    addSprite(*this, DAMAGE_ICON, {.at = onPanel(0.8, line)});
    damageLabel_ = addLabel(*this, "", OWN, {.at = onPanel(0.85, line)});
}

// ---- What the reply shows ----

void BossBattleLayer::updateUI() {
    const Dictionary boss = reply_.getDictionary("boss_info");
    nameLabel_->setString(boss.getString("boss_name"));
    costLabel_->setString(tr("Activity_consume", boss.getInt("boss_spend_strength")));
    // A negative time becomes 0, which cutDownTime takes as the end.
    secondsLeft_ = std::max(boss.getInt("boss_end_date"), 0);

    // The list holds plain pointers, so it must be emptied once the nodes are removed, or the next
    // update would touch nodes that may be gone.
    for (Node* node : bossNodes_) node->removeFromParent();
    bossNodes_.clear();
    drawBoss(boss);
    drawRanking(reply_.getRecords("boss_ranking"));
    startNotices(reply_.getRecords("notice_data"));

    const Dictionary own = reply_.getDictionary("user_info");
    rankLabel_->setString(format("%d", own.getInt("boss_ranking")));
    damageLabel_->setString(format("%d", own.getInt("boss_exploit")));
    // Needed on each update, as cutDownTime unschedules itself at the end and a new reply may
    // bring more time.
    schedule(&BossBattleLayer::cutDownTime, 1);
}

// Each node made here must go into bossNodes_, or the next update would draw over it instead of
// replacing it.
void BossBattleLayer::drawBoss(const Dictionary& boss) {
    bossNodes_.push_back(place(
        *this,
        CUSpriteMask::create(format("Res/card/big/%s.png", boss.getString("boss_icon")), "Res/intruder/boss_mask.png"),
        {.at = Point(0.35 * panel_->width(), 0.59 * visibleSize().height)}));
    bossNodes_.push_back(place(*this, CUTools::GetStars(boss.getInt("boss_quality"), "Res/res/resource_card_star.png"),
                               {.at = Point(nameLabel_->getPositionX(), panelBottom() + 100)}));

    const int full = boss.getInt("boss_hp");
    const int left = boss.getInt("boss_remain_hp");
    // 2500 of 10000 hit points give 0.25. A full value of 0 gives an empty bar instead of a
    // division by zero, and the clamp holds a remainder below 0 or above full within the bar.
    const double share = full > 0 ? std::clamp(static_cast<double>(left) / full, 0.0, 1.0) : 0.0;
    Sprite* bar = addSprite(*this, "Res/intruder/emergency_hitpoint.png");
    // Crops the picture to its share instead of scaling it, so the art is not squeezed.
    bar->setTextureRect(Rect(0, 0, bar->width() * share, bar->height()));
    bar->setPosition(onPanel(0.212, panelBottom() + 40));
    bossNodes_.push_back(bar);
    bossNodes_.push_back(addLabel(*this, tr("Activity_HP", left, full), SMALL, {.at = bar->getPosition()}));
}

void BossBattleLayer::drawRanking(const std::vector<Dictionary>& ranking) {
    // This also protects the height below: with no entries, ranking.size() - 1 would wrap around
    // to a huge unsigned number.
    if (ranking.empty()) return;
    const double pitch = 0.076 * panel_->height();
    const float labelHeight = makeLabel("Ag", SMALL)->height();
    // Three rows need one label height and two pitches. The top left anchor keeps the first place
    // at the same spot however many rows there are.
    Node* list = place(*this, makeBox({0.34 * panel_->width(), labelHeight + pitch * (ranking.size() - 1)}),
                       {.at = Point(0.57 * panel_->width(), visibleSize().height - 0.265 * panel_->height()),
                        .anchor = anchors::TOP_LEFT});
    for (std::size_t k = 0; k < ranking.size(); ++k) {
        // Heights grow upward, so rows are laid from the last place to the first: of three
        // entries, k = 0 draws place 2 at the bottom and k = 2 draws place 0 on top. Within the
        // loop this name hides the place() helper.
        const std::size_t place = ranking.size() - 1 - k;
        const Dictionary& entry = ranking[place];
        const TextStyle style = verdana(18, rankColor(place));
        const double y = 0.5 * labelHeight + pitch * k;
        addLabel(*list, entry.getString("nickname"), style, {.at = Point(0, y), .anchor = anchors::LEFT});
        addSprite(*list, DAMAGE_ICON, {.at = Point(0.2 * panel_->width(), y)});
        addLabel(*list, format("%d", entry.getInt("boss_exploit")), style,
                 {.at = Point(0.25 * panel_->width(), y), .anchor = anchors::LEFT});
    }
    // The rows are children of the list, so removing it takes them along.
    bossNodes_.push_back(list);
}

void BossBattleLayer::startNotices(const std::vector<Dictionary>& notices) {
    // Without new hits the old ones go on passing.
    if (notices.empty()) return;
    unschedule(&BossBattleLayer::scrollNotice);
    notices_.clear();
    for (const Dictionary& notice : notices) {
        notices_.push_back(tr("Activity_damage", notice.getString("nickname"), notice.getInt("boss_exploit")));
    }
    // The new list may be shorter than the old one, so an old index could point past its end.
    noticeIndex_ = 0;
    showNotice();
    // The ticker is scheduled only here, with at least one text in notices_: scrollNotice divides
    // by their number and showNotice indexes them.
    schedule(&BossBattleLayer::scrollNotice, NOTICE_STEP);
}

void BossBattleLayer::showNotice() {
    noticeLabel_->setString(notices_[noticeIndex_]);
    // The offset is how far the text's left edge has gone past the window's left edge. In a window
    // 300 wide, a text 120 wide starts at -300, at x = 300, and is through at 120, at x = -120,
    // after 420 steps.
    noticeOffset_ = -noticeWindow_->width();
    noticeLabel_->setPositionX(-noticeOffset_);
}

// ---- Timers ----

void BossBattleLayer::cutDownTime() {
    if (secondsLeft_ <= 0) {
        // Reached one tick after the count hits 0; stopping here keeps the count from going below
        // it.
        unschedule(&BossBattleLayer::cutDownTime);
        timeLabel_->setString("00:00:00");
        return;
    }
    --secondsLeft_;
    // 3725 seconds split into 3725 / 3600 = 1 hour, 125 / 60 = 2 minutes and 5 seconds.
    timeLabel_->setString(format("%d:%d:%d", secondsLeft_ / 3600, secondsLeft_ % 3600 / 60, secondsLeft_ % 60));
}

void BossBattleLayer::scrollNotice() {
    noticeOffset_ += NOTICE_SPEED;
    if (noticeOffset_ >= noticeLabel_->width()) {
        // After the last text comes the first again; a single text repeats.
        noticeIndex_ = (noticeIndex_ + 1) % static_cast<int>(notices_.size());
        showNotice();
    }
    noticeLabel_->setPositionX(-noticeOffset_);
}

// ---- Handlers ----

void BossBattleLayer::battleButtonCallback() {
    NetConnect::requestLoading(this, &BossBattleLayer::onBattleCompletedCallback,
                               apiRequest("boss", "battle_boss", {{"boss_id", bossId_}}));
}

void BossBattleLayer::checkPrizes() {
    NetConnect::requestLoading(this, &BossBattleLayer::onCheckPrizeCompletedCallback,
                               apiRequest("boss", "boss_reward", {{"boss_id", bossId_}}));
}

void BossBattleLayer::showRules() {
    addChild(BossBattleRuleLayer::create(), OVERLAY_Z);
}

void BossBattleLayer::onBack() {
    // Hands the end of battles back to the story map before this screen goes. A new way out of the
    // screen needs the same call.
    Seams::watchStageBattle();
    Director::shared().popScene();
}

void BossBattleLayer::battleCallBack() {
    // Hit points, ranking and the player's damage are not worked out here after a fight; they come
    // with this reply.
    NetConnect::requestHttp(this, &BossBattleLayer::updateBossInfoUI,
                            apiRequest("boss", "index", {{"boss_id", bossId_}}));
}

// ---- Replies ----

void BossBattleLayer::onBattleCompletedCallback(Dictionary reply) {
    NativeCache& state = playerState();
    // The strength is taken off when the battle's reply arrives, not at the tap. The cost comes
    // from reply_, the boss data on display, while `reply` holds the battle.
    state.setStrength(
        subtractSaturating(state.getStrength(), reply_.getDictionary("boss_info").getInt("boss_spend_strength")));
    // Pushed, not replaced: this screen stays beneath and can still hear BATTLE_CALLBACK.
    Director::shared().pushScene(BattleScene::scene(reply));
}

void BossBattleLayer::onCheckPrizeCompletedCallback(Dictionary reply) {
    addChild(BossBattlePrizeLayer::create(reply), OVERLAY_Z);
}

void BossBattleLayer::updateBossInfoUI(Dictionary reply) {
    // Must come before updateUI, which reads reply_ and takes no argument.
    reply_ = reply;
    updateUI();
}

}  // namespace tarnox
