#pragma once

#include "engine/data/Dictionary.h"
#include "engine/scene/Layer.h"
#include "widget/CUItemDelegate.h"

namespace tarnox {

class RowList;

/// The list of achievements. A tap on a finished one claims its diamonds, and its next level takes the row.
class AchievementLayer : public Layer, public CUItemDelegate {
public:
    /// `data` is that of task/task_list.
    static Scene* scene(Dictionary data);
    static AchievementLayer* create(Dictionary data);
    bool init(Dictionary data);

    void itemDidSelected(CUItem* row) override;

private:
    void showListView();
    std::vector<CUItem*> paresDataToItems();

    void onBack();
    void changeClaimCounter(int by);

    void onCompletedCallback(int index, const Dictionary& reply);

    /// As they are shown: a claimed task is replaced by its next level.
    std::vector<Dictionary> tasks_;
    RowList* list_ = nullptr;
};

}  // namespace tarnox
