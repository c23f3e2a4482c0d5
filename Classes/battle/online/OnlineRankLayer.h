#pragma once

#include <map>

#include "Helper/Prelude.h"
#include "engine/data/Dictionary.h"
#include "engine/scene/Layer.h"

namespace tarnox {

/// The week's ranking of live matches, where the player may cheer for ranked players while cheers are left.
class OnlineRankLayer : public Layer {
public:
    /// `data` is that of battle/pvp_rank.
    static Scene* scene(Dictionary data);
    static OnlineRankLayer* create(Dictionary data);
    virtual bool init(Dictionary data);

private:
    Node* getScrollViewContiner();
    void showContainer();

    void cheerBtnCallBack(Node* sender);
    void onBack();

    void cheerReqCallBack(Dictionary reply);

    Dictionary ranking_;
    int cheerCount_ = 0;
    int cheerNum_ = 0;
    ScrollView* scrollView_ = nullptr;
    /// Row index to whether the player has cheered for it, as the server said and as cheered since.
    std::map<int, bool> cheered_;
    bool firstBuild_ = true;
    int cheeringRow_ = -1;
};

}  // namespace tarnox
