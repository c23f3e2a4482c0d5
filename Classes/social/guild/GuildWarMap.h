#pragma once

#include "Helper/PageScrollLayer.h"
#include "Helper/Prelude.h"
#include "engine/data/Dictionary.h"

namespace tarnox {

class GuildWarMapLayer;

/// The map of the guild under attack: its stages on pages that the player swipes or steps through, with their stars
/// and the attacks under way, which it asks for every 10 seconds while it is the running screen.
class GuildWarMap : public Layer, public PageScrollLayerDelegate {
public:
    /// Pages that are built of a map, from its first; each is a picture of its own, stepped through one by one.
    static constexpr int MOST_PAGES = 50;

    /// `data` is that of guild/map_stages.
    static Scene* scene(Dictionary data);
    static GuildWarMap* create(Dictionary data);
    bool init(Dictionary data);

    void scrollLayerScrolledToPageNumber(PageScrollLayer* pager, int page) override;

    const std::vector<Ref<GuildWarMapLayer>>& getPages() const { return pages_; }

protected:
    void onEnter() override;
    void onExit() override;

private:
    void addArrows();
    void arrowBtnClicked(Node* button);
    void updateRequest();
    void updateCompletedCallback(Dictionary reply);
    void backBtnClicked();

    Dictionary data_;
    int attackGid_ = 0;
    ControlButton* left_ = nullptr;
    ControlButton* right_ = nullptr;
    std::vector<Ref<GuildWarMapLayer>> pages_;
    PageScrollLayer* pager_ = nullptr;
};

}  // namespace tarnox
