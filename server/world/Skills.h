#pragma once

#include <span>

#include "server/Json.h"

namespace practice {

// clang-format off
/// In the order of `skillKinds()`.
enum class SkillKind {
    None,
    // Healing
    Mend, Hymn, Devotion,
    // Other targets
    Lance, Cleave, Fireball, Lightning, Blizzard, DragonBreath, Smite, Siege, Silence,
    // More hits and more damage
    TwinStrike, Flurry, BeastHunter, Exorcist, DragonSlayer, Ambush, Execute,
    // Defence
    Armour, MagicShield, Ethereal, DarkShield,
    // Growth
    Rage, Absorb, DrinkBlood, Bloodlust, EatSoul, Scavenge,
    // Reactions
    Counter, Thorns,
    // Afflictions
    Poison, Stun, Dread, Charm,
    // Attributes
    Haste, Ponderous, Pierce, Pure, Holy, Unyielding,
    // Kings' auras
    Rally, Fortify, Thrift, Muster, HumanBanner, ElfBanner, BeastBanner, UndeadBanner,
};
// clang-format on

/// A skill on a card. What `power` counts (damage, hit points, turns) is up to the kind.
struct Skill {
    SkillKind kind = SkillKind::None;
    int power = 0;
};

struct SkillText {
    SkillKind kind;
    const char* name;
    /// The picture is "skill/<icon>.png".
    const char* icon;
    /// What the picture shows: a name from the emblem set of the resource builder.
    const char* emblem;
    /// "#" stands for the power.
    const char* description;
};

std::span<const SkillText> skillKinds();

/// The skill as a variation leaves it: one point stronger, where a point does not upset the balance.
Skill improved(Skill skill);

/// The record that the battle rules and the card detail read.
Record skillRecord(Skill skill, bool isOpen);

}  // namespace practice
