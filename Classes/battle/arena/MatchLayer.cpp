/*
 * Runs the page of one arena: a list of opponents with at most one selected, and buttons for
 * fights, refreshes, rankings and rewards. fillData takes the server's reply apart, and the arena
 * kind it finds decides the title, the buttons, the look of the rows and what a battle is followed
 * by. A row's tag is its index in opponents_, so whenever that vector changes, setupItem has to
 * rebuild the rows. After a battle the BATTLE_CALLBACK notice sends a new request, whose reply
 * either replaces the list or only drops the opponent fought.
 */
#include "battle/arena/MatchLayer.h"

#include "Helper/Seams.h"
#include "battle/BattleReport.h"
#include "battle/BattleScene.h"
#include "battle/arena/ArenaScene.h"
#include "battle/arena/CheckAwardLayer.h"
#include "widget/BottomBar.h"
#include "widget/CUItem.h"
#include "widget/Kit.h"
#include "widget/LockNode.h"
#include "widget/RowList.h"
#include "widget/SideButtons.h"

namespace tarnox {
namespace {

constexpr int TAG_POINTS = 900;
constexpr int Z_REWARD_PANEL = 100;
constexpr int BADGED_RANKS = 3;
constexpr int VERSUS_REPORT = 2;

/// With the player further down than this, the list opens scrolled to the player, by this many points for each row.
constexpr int LAST_ROW_IN_SIGHT = 2;
constexpr int SCROLL_PER_ROW = 90;

enum ButtonTag { FIGHT = 200, REWARD, AUTO_FIGHT, REFRESH, SCORE_RANKING, CHAMPION_RANKING };

std::vector<TaggedSideButton> buttonsOf(ArenaKind kind) {
    constexpr TaggedSideButton fight{"Res/btn/common_btn_icon_fight.png", FIGHT};
    constexpr TaggedSideButton refresh{"Res/btn/common_btn_icon_refresh.png", REFRESH};
    constexpr std::string_view ranking = "Res/btn/common_btn_icon_ranking.png";
    switch (kind) {
        case ArenaKind::Exchange: return {fight, {"Res/btn/btn_icon_reward_generic.png", REWARD}};
        case ArenaKind::Score:
            return {fight, {"Res/btn/common_btn_icon_fight_auto.png", AUTO_FIGHT}, refresh, {ranking, SCORE_RANKING}};
        case ArenaKind::Champion: return {fight, refresh, {ranking, CHAMPION_RANKING}};
        // ChampionBattle offers the fight alone.
        default: return {fight};
    }
}

std::string rankBadge(int rank) {
    // Ranks 1 to 3 have a picture; 0 and 4, for instance, have none.
    return rank >= 1 && rank <= BADGED_RANKS ? format("Res/arena/arena_challenge_ranking_%d.png", rank) : "";
}

int pointsOf(const Dictionary& reply) {
    return reply.getDictionary("user_info").getInt("integral");
}

/// The price is only shown; the server charges it.
Node* makeRefreshQuestion() {
    Node* content = Node::create();
    Label* spend = addLabel(*content, tr("Arena_sure_use"), verdana(20), {.anchor = anchors::LEFT});
    // The text's height is the unit for the layout: the lines stand at 1.8 and 0.5 in a box of
    // 2.3, each half a line from its edge.
    const float line = spend->height();
    spend->setPositionY(1.8f * line);
    const Sprite* coin =
        addSprite(*content, "Res/res/resource_coin.png", {.at = rightOf(*spend), .anchor = anchors::LEFT});
    const Label* price = addLabel(*content, "1000", verdana(20), {.at = rightOf(*coin), .anchor = anchors::LEFT});
    const Label* purpose =
        addLabel(*content, tr("Arena_refresh"), verdana(20), {.at = Point(0, 0.5 * line), .anchor = anchors::LEFT});
    // As wide as the longer of the two lines, since either can be the longer one in a given
    // language.
    content->setContentSize({std::max(rightOf(*price).x, purpose->width()), 2.3 * line});
    content->setAnchorPoint(anchors::BOTTOM);
    return content;
}

}  // namespace

MatchLayer* MatchLayer::create(Dictionary data, int arenaId) {
    return make<MatchLayer>(data, arenaId);
}

bool MatchLayer::init(Dictionary data, int arenaId) {
    arenaId_ = arenaId;
    // Comes first because the title, the rows and the buttons below all depend on kind_.
    fillData(data);
    addSubPageFrame(*this, artOf(kind_).title);
    // Needed before setupItem, which writes the rank into it on the ladder. In the Score and
    // Champion arenas updatePoint fills it, and in ChampionBattle it stays empty.
    points_ = addLabel(*this, "", verdana(20, palette::LIGHT_BLUE), {.at = onScreen(0.2, 0.95), .tag = TAG_POINTS});
    setupItem();
    setupBtn();
    updatePoint(pointsOf(data));
    Notifications::observe("BATTLE_CALLBACK", {this, &MatchLayer::battleResult});
    return true;
}

void MatchLayer::fillData(const Dictionary& data) {
    const Dictionary player = data.getDictionary("user_info");
    kind_ = arenaKindOf(player.getInt("type"));
    spendPower_ = player.getInt("spend_power");
    opponents_ = data.getRecords("enemy_info");
}

// Rebuilds the whole list from opponents_ and chooses a new selection, so it serves both for the
// first showing and after each change of the data.
void MatchLayer::setupItem() {
    std::vector<CUItem*> rows;
    int ownIndex = -1;
    for (const Dictionary& opponent : opponents_) {
        const int index = static_cast<int>(rows.size());
        CUItem* row = rows.emplace_back(makeRow(index));
        row->setTag(index);
        row->setDelegate(this);
        // Only the ladder looks for the player's own row; for the other kinds ownIndex stays -1.
        if (kind_ != ArenaKind::Exchange || opponent.getInt("user_id") != playerState().getUid()) continue;
        ownIndex = index;
        row->setMe();
        points_->setString(tr("Arena_my_rank", opponent.getInt("user_ranking")));
    }

    const int count = static_cast<int>(rows.size());
    // On the ladder the choice is the row above the player's: own index 4 gives 3. A player at the
    // top, or not listed, gives 1, and the other kinds give 0. The limit of count - 1 turns an
    // empty list into -1 and a lone player into 0, which is the own row; both leave nothing
    // selected.
    const int first = std::min(kind_ != ArenaKind::Exchange ? 0 : ownIndex > 0 ? ownIndex - 1 : 1, count - 1);
    // A player who is alone on the ladder has nobody to fight.
    selected_ = first >= 0 && first != ownIndex ? rows[first] : nullptr;
    if (selected_) selected_->setSelected(true);

    // The old list is dropped only here, when selected_ already points to a new row or to none.
    viewWithViewHeight(0.9f * visibleSize().height, rows, 1, 0.7f);
    // The offset is 0 when the player is last and falls by 90 for each row below the player: index
    // 5 of 10 rows gives 90 * (5 + 1 - 10) = -360.
    if (ownIndex > LAST_ROW_IN_SIGHT) list_->setContentOffset({0, SCROLL_PER_ROW * (ownIndex + 1 - count)});
}

CUItem* MatchLayer::makeRow(int index) const {
    const Dictionary& opponent = opponents_[index];
    const int rank = opponent.getInt("user_ranking");
    const bool isLadder = kind_ == ArenaKind::Exchange;
    // The ladder goes by the rank in the record, ChampionBattle by the place in the list, so its
    // index 0 gets badge 1.
    const std::string badge = isLadder                             ? rankBadge(rank)
                              : kind_ == ArenaKind::ChampionBattle ? rankBadge(index + 1)
                                                                   : "";
    return CUItem::createArenaItemNormal(opponent.getString("user_icon"), opponent.getInt("user_color"),
                                         opponent.getInt("user_quality"), opponent.getString("user_nickname"),
                                         isLadder ? tr("Arena_rank", rank) : opponent.getString("user_assess"), badge,
                                         opponent.getInt("user_level"));
}

void MatchLayer::viewWithViewHeight(float viewHeight, const std::vector<CUItem*>& rows, float spacing,
                                    float bottomMargin) {
    // Each rebuild comes through here, and without this the former list would remain under the new
    // one.
    removeChild(list_);
    list_ = RowList::create({0, viewHeight}, {.pitch = spacing, .bottomMargin = bottomMargin, .stillWhenAllFit = true});
    // The list starts at the foot of the screen, under the hub's bar.
    if (const ArenaScene* hub = ArenaScene::getInstance())
        list_->setCoveredBelow(hub->bottomBar().boundingBox().maxY());
    place(*this, list_.get(), {.at = onScreen(0.12, 0)})->setRows(rows);
}

void MatchLayer::setupBtn() {
    addTaggedSideButtons(*this, {this, &MatchLayer::buttonAction}, buttonsOf(kind_));
}

void MatchLayer::updatePoint(int points) {
    // The ladder is left out on purpose of its label: it holds the rank from setupItem, which the
    // points would overwrite.
    if (kind_ == ArenaKind::Score) points_->setString(tr("Arena_my_Score", points));
    if (kind_ == ArenaKind::Champion) points_->setString(tr("Arena_my_conquer_point", points));
}

void MatchLayer::updateBottomBar(const Dictionary& reply) const {
    const ArenaScene* hub = ArenaScene::getInstance();
    // The power and tickets are shown in the hub's bar, so without a hub there is nothing to
    // update.
    if (!hub) return;
    const Dictionary player = reply.getDictionary("user_info");
    hub->bottomBar().setPower(player.getInt("user_power"));
    hub->bottomBar().setTicket(player.getInt("tickets"));
}

void MatchLayer::onExit() {
    LockNode::unlock();
}

// ---- Handlers ----

void MatchLayer::itemDidSelected(CUItem* row) {
    // Done before the new row is marked, so that a second tap on the same row leaves it selected.
    if (selected_) selected_->setSelected(false);
    row->setSelected(true);
    // The exchange returns the former selection. A first tap on a row therefore only selects it,
    // and a tap on the row already selected starts the fight.
    if (std::exchange(selected_, row) == row) pkBtnAction();
}

void MatchLayer::buttonAction(Node* sender) {
    switch (sender->getTag()) {
        case FIGHT: return pkBtnAction();
        case REWARD:
            return NetConnect::requestLoading(this, &MatchLayer::onRewardCallBack, arenaRequest("ranking_reward"));
        case AUTO_FIGHT: return autoFight();
        case REFRESH: return askToRefresh();
        case SCORE_RANKING: return showRanking(RankLayer::Kind::Score);
        case CHAMPION_RANKING: return showRanking(RankLayer::Kind::Champion);
    }
}

Dictionary MatchLayer::arenaRequest(std::string_view action, Dictionary parameters) const {
    // The page's requests all go through here, so each carries the arena's id.
    return apiRequest("arena", action, parameters.set("arena_id", arenaId_));
}

int MatchLayer::selectedOpponent() const {
    // Needs a selection; the callers check for one first. The row's tag leads back to its record.
    return opponents_[selected_->getTag()].getInt("user_id");
}

/// When there is too little, it opens the refill.
bool MatchLayer::hasEnoughPower() const {
    if (playerState().getPower() >= spendPower_) return true;
    playerState().setPower(-1);
    return false;
}

void MatchLayer::pkBtnAction() {
    if (!selected_) return;
    // This arena is checked for tickets, the others for power. The ticket count is read from the
    // hub's bar, so without a hub the request goes out unchecked.
    if (kind_ == ArenaKind::Champion) {
        const ArenaScene* hub = ArenaScene::getInstance();
        if (hub && hub->bottomBar().getTicket() == 0) return CUWarning::create(tr("Arena_no_ticket"));
    } else if (!hasEnoughPower()) {
        return;
    }
    NetConnect::requestLoading(this, &MatchLayer::onPkCallBack,
                               arenaRequest("arena_battle", {{"enemy_uid", selectedOpponent()}}));
}

void MatchLayer::autoFight() {
    if (!selected_ || !hasEnoughPower()) return;
    NetConnect::requestLoading(this, &MatchLayer::onAutoCallBack,
                               arenaRequest("auto_battle", {{"enemy_uid", selectedOpponent()}}));
}

void MatchLayer::askToRefresh() {
    CUPopupLayer::create({this, &MatchLayer::onPopupCallback}, tr("Arena_sure_buy"), makeRefreshQuestion());
}

void MatchLayer::onPopupCallback(bool confirmed) {
    if (!confirmed) return;
    std::vector<int> shown;
    shown.reserve(opponents_.size());
    // The ids now on the page go along with the request, unlike in battleResult, and the reply
    // replaces them all.
    for (const Dictionary& opponent : opponents_) shown.push_back(opponent.getInt("user_id"));
    NetConnect::requestLoading(this, &MatchLayer::onResetCallBack, arenaRequest("arena_game", {{"enemy_uidx", shown}}));
}

void MatchLayer::showRanking(RankLayer::Kind kind) {
    // Kept for onRankingCallBack, because the same request serves both rankings.
    rankingKind_ = kind;
    NetConnect::requestLoading(this, &MatchLayer::onRankingCallBack, arenaRequest("arena_ranking"));
}

void MatchLayer::battleResult() {
    // The ladder is fetched anew as a whole, as ranks can shift after a fight. ChampionBattle
    // sends nothing and keeps its list.
    if (kind_ == ArenaKind::Exchange) {
        NetConnect::requestHttp(this, &MatchLayer::onResetCallBack, arenaRequest("arena_game"));
    } else if (kind_ != ArenaKind::ChampionBattle && selected_) {
        // The request is silent, so the selection may have moved on by the time of the reply.
        const auto dropFought = [this, fought = selectedOpponent()](Dictionary reply) {
            onBattleResetCallBack(reply, fought);
        };
        NetConnect::requestHttp(this, dropFought, arenaRequest("arena_game"));
    }
}

// ---- Replies ----

void MatchLayer::onPkCallBack(Dictionary reply) {
    Director::shared().pushScene(BattleScene::scene(reply));
}

void MatchLayer::onAutoCallBack(Dictionary reply) {
    Seams::announce(reply);
    BattleReport::create(reply.set("result_type", VERSUS_REPORT).set("onlyPopSelf", 1));
}

void MatchLayer::onResetCallBack(Dictionary reply) {
    // Must precede setupItem, which reads the kind and the opponents stored here.
    fillData(reply);
    setupItem();
    updatePoint(pointsOf(reply));
    updateBottomBar(reply);
}

void MatchLayer::onBattleResetCallBack(Dictionary reply, int fought) {
    // Dropping the last opponent would leave the page empty, so in that case the reply's list is
    // taken over. Otherwise its opponents are ignored: three on the page become two, and only the
    // points and the bar's numbers come from the reply.
    if (opponents_.size() == 1) return onResetCallBack(reply);
    std::erase_if(opponents_, [fought](const Dictionary& opponent) { return opponent.getInt("user_id") == fought; });
    // The erase has moved later records down, so the old row tags no longer match their indices.
    setupItem();
    updatePoint(pointsOf(reply));
    updateBottomBar(reply);
}

void MatchLayer::onRankingCallBack(Dictionary reply) {
    Director::shared().pushScene(RankLayer::scene(reply, rankingKind_, arenaId_));
}

void MatchLayer::onRewardCallBack(Dictionary reply) {
    // Added to the running scene rather than to this page, and taken away by the panel itself.
    runningScene()->addChild(CheckAwardLayer::create(reply), Z_REWARD_PANEL);
}

}  // namespace tarnox
