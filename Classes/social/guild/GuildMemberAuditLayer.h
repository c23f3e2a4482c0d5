#pragma once

#include "Helper/Prelude.h"
#include "engine/data/Dictionary.h"
#include "engine/scene/Layer.h"
#include "widget/CUItemDelegate.h"

namespace tarnox {

class RowList;

/// The applications to the player's guild, which its officers agree to or reject one at a time.
class GuildMemberAuditLayer : public Layer, public CUItemDelegate {
public:
    /// `data` is that of guild/apply_list.
    static Scene* scene(Dictionary data);
    static GuildMemberAuditLayer* create(Dictionary data);
    bool init(Dictionary data);

    void updateItemArray(Dictionary reply);
    void itemDidSelected(CUItem* row) override;

private:
    void agreeOrRejectBtnClicked(Node* button);

    Dictionary data_;
    std::vector<Ref<CUItem>> rows_;
    Ref<CUItem> selected_;
    RowList* list_ = nullptr;
};

}  // namespace tarnox
