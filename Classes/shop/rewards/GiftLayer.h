#pragma once

#include "Helper/Prelude.h"
#include "engine/data/Dictionary.h"
#include "engine/scene/Layer.h"
#include "widget/CUItemDelegate.h"
#include "widget/CUTabDelegate.h"

namespace tarnox {

class CUButton;
class RowList;

/// The gift box: reward packs that wait for the player, in two tabs of one family, to be looked at and claimed.
///
/// Family 0 holds the login and event gifts, any other the level and VIP gifts. The list is loaded once; a claimed
/// pack is hidden for as long as the box is open.
class GiftLayer : public Layer, public CUItemDelegate, public CUTabDelegate {
public:
    static constexpr int TAG = 1;

    /// `data` is that of prize/user_gift_list; `tab` is shown first.
    static Scene* scene(Dictionary data, int tab = 0);
    static GiftLayer* create(Dictionary data, int tab);
    bool init(Dictionary data, int tab);

    void onEnter() override;
    void itemDidSelected(CUItem* row) override;
    void selectTab(int tab) override;

private:
    void showListView(int tab);
    std::vector<CUItem*> paresDataToItems(int tab);
    /// The index of the entry of the current table with this gift id, searching from the last; -1 when none.
    int findEntry(int giftId) const;
    int selectedGiftId() const;
    Node* makeRewardStrip(const std::vector<Dictionary>& gains, int entry, std::string_view tip);
    void lowerBadge();

    void onBack();
    void checkGift();
    void receiveGift();
    void cardIconClick(const Dictionary& gain, int entry);

    void onCompletedCallback(const Dictionary& reply);

    Dictionary reply_;
    int giftType_ = 0;
    int tab_ = 0;
    std::vector<Dictionary> table_;
    /// For each tab, a mark for each entry of its table; a marked entry has been claimed here.
    std::vector<int> claimed_[2];
    WeakRef<CUItem> selected_;
    RowList* list_ = nullptr;
    CUButton* receiveButton_ = nullptr;
    CUButton* checkButton_ = nullptr;
};

}  // namespace tarnox
