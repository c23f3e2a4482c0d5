/*
 * Fills a list with one row per sort order and turns the index of a tapped row back into that
 * order for the callback. The list handles taps on its rows, while the view's own touch handler
 * checks whether a touch began outside the frame.
 */
#include "cards/PickerView.h"

#include "widget/Kit.h"
#include "widget/RowList.h"

namespace tarnox {
namespace {

constexpr int PRIORITY = -1;
constexpr int LIST_PRIORITY = -12;
constexpr int LABEL_TAG = 123;

Node* makeRow(CardSortType type) {
    Node* row = makeBox({0.2 * visibleSize().width, 0.1 * visibleSize().height});
    addLabel(*row, CardSort::titleOf(type), verdana(20),
             {.at = row->at(0, 0.5), .anchor = anchors::BOTTOM_LEFT, .tag = LABEL_TAG});
    return row;
}

}  // namespace

PickerView* PickerView::create(Callback<CardSortType> picked) {
    return make<PickerView>(std::move(picked));
}

bool PickerView::init(Callback<CardSortType> picked) {
    picked_ = std::move(picked);
    addChild(ColorLayer::create({0, 0, 0, 190}));
    frame_ = addSprite(*this, "Res/group/common_select_bg.png", {.at = screenCenter()});
    const float height = addSprite(*this, "Res/group/common_select_inner_bg.png", {.at = screenCenter()})->height();

    std::vector<Node*> rows;
    for (int type = SORT_STARS_DOWN; type <= SORT_RACE; ++type) rows.push_back(makeRow(CardSortType{type}));
    RowList* list = RowList::create({0.2 * visibleSize().width, height});
    list->setRows(rows);
    list->onRowTapped({this, &PickerView::rowTapped});
    list->setTouchPriority(LIST_PRIORITY);
    place(*this, list, {.at = screenCenter() - Point(75, height / 2), .z = 1});

    listenForTouches(PRIORITY, true);
    return true;
}

bool PickerView::touchBegan(const Touch& touch) {
    if (!frame_->containsWorldPoint(touch.getLocation())) removeFromParent();
    return true;
}

void PickerView::rowTapped(int index) {
    // Undoes the numbering of init, whose rows follow the enum: row 0 is type 1, row 4 is type 5.
    // The first row must therefore have the value 1. The callback runs before the removal, which
    // may release this view and picked_ with it.
    picked_(CardSortType{index + 1});
    removeFromParent();
}

}  // namespace tarnox
