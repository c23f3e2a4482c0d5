/*
 * Shows an arena's ranking as a scrolling list and switches it between the top and the part around
 * the player. init() builds the frame, the buttons and the list, then passes its data to
 * onCompletedCallback(), the path that replies to requestRanking() take as well. The side buttons
 * set showsTop_ before they ask, and the reply reads it to decide whether to scroll.
 */
#include "battle/arena/RankLayer.h"

#include "widget/CUItem.h"
#include "widget/Kit.h"
#include "widget/RowList.h"
#include "widget/SideButtons.h"

namespace tarnox {
namespace {

constexpr int BACK_PRIORITY = -1;
constexpr float ROW_PITCH = 1.1f;
constexpr int ROWS_ABOVE_PLAYER = 2;

}  // namespace

Scene* RankLayer::scene(Dictionary data, Kind kind, int arenaId) {
    return Scene::create(create(data, kind, arenaId));
}

RankLayer* RankLayer::create(Dictionary data, Kind kind, int arenaId) {
    return make<RankLayer>(data, kind, arenaId);
}

bool RankLayer::init(Dictionary data, Kind kind, int arenaId) {
    kind_ = kind;
    arenaId_ = arenaId;
    addSubPageFrame(*this, kind == Kind::Score ? "Res/title/title_scorerank.png" : "Res/title/title_championrank.png");
    CUTools::backButton(this, {this, &RankLayer::onBack}, BACK_PRIORITY);
    addSideButtons(*this, {{"Res/btn/common_btn_icon_top.png", {this, &RankLayer::topRankButtonCallBack}},
                           {"Res/btn/common_btn_icon_my_ranking.png", {this, &RankLayer::myRankButtonCallBack}}});
    list_ = place(*this, RowList::create({0, visibleSize().height}, {.pitch = ROW_PITCH}), {.at = onScreen(0.115, 0)});
    // This comes last because it fills list_. showsTop_ is still true here, so the first ranking
    // stays at its top.
    onCompletedCallback(data);
    return true;
}

std::vector<CUItem*> RankLayer::parseDataToItems(const Dictionary& data) const {
    // The creators are picked as function pointers of one type, so both must keep the same
    // parameters.
    const auto makeRow =
        kind_ == Kind::Score ? CUItem::createArenaItemIntegralRank : CUItem::createArenaItemChampionRank;
    std::vector<CUItem*> rows;
    for (const Dictionary& entry : data.getRecords("arena_ranking")) {
        CUItem* row = makeRow(entry.getString("user_icon"), entry.getInt("user_color"), entry.getInt("user_quality"),
                              entry.getString("user_nickname"), entry.getInt("user_level"),
                              entry.getInt("user_integral"), entry.getInt("user_ranking"));
        row->setTag(entry.getInt("user_id"));
        // scrollToPlayer() finds the player's row by this mark.
        row->setSelected(row->getTag() == playerState().getUid());
        row->setTouchEnabel(false);
        rows.push_back(row);
    }
    return rows;
}

void RankLayer::scrollToPlayer(const std::vector<CUItem*>& rows) {
    for (int index = 0; index < std::ssize(rows); ++index) {
        // Two rows stay visible above the player's: index 7 scrolls to row 5, while index 1 would
        // give -1 and is held at row 0. Without a marked row the list is not scrolled.
        if (rows[index]->getSelected()) return list_->scrollToRow(std::max(index - ROWS_ABOVE_PLAYER, 0));
    }
}

// ---- Handlers ----

void RankLayer::topRankButtonCallBack() {
    requestRanking(true);
}

void RankLayer::myRankButtonCallBack() {
    requestRanking(false);
}

void RankLayer::requestRanking(bool top) {
    showsTop_ = top;
    NetConnect::requestLoading(
        this, &RankLayer::onCompletedCallback,
        apiRequest("arena", "arena_ranking", {{"arena_id", arenaId_}, {"arena_ranking_type", top ? 0 : 1}}));
}

void RankLayer::onBack() {
    Director::shared().popScene();
}

// ---- Replies ----

void RankLayer::onCompletedCallback(Dictionary reply) {
    const std::vector<CUItem*> rows = parseDataToItems(reply);
    list_->setRows(rows);
    if (!showsTop_) scrollToPlayer(rows);
}

}  // namespace tarnox
