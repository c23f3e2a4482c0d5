/*
 * Keeps one fixed table of item kinds, handed out whole or searched by id, with a refusal when no
 * entry has the id.
 */
#include "server/world/Items.h"

#include <algorithm>

#include "server/Refusal.h"

namespace practice {
namespace {

using enum ItemTemplate::Use;

constexpr ItemTemplate ITEMS[] = {
    {Item::StrengthPotion, "Strength potion", "icon_energy", Strength, 30, "Restores 30 strength."},
    {Item::PowerPotion, "Power potion", "icon_power", Power, 18, "Restores 18 power."},
    {Item::SmallStrengthPotion, "Small strength potion", "mall_energy_small", Strength, 10, "Restores 10 strength."},
    {Item::SmallPowerPotion, "Small power potion", "mall_power_small", Power, 6, "Restores 6 power."},
    {Item::HeroStone, "Hero stone", "sitem-1", Material, 0, "Strengthens a card without a sacrifice."},
    {Item::KingSeal, "King's seal", "sitem-2", Material, 0, "Needed to strengthen a king."},
};

}  // namespace

std::span<const ItemTemplate> itemKinds() {
    return ITEMS;
}

const ItemTemplate& itemTemplate(Item id) {
    // The search goes by the `id` field, so the order of the table is free. The check must come
    // before `found` is dereferenced, as a miss points just past the last entry.
    const auto* found = std::ranges::find(ITEMS, id, &ItemTemplate::id);
    require(found != std::end(ITEMS), "There is no such item.");
    return *found;
}

}  // namespace practice
