#pragma once

// The numbers by which card and skill records name the rules. Records may hold others, which mean nothing.

namespace tarnox {

enum CARD_KIND : int {
    CARD_KIND_KING = 1,
    CARD_KIND_NORMAL = 2,
    CARD_KIND_MAGIC = 3,    ///< Waits in the side slot.
    CARD_KIND_DORMANT = 4,  ///< Holds a lane, but does not wake by itself.
};

enum ATK_TYPE : int {
    ATK_TYPE_NORMAL = 1,
    ATK_TYPE_MAGIC = 2,
};

/// When a skill acts and what it does.
enum SKILL_GROUP : int {
    GROUP_HEAL = 1,
    GROUP_RETARGET = 2,
    GROUP_MULTI_HIT = 3,
    GROUP_ATK_MULTIPLIER = 4,
    GROUP_DAMAGE_MULTIPLIER = 5,
    GROUP_DEFENCE = 6,
    GROUP_GROW_WHEN_HIT = 7,
    GROUP_GROW_ONCE = 8,
    GROUP_GROW_PER_TARGET = 9,
    GROUP_COUNTER_ATTACK = 10,
    GROUP_THORNS = 11,
    GROUP_BUFF = 12,
    GROUP_ATTRIBUTE = 13,
};

/// Whom a skill reaches on one side's field. "Opposite" is the slot with the actor's number.
enum TARGET_RULE : int {
    TARGET_OPPOSITE = 1,
    TARGET_KING = 2,
    TARGET_OPPOSITE_AND_KING = 3,
    TARGET_ALL_LANES = 4,
    TARGET_NEIGHBOURS = 5,
    TARGET_UNBROKEN_RUN = 6,
    TARGET_MOST_WOUNDED = 7,
    TARGET_STRONGEST = 8,
    TARGET_ALL_DORMANT = 9,
};

/// The bits of a card's `attrValue`.
enum CARD_ATTRIBUTE : int {
    ATTR_HASTE = 1,        ///< Awake as soon as it is placed.
    ATTR_DROWSY = 2,       ///< Sleeps every other half-turn of its side.
    ATTR_BREAK_ARMOR = 4,  ///< Its hits ignore defence skills.
    ATTR_PURE = 8,         ///< The other side does not grow through it.
    ATTR_HOLY = 16,        ///< The other side's buffs do not reach it.
    ATTR_UNYIELDING = 32,  ///< A lethal hit leaves it unyielding.
};

/// The bits of a card's `buffValue`.
enum SKILL_BUFF : int {
    BUFF_UNYIELDING = 1,  ///< Takes no damage from attacks, and dies after its next one.
    BUFF_POISON = 2,
    BUFF_DRAGON_POWER = 4,
    BUFF_LURE = 8,
    BUFF_STUN = 16,
    BUFF_SEX = 32,  ///< Has just burst: takes no damage from attacks.

    BUFFS_CONTROLLING = BUFF_DRAGON_POWER | BUFF_LURE | BUFF_STUN,
    BUFFS_SHIELDING = BUFF_UNYIELDING | BUFF_SEX,
};

/// The bits of a skill's `triggerConditionFirst`.
enum TRIGGER_FIRST : int {
    IF_ACTOR_ALIVE = 0x1,
    IF_SAME_SLOT = 0x2,
    IF_TARGET_NOT_KING = 0x4,
    IF_TARGET_KING = 0x8,
    IF_ACTOR_AWAKE = 0x10,
    IF_ACTOR_NOT_UNYIELDING = 0x20,
    IF_ACTOR_NOT_OVERAWED = 0x40,
    IF_ACTOR_NOT_LURED = 0x80,
    IF_ACTOR_NOT_STUNNED = 0x100,
    IF_TARGET_NOT_UNYIELDING = 0x200,
    IF_TARGET_NOT_OVERAWED = 0x400,
    IF_TARGET_NOT_LURED = 0x800,
    IF_TARGET_NOT_STUNNED = 0x1000,
    IF_TARGET_NOT_POISONED = 0x2000,
    IF_TARGET_ALIVE = 0x4000,
};

/// The bits of a skill's `triggerConditionSecond`.
enum TRIGGER_SECOND : int {
    IF_NORMAL_ATTACKER = 0x1,
    IF_MAGIC_ATTACKER = 0x2,
    IF_FIRST_ATTACK = 0x4,
    IF_TARGET_WOUNDED = 0x8,
    IF_TARGET_DEAD = 0x10,
    IF_TARGET_DAMAGED = 0x20,
    IF_TARGET_NOT_BURST = 0x40,
    IF_TARGET_RACE_1 = 0x200,  ///< Races 2 to 8 follow, one bit each.
};

constexpr int RACE_COUNT = 8;

}  // namespace tarnox
