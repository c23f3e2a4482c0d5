/*
 * Builds the hub from the server's data: a fixed entry for live matches, then one for each arena
 * record, tagged with the arena's id. A tap sends that id, and the reply becomes a MatchLayer that
 * is added as a child of the hub, not as a scene of its own. While it is there the hub's entries
 * and side buttons are switched off. The bottom bar stays in use, and its back button first closes
 * the page and only pops the scene when there is none.
 */
#include "battle/arena/ArenaScene.h"

#include "battle/arena/ArenaGiftLayer.h"
#include "battle/arena/ArenaKind.h"
#include "battle/arena/ArenaRuleLayer.h"
#include "battle/arena/MatchLayer.h"
#include "battle/online/SearchPlayerScene.h"
#include "widget/BottomBar.h"
#include "widget/CUItemButton.h"
#include "widget/Kit.h"
#include "widget/SideButtons.h"

namespace tarnox {
namespace {

// Arena entries use their ids as tags among the same children, so an id must not equal one of
// these three values.
constexpr int TAG_ONLINE_ENTRY = 99999;
constexpr int TAG_BOTTOM_BAR = 90001;
constexpr int TAG_OPPONENT_PAGE = 90002;
// Above the entries, yet below the bottom bar, whose back button closes the page.
constexpr int Z_OPPONENT_PAGE = 1;
constexpr int Z_BOTTOM_BAR = 3;
constexpr int ARENA_GUIDE = 3;

/// The "is_open" of an arena.
enum Opening { OPEN, OPENS_SOON, CLOSED };

// Held weakly, so getInstance gives null once the hub is gone; MatchLayer checks for that.
WeakRef<ArenaScene> instance;

}  // namespace

Scene* ArenaScene::scene(Dictionary data) {
    return Scene::create(create(data));
}

ArenaScene* ArenaScene::create(Dictionary data) {
    return instance = make<ArenaScene>(data);
}

ArenaScene* ArenaScene::getInstance() {
    return instance;
}

bool ArenaScene::init(Dictionary data) {
    data_ = data;
    addSubPageFrame(*this, "Res/title/title_sport.png");

    bottomBar_ = addChild(BottomBar::createArena({this, &ArenaScene::onBack}), Z_BOTTOM_BAR, TAG_BOTTOM_BAR);
    bottomBar_->setTicket(data.getDictionary("user_info").getInt("tickets"));

    buttons_ = addSideButtons(*this, {{"Res/btn/common_btn_icon_reward.png", {this, &ArenaScene::giftButtonCallBack}},
                                      {"Res/btn/common_btn_icon_rule.png", {this, &ArenaScene::ruleButtonCallBack}}});
    setupBtnItem();
    return true;
}

void ArenaScene::setupBtnItem() {
    addEntry(CUItemButton::createArenaHighlighted({this, &ArenaScene::gotoOnlineBattle}, "Res/arena/online_battle.png",
                                                  tr("Battle_Online"), tr("Battle_OnlineDesc"), ""),
             0, TAG_ONLINE_ENTRY);
    int row = 0;
    // Row 0 belongs to the live matches, so the arenas start at row 1. An arena for which
    // makeEntry gives null still uses up its row.
    for (const Dictionary& arena : data_.getRecords("arena_info"))
        addEntry(makeEntry(arena), ++row, arena.getInt("id"));
}

CUItemButton* ArenaScene::makeEntry(const Dictionary& arena) {
    const ControlAction open{this, &ArenaScene::touchDownAction};
    const ArenaKind kind = arenaKindOf(arena.getInt("type"));
    const std::string_view logo = artOf(kind).logo;
    const std::string name = arena.getString("name");
    const std::string number = arena.getString("number_name");
    const std::string time = arena.getString("remain_time");
    switch (arena.getInt("is_open")) {
        case OPEN:
            // An open ladder shows its description where other open arenas show a number and the
            // remaining time.
            if (kind == ArenaKind::Exchange)
                return CUItemButton::createArenaNormal(open, logo, name, arena.getString("desc"));
            return CUItemButton::createArenaHighlighted(open, logo, name, number, time);
        case OPENS_SOON:
            return CUItemButton::createArenaDisabled(open, logo, name + tr("Arena_arena_ready"), number, time);
        case CLOSED: return CUItemButton::createArenaDisabled(open, logo, name + tr("Arena_arena_close"), number, time);
        // An unknown state yields no entry, and addEntry passes over the null.
        default: return nullptr;
    }
}

void ArenaScene::addEntry(CUItemButton* entry, int row, int tag) {
    if (!entry) return;
    // Each row lies 0.83 of the entry's height, taken before scaling, below the one before: row 2
    // is 1.66 heights under row 0.
    place(*this, entry, {.at = onScreen(0.5, 0.87) - entry->at(0, 0.83 * row), .scale = 0.9, .tag = tag});
    entries_.push_back({entry, entry->getTouchEnabled()});
}

void ArenaScene::onEnter() {
    Seams::executeGuide(this, ARENA_GUIDE);
}

// ---- The opponent page takes no touches itself, so what lies under it is switched off ----

void ArenaScene::allEnable(bool enabled) {
    for (const Control& entry : entries_) entry.node->setTouchEnabled(enabled);
    for (Node* button : buttons_) button->setTouchEnabled(enabled);
}

void ArenaScene::saveEnableStatus() {
    for (Control& entry : entries_) entry.enabled = entry.node->isTouchEnabled();
}

void ArenaScene::loadEnableStatus() {
    // The side buttons have no saved state and are simply switched on. The entries then get their
    // own state back, as some may have been off before the page came.
    allEnable(true);
    for (const Control& entry : entries_) entry.node->setTouchEnabled(entry.enabled);
}

// ---- Handlers ----

void ArenaScene::gotoOnlineBattle() {
    Director::shared().pushScene(SearchPlayerScene::scene());
}

void ArenaScene::touchDownAction(Node* sender) {
    // The tag is the arena's id. It is kept because the reply's handler passes it on to the page.
    arenaId_ = sender->getTag();
    NetConnect::requestLoading(this, &ArenaScene::onTouchItemBtnCallback,
                               apiRequest("arena", "arena_game", {{"arena_id", arenaId_}}));
}

void ArenaScene::giftButtonCallBack() {
    Director::shared().pushScene(ArenaGiftLayer::scene(data_.getString("reward_link")));
}

void ArenaScene::ruleButtonCallBack() {
    Director::shared().pushScene(ArenaRuleLayer::scene());
}

void ArenaScene::onBack() {
    Node* page = getChildByTag<MatchLayer>(TAG_OPPONENT_PAGE);
    if (!page) return Director::shared().popScene();
    page->removeFromParent();
    loadEnableStatus();
}

// ---- Replies ----

void ArenaScene::onTouchItemBtnCallback(Dictionary reply) {
    // A resent request can bring a second page, which would save the entries as switched off.
    if (getChildByTag<MatchLayer>(TAG_OPPONENT_PAGE)) return;
    addChild(MatchLayer::create(reply, arenaId_), Z_OPPONENT_PAGE, TAG_OPPONENT_PAGE);
    // Has to come before allEnable(false). The other way round, each entry would be saved as off
    // and stay dead after the page closes.
    saveEnableStatus();
    allEnable(false);
}

}  // namespace tarnox
