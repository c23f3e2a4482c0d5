#pragma once

#include "Helper/Prelude.h"
#include "engine/data/Dictionary.h"
#include "engine/scene/Layer.h"
#include "widget/CUItemDelegate.h"

namespace tarnox {

class RowList;

/// The guild's boss as one row: a tap fights it at once, and a slain one may be brought back with an energy stone.
class GuildBossLayer : public Layer, public CUItemDelegate {
public:
    /// `data` is that of guildBoss/index.
    static Scene* scene(Dictionary data);
    static GuildBossLayer* create(Dictionary data);
    bool init(Dictionary data);

    void itemDidSelected(CUItem* row) override;

private:
    void addStonePanel();
    void refreshBossBtnClicked();
    void refreshBossCompletedCallback(Dictionary reply);
    void ruleBtnClicked();

    Dictionary data_;
    std::vector<Ref<CUItem>> rows_;
    ControlButton* reactivate_ = nullptr;
    Label* stones_ = nullptr;
    RowList* list_ = nullptr;
};

}  // namespace tarnox
