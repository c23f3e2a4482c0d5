/*
 * Shows the guild boss as a single list row and starts a battle when that row is tapped. `init`
 * keeps the index data in `data_`, from which the later requests take the guild's `gid` and the
 * rule popup its text. Bringing the boss back runs through its own button on the row: the reply
 * hides that button and rewrites the energy stone count in the corner panel.
 */
#include "social/guild/GuildBossLayer.h"

#include "battle/BattleScene.h"
#include "widget/CUItem.h"
#include "widget/CUScrollLabelTTF.h"
#include "widget/Kit.h"
#include "widget/RowList.h"

namespace tarnox {
namespace {

constexpr int BACK_PRIORITY = -1;
constexpr int REACTIVATE_PRIORITY = -5;
constexpr int REACTIVATE_TAG = 100;
constexpr int RULE_PRIORITY = -20;
constexpr int NO_INTIMACY = -1;
const Size RULE_SIZE{620, 317};

}  // namespace

Scene* GuildBossLayer::scene(Dictionary data) {
    return Scene::create(create(data));
}

GuildBossLayer* GuildBossLayer::create(Dictionary data) {
    return make<GuildBossLayer>(data);
}

bool GuildBossLayer::init(Dictionary data) {
    data_ = data;
    addSubPageBackground(*this);
    CUTools::backButton(this, {this, [] { Director::shared().popScene(); }}, BACK_PRIORITY);
    place(*this, CUButton::create({this, &GuildBossLayer::ruleBtnClicked}, "Res/btn/common_btn_icon_rule.png"),
          {.at = onScreen(0.99, 0.98)});

    // The two empty texts and `NO_INTIMACY` fill fields of the shared friends' row that a boss has
    // no value for.
    CUItem* row = CUItem::createFriendsItem(data.getString("icon"), 0, 0, data.getString("title"), "",
                                            data.getString("desc"), NO_INTIMACY);
    row->setDelegate(this);
    row->setUserData(data);
    // It swallows its taps, which would otherwise start a battle with the row.
    reactivate_ = makeImageButton("Res/guild/guild_button_reactivate.png",
                                  {this, &GuildBossLayer::refreshBossBtnClicked}, REACTIVATE_PRIORITY);
    // The button is made in either case and merely hidden, so `refreshBossCompletedCallback` can
    // use the pointer without a check.
    reactivate_->setVisible(data.getInt("is_refresh") != 0);
    place(*row, reactivate_, {.at = row->at(0.8, 0.43), .tag = REACTIVATE_TAG});
    // `rows_` holds a reference to the row, and with it to the button that is the row's child and
    // that `reactivate_` points to.
    rows_.emplace_back(row);

    list_ = place(*this, RowList::create({0, visibleSize().height}, {.order = FillOrder::BottomUp}), {.at = Point()});
    list_->setRows(rows_);
    list_->setTouchEnabled(false);
    addStonePanel();
    return true;
}

void GuildBossLayer::addStonePanel() {
    Sprite* panel = addSprite(*this, "Res/common/common_panel_left_bottom_type_1.png",
                              {.at = Point(), .anchor = anchors::BOTTOM_LEFT});
    addSprite(*panel, "Res/res/resource_energy_stone.png", {.at = panel->at(0.14, 0.51)});
    stones_ = addLabel(*panel, format("%i", data_.getInt("stone")), verdana(26), {.at = panel->at(0.225, 0.57)});
}

// ---- Handlers ----

void GuildBossLayer::itemDidSelected(CUItem* row) {
    // The tap acts at once, so the row drops its selected look instead of still showing it when
    // the player returns from the battle.
    row->setSelected(false);
    NetConnect::requestLoading(
        this, [](Dictionary setup) { Director::shared().pushScene(BattleScene::scene(setup)); },
        apiRequest("guildBoss", "battle_boss", {{"gid", data_.getInt("gid")}}));
}

void GuildBossLayer::refreshBossBtnClicked() {
    NetConnect::requestLoading(this, &GuildBossLayer::refreshBossCompletedCallback,
                               apiRequest("guildBoss", "boss_refresh", {{"gid", data_.getInt("gid")}}));
}

void GuildBossLayer::refreshBossCompletedCallback(Dictionary reply) {
    CUWarning::create(tr("Guild_boss_refresh"));
    reactivate_->setVisible(false);
    // The new count comes from the reply; `data_` keeps the count that the screen opened with.
    stones_->setString(format("%i", reply.getInt("stone")));
}

void GuildBossLayer::ruleBtnClicked() {
    auto* rule = CUScrollLabelTTF::create(RULE_SIZE, data_.getString("rule"), SCROLL_LABEL_TOP);
    rule->getScrollView()->setTouchPriority(RULE_PRIORITY);
    CUPopupLayer* popup = CUPopupLayer::createWithClose({}, rule, "Res/pop/pop_btn_isee.png");
    // The title goes onto the popup itself, so it is added only if there is one.
    if (popup) addLabel(*popup, tr("Guild_boss_rule"), verdana(28), {.at = popup->at(0.5, 0.93)});
}

}  // namespace tarnox
