#pragma once

#include "Helper/Prelude.h"
#include "engine/scene/Node.h"

namespace tarnox {

enum MallBottomBarType { MALLBAR_SUMMON_ITEMS = 200, MALLBAR_SECRET_SHOP = 201 };

enum MallBottomBarLabelTag {
    MALLBAR_TEAR_LABEL = 300,
    MALLBAR_DIAMOND_LABEL = 301,
    MALLBAR_PRICK_LABEL = 302,
    MALLBAR_ANGEL_LABEL = 303,
    MALLBAR_ESSENCE_LABEL = 304,
    MALLBAR_SHOP_DIAMOND_LABEL = 305,
};

/// The mall's strip of currencies along the bottom: the four that summons and goods are bought with, or the essence
/// and diamonds of the secret shop. It follows the player's state by itself.
class MallBottomBar : public Node {
public:
    static MallBottomBar* create(MallBottomBarType type);
    bool init(MallBottomBarType type);

    /// Shows the panel of this type, and takes its size; any other value shows none.
    void switchType(int type);
    void syncData();
    void setData(int tears, int diamonds, int prick, int angel, int essence);
    /// -1 leaves the label as it is.
    void setValueForLabel(int tag, int value);

private:
    Sprite* addPanel(std::string_view image, MallBottomBarType type);
};

}  // namespace tarnox
