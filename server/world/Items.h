#pragma once

#include <span>

namespace practice {

/// What a bag can hold besides card fragments. The values are the item ids on the wire.
enum class Item { StrengthPotion = 1, PowerPotion, SmallStrengthPotion, SmallPowerPotion, HeroStone, KingSeal };

struct ItemTemplate {
    enum class Use { Strength, Power, Material };

    Item id;
    const char* name;
    /// The picture is "Res/res/<icon>.png".
    const char* icon;
    Use use;
    /// How much of its gauge a potion restores.
    int points;
    const char* description;
};

std::span<const ItemTemplate> itemKinds();
/// Refuses an unknown id.
const ItemTemplate& itemTemplate(Item id);

}  // namespace practice
