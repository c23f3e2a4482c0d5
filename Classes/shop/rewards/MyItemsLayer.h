#pragma once

#include <array>

#include "Helper/Prelude.h"
#include "engine/data/Dictionary.h"
#include "engine/scene/Layer.h"
#include "widget/CUItemDelegate.h"
#include "widget/CUTabDelegate.h"

namespace tarnox {

class CUButton;
class RowList;

/// The bag: potions to drink, card fragments to combine into their card, and materials to look at.
///
/// The list is loaded once. What is used here is counted here, so the numbers stay right without asking again.
class MyItemsLayer : public Layer, public CUTabDelegate, public CUItemDelegate {
public:
    enum Tab { POTIONS, FRAGMENTS, MATERIALS, TAB_COUNT };

    /// `data` is that of bag/user_item_list.
    static Scene* scene(Dictionary data);
    static MyItemsLayer* create(Dictionary data);
    bool init(Dictionary data);

    void selectTab(int tab) override;
    void itemDidSelected(CUItem* row) override;

private:
    void showPannel(int tab);
    std::vector<CUItem*> parseDataToItems(int tab);
    void showList(const std::vector<CUItem*>& rows);
    void initEmpty(std::string_view textKey);
    /// The index in its array of the entry that the selected row shows; -1 when none.
    int selectedEntry() const;
    int countOf(int tab, int entry) const;

    void onBack();
    void usePotion();
    void onPopupCallback(bool confirmed);
    void combeMagicDebris();

    void onCompletedCallback(const Dictionary& reply);

    Dictionary reply_;
    int tab_ = POTIONS;
    std::array<std::vector<Dictionary>, TAB_COUNT> entries_;
    /// For each entry, how many were used on this screen.
    std::array<std::vector<int>, TAB_COUNT> used_;
    WeakRef<CUItem> selected_;
    RowList* list_ = nullptr;
    Node* empty_ = nullptr;
    CUButton* useButton_ = nullptr;
    CUButton* combineButton_ = nullptr;
    Node* tabs_ = nullptr;
};

}  // namespace tarnox
