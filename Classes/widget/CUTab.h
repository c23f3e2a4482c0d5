#pragma once

#include "Helper/Prelude.h"
#include "engine/scene/Node.h"
#include "widget/CUTabDelegate.h"
#include "widget/Information.h"

namespace tarnox {

/// The pictures of a tab and the size of its title. Most strips have the whole row to themselves; one that shares its
/// row takes narrower tabs.
struct TabLook {
    std::string_view normal = "Res/common/common_tab_default.png";
    std::string_view current = "Res/common/common_tab_current.png";
    float titleSize = 24;
};

/// The row of tabs at the top of a list screen, centred on its position. Touches on it never reach the list.
///
/// Tab 0 is chosen before there is a delegate; call `selectTab(0)` to have the delegate show its content.
class CUTab : public Node {
public:
    using Titles = std::vector<std::string>;

    /// Each badge goes on the corner of the tab with its index. The buttons are tagged with their indices.
    static CUTab* create(const Titles& titles, const std::vector<NOTIFY_TYPE>& badges = {}, const TabLook& look = {});

    // The strips of particular screens, with their badges.
    static CUTab* createLoginActyGift(const Titles& titles);
    static CUTab* createLevelVipGift(const Titles& titles);
    static CUTab* createMessage(const Titles& titles);
    static CUTab* createFriend(const Titles& titles);
    static CUTab* createMyItems(const Titles& titles);

    bool init(const Titles& titles, const std::vector<NOTIFY_TYPE>& badges, const TabLook& look);

    void setDelegate(WeakRef<CUTabDelegate> delegate) { delegate_ = std::move(delegate); }
    void selectTab(int index);

    /// Sets the title that the tab shows while it is the chosen one.
    void setTitle(std::string_view text, int index);
    /// Sets the title that the tab shows whether it is the chosen one or not, such as one that holds a count.
    void retitle(std::string_view text, int index);

    bool touchBegan(const Touch& touch) override;

private:
    ControlButton* addTab(std::string_view title, float y, const TabLook& look);

    std::vector<ControlButton*> tabs_;
    WeakRef<CUTabDelegate> delegate_;
};

}  // namespace tarnox
