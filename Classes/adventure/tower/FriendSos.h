#pragma once

#include "Helper/Prelude.h"
#include "engine/data/Dictionary.h"
#include "engine/scene/Layer.h"
#include "widget/CUItemDelegate.h"

namespace tarnox {

class RowList;

/// The choice of up to two friends whose kings help in the tower's fights.
class FriendSos : public Layer, public CUItemDelegate {
public:
    static constexpr int COUNT_TAG = 111;

    static FriendSos* create();
    bool init();
    /// Fills the list from the data of team/invite_friend_battle. Returns itself.
    FriendSos* createItems(const Dictionary& reply);

    void itemDidSelected(CUItem* row) override;
    void exchange();
    void onBack();

private:
    void choose(CUItem* row);
    void drop(CUItem* row);
    void updateCount();
    void exchangeCall(const Dictionary& reply);

    Ref<RowList> list_;
    std::vector<Ref<CUItem>> rows_;
    Ref<CUItem> first_;
    Ref<CUItem> second_;
    Label* count_ = nullptr;
};

}  // namespace tarnox
