/*
 * Shows two rankings out of a single reply, one for each tab. createItems stores the reply and
 * opens the first tab; selectTab then rebuilds the list from the stored data without another
 * request. While building, it notes the player's row and the distance between rows, which
 * myRanking needs for scrolling.
 */
#include "adventure/tower/RankingLayer.h"

#include "widget/CUItem.h"
#include "widget/CUTab.h"
#include "widget/Kit.h"
#include "widget/RowList.h"

namespace tarnox {
namespace {

constexpr int BACK_PRIORITY = -2;
constexpr int BADGED_RANKS = 3;
constexpr float PITCH = 0.8f;
constexpr float LIST_HEIGHT = 0.83f;

}  // namespace

RankingLayer* RankingLayer::create() {
    return make<RankingLayer>();
}

bool RankingLayer::init() {
    addSubPageBackground(*this);
    // The order of the titles must match selectTab, where index 0 reads "friend_rank" and any
    // other reads "peak_rank".
    CUTab* tabs = CUTab::create({tr("UnFight_friend_rank"), tr("UnFight_top_rank")});
    tabs->setDelegate(this);
    place(*this, tabs,
          {.at = Point(0.02 * visibleSize().width + tabs->width() / 2, 0.88 * visibleSize().height), .tag = TAB_TAG});
    place(*this, CUButton::create({this, &RankingLayer::myRanking}, "Res/btn/common_btn_icon_my_ranking.png"),
          {.at = onScreen(0.99, 0.98)});
    CUTools::backButton(this, {this, &RankingLayer::onBack}, BACK_PRIORITY);
    return true;
}

RankingLayer* RankingLayer::createItems(const Dictionary& reply) {
    reply_ = reply;
    selectTab(0);
    return this;
}

void RankingLayer::selectTab(int index) {
    removeChildByTag(LIST_TAG);
    std::vector<CUItem*> rows;
    int rank = 0;
    for (const Dictionary& entry : reply_.getRecords(index == 0 ? "friend_rank" : "peak_rank")) {
        // Ranks come from the order of the records, counted from 1; the reply is not sorted here.
        ++rank;
        CUItem* row = CUItem::createArenaItemNormal(entry.getString("user_icon"), entry.getInt("user_color"),
                                                    entry.getInt("user_quality"), entry.getString("user_nickname"),
                                                    tr("UnFight_rank_desc", rank, entry.getInt("user_wave"), rank), "",
                                                    entry.getInt("user_level"));
        row->setTag(entry.getInt("user_id"));
        row->setDelegate(this);
        if (rank <= BADGED_RANKS) {
            addSprite(*row, format("Res/arena/arena_challenge_ranking_%d.png", rank), {.at = row->at(0.67, 0.45)});
        }
        if (entry.getInt("user_id") == playerState().getUid()) {
            row->setMe();
            // Stored from 0, so rank 6 becomes row 5.
            ownRow_ = rank - 1;
        }
        // The same PITCH goes to the RowList below; if the two differed, myRanking would scroll to
        // the wrong place.
        rowStep_ = PITCH * row->height();
        rows.push_back(row);
    }
    RowList* list = RowList::create({0, LIST_HEIGHT * visibleSize().height}, {.pitch = PITCH});
    place(*this, list, {.at = onScreen(0.01, 0), .tag = LIST_TAG})->setRows(rows);
}

void RankingLayer::myRanking() {
    auto* list = getChildByTag<RowList>(LIST_TAG);
    if (!list) return;
    const float listHeight = rowStep_ * static_cast<float>(list->getRowCount());
    // An offset of view height minus list height shows the top of the list, and each row above the
    // player's adds one step. With a view of 498 and 20 rows of 80, row 0 gives -1102 and row 5
    // gives -702.
    list->setContentOffset({0, LIST_HEIGHT * visibleSize().height - listHeight + ownRow_ * rowStep_});
}

void RankingLayer::itemDidSelected(CUItem* row) {
    // Rows are only for reading here, so the mark left by a tap is taken off at once.
    row->setSelected(false);
}

void RankingLayer::onBack() {
    Director::shared().popScene();
}

}  // namespace tarnox
