#pragma once

#include "Helper/Prelude.h"
#include "engine/data/Dictionary.h"
#include "engine/scene/Layer.h"
#include "widget/CUItemDelegate.h"
#include "widget/CUTabDelegate.h"

namespace tarnox {

class RowList;

/// How high in the tower the player's friends, and the best of all players, have climbed.
class RankingLayer : public Layer, public CUTabDelegate, public CUItemDelegate {
public:
    static constexpr int TAB_TAG = 19;
    static constexpr int LIST_TAG = 127;

    static RankingLayer* create();
    bool init();
    /// Keeps the data of team/rank_list and shows the friends' ranking. Returns itself.
    RankingLayer* createItems(const Dictionary& reply);

    void selectTab(int index) override;
    void itemDidSelected(CUItem* row) override;
    /// Scrolls the player's own row to the top.
    void myRanking();
    void onBack();

private:
    Dictionary reply_;
    int ownRow_ = 0;
    float rowStep_ = 0;
};

}  // namespace tarnox
