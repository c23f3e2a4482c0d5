#pragma once

#include "Helper/Prelude.h"
#include "engine/data/Dictionary.h"
#include "engine/scene/Layer.h"
#include "widget/CUItemDelegate.h"

namespace tarnox {

class RowList;

/// Donations to the player's guild: gold for guild badges, a few times a day.
class GuildContributeLayer : public Layer, public CUItemDelegate {
public:
    /// `data` is that of guild/donate without a price: `grades`.
    static Scene* scene(Dictionary data);
    static GuildContributeLayer* create(Dictionary data);
    bool init(Dictionary data);

    void itemDidSelected(CUItem* row) override;

private:
    void buyBtnClicked();
    void buyCompletedCallback(Dictionary reply);

    Dictionary data_;
    std::vector<Ref<CUItem>> rows_;
    Ref<CUItem> selected_;
    Label* remaining_ = nullptr;
    RowList* list_ = nullptr;
};

}  // namespace tarnox
