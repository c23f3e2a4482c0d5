#pragma once

#include "cards/CardSort.h"
#include "engine/scene/Layer.h"

namespace tarnox {

/// The list of the sort orders, over a dimmed screen. A choice closes it, and so does a touch outside its frame.
class PickerView : public Layer {
public:
    static PickerView* create(Callback<CardSortType> picked);
    bool init(Callback<CardSortType> picked);

    bool touchBegan(const Touch& touch) override;

private:
    void rowTapped(int index);

    Callback<CardSortType> picked_;
    Sprite* frame_ = nullptr;
};

}  // namespace tarnox
