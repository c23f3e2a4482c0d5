#pragma once

#include <array>

#include "cards/CardFacts.h"
#include "cards/CardRow.h"
#include "cards/CardSort.h"
#include "engine/scene/Layer.h"

namespace tarnox {

/// The bar at the top left of the deck editor and the card choice: it counts the player's cards and sorts a row of
/// them. Some choices also get a toggle that widens or narrows their list, and the sell screen a filter.
class PanelLeftTop : public Layer, public CardSortDelegate {
public:
    /// `listChanged` is called when the toggle or the filter has changed what `cardsToShow` lets through.
    static PanelLeftTop* create(CardScreen screenKind, Callback<> listChanged = {});
    bool init(CardScreen screenKind, Callback<> listChanged);

    void setList(WeakRef<CardRow> list) { list_ = std::move(list); }
    void setNum(int owned, int capacity);

    void cardDefaultSort();
    /// Applies the present order again.
    void sort();
    /// Sorts by `type`, and shows its name on the button.
    void setSortBtnTitle(CardSortType type);
    void sorted(CardSort* sorter) override;

    /// What the toggle and the filter leave of a choice's "card_list" and "hidden_list", under the same names.
    Dictionary cardsToShow(const Dictionary& choice) const;

private:
    /// Stars 1 to 5, then colours 0 to 4; 1 shows.
    using Filter = std::array<int, 10>;

    void addCounter();
    ControlButton* addButton(std::string_view image, Callback<Node*, int> tapped, double x);
    void showToggle();
    Dictionary getDisplayCardDic(const Dictionary& choice) const;

    void openPicker();
    void toggle();
    void openFilter();
    void filterClosed(bool confirmed);

    CardScreen screenKind_ = CardScreen::None;
    Callback<> listChanged_;
    WeakRef<CardRow> list_;
    CardSortType sortType_ = SORT_COLOR_DOWN;
    /// The toggle's state: the hidden cards are shown or, on the sell screen, some of four stars and more.
    bool wide_ = false;
    /// The sell screen shows its list as it came until the toggle or the filter is used.
    bool filtering_ = false;
    Filter filter_{1, 1, 1, 0, 0, 1, 1, 1, 1, 1};
    Filter filterEdit_ = filter_;

    Sprite* panel_ = nullptr;
    Label* number_ = nullptr;
    Label* total_ = nullptr;
    ControlButton* sortButton_ = nullptr;
    ControlButton* toggleButton_ = nullptr;
};

}  // namespace tarnox
