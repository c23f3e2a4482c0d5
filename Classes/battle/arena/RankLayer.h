#pragma once

#include "Helper/Prelude.h"
#include "engine/data/Dictionary.h"
#include "engine/scene/Layer.h"

namespace tarnox {

class CUItem;
class RowList;

/// The ranking of an arena: its top, or the part around the player.
class RankLayer : public Layer {
public:
    enum class Kind { Score, Champion };

    /// `data` is that of arena/arena_ranking.
    static Scene* scene(Dictionary data, Kind kind, int arenaId);
    static RankLayer* create(Dictionary data, Kind kind, int arenaId);
    bool init(Dictionary data, Kind kind, int arenaId);

private:
    std::vector<CUItem*> parseDataToItems(const Dictionary& data) const;
    void scrollToPlayer(const std::vector<CUItem*>& rows);

    void topRankButtonCallBack();
    void myRankButtonCallBack();
    void requestRanking(bool top);
    void onBack();

    void onCompletedCallback(Dictionary reply);

    Kind kind_ = Kind::Score;
    int arenaId_ = 0;
    bool showsTop_ = true;
    RowList* list_ = nullptr;
};

}  // namespace tarnox
