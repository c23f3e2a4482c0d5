#pragma once

#include <array>

#include "cards/handbook/HandBookIcon.h"
#include "engine/data/Dictionary.h"
#include "engine/scene/Layer.h"
#include "widget/CUTabDelegate.h"

namespace tarnox {

class CUTab;

/// Every card of the game in three tabs. A tap on one that the player owns opens its page.
class HandBookLayer : public Layer, public CUTabDelegate, public HandBookIconDelegate {
public:
    /// `data` is that of card/card_map.
    static Scene* scene(Dictionary data);
    static HandBookLayer* create(Dictionary data);
    bool init(Dictionary data);

    void selectTab(int index) override { showPannel(index); }
    void handBookIconTouch(HandBookIcon* icon) override;

private:
    using Icons = std::vector<Ref<HandBookIcon>>;

    Icons makeIcons(const std::vector<Dictionary>& cards);
    void showPannel(int index);
    ScrollView* getScrollView(const Icons& icons) const;

    /// Leader, normal and magic cards.
    std::array<Icons, 3> icons_;
    int panelIndex_ = -1;
    CUTab* tabs_ = nullptr;
    WeakRef<ScrollView> gridView_;
};

}  // namespace tarnox
