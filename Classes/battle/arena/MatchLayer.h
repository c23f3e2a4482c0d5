/*
 * Declares a node that lists an arena's opponents and reacts to the buttons and rows laid over
 * them. It is also the delegate of its rows, so a chosen row reports back through
 * itemDidSelected(). Requests have a common builder in arenaRequest(), and the reply handlers take
 * their answer as a Dictionary.
 */
#pragma once

#include "battle/arena/ArenaKind.h"
#include "battle/arena/RankLayer.h"
#include "engine/data/Dictionary.h"
#include "engine/scene/Node.h"
#include "widget/CUItemDelegate.h"

namespace tarnox {

class RowList;

/// The opponents of one arena, laid over the arena's hub. Its kind decides what a fight costs and which buttons it has.
class MatchLayer : public Node, public CUItemDelegate {
public:
    /// `data` is that of arena/arena_game.
    static MatchLayer* create(Dictionary data, int arenaId);
    bool init(Dictionary data, int arenaId);

    void itemDidSelected(CUItem* row) override;

protected:
    void onExit() override;

private:
    void fillData(const Dictionary& data);
    void setupItem();
    CUItem* makeRow(int index) const;
    void viewWithViewHeight(float viewHeight, const std::vector<CUItem*>& rows, float spacing, float bottomMargin);
    void setupBtn();
    void updatePoint(int points);
    void updateBottomBar(const Dictionary& reply) const;

    void buttonAction(Node* sender);
    void pkBtnAction();
    void autoFight();
    bool hasEnoughPower() const;
    void askToRefresh();
    void onPopupCallback(bool confirmed);
    void showRanking(RankLayer::Kind kind);
    void battleResult();
    Dictionary arenaRequest(std::string_view action, Dictionary parameters = {}) const;
    int selectedOpponent() const;

    void onPkCallBack(Dictionary reply);
    void onAutoCallBack(Dictionary reply);
    void onResetCallBack(Dictionary reply);
    // Unlike the other reply handlers this one takes a second argument, which whoever sends the
    // request must bind along with the handler.
    void onBattleResetCallBack(Dictionary reply, int fought);
    void onRankingCallBack(Dictionary reply);
    void onRewardCallBack(Dictionary reply);

    int arenaId_ = 0;
    ArenaKind kind_ = ArenaKind::Exchange;
    // onRankingCallBack() receives the reply alone, while RankLayer::scene() also needs a kind, so
    // the kind has to be kept somewhere while the request is under way.
    RankLayer::Kind rankingKind_ = RankLayer::Kind::Score;
    int spendPower_ = 0;
    std::vector<Dictionary> opponents_;
    Ref<CUItem> selected_;
    Ref<RowList> list_;
    Label* points_ = nullptr;
};

}  // namespace tarnox
