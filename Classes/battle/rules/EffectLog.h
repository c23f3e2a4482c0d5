#pragma once

#include <vector>

namespace tarnox {

/// What an entry of the effect log plays. Skill records name these by number, so an entry may hold any other too.
enum EFFECT_SHOW : int {
    EFFECT_NONE = 0,
    EFFECT_BEBEAT_NORMAL = 1,
    EFFECT_BEBEAT_MAGIC = 2,
    EFFECT_BATTLE_OVER = 3,
    EFFECT_SHAKE = 4,
    EFFECT_SLEEP_END = 5,
    EFFECT_POISON_END = 6,
    EFFECT_SEX_END = 7,
    EFFECT_DAMAGE = 8,
    EFFECT_STUN_END = 9,
    EFFECT_LURE_END = 10,
    EFFECT_DRAGON_POWER_END = 11,
    EFFECT_DEAD = 12,
    EFFECT_KING_DEAD = 13,
    EFFECT_SEX = 14,
    EFFECT_SLEEP = 15,
    EFFECT_ATK_UP = 16,
    EFFECT_ATTACK = 17,
    EFFECT_MAGIC = 18,
    EFFECT_SEX_LOOP = 19,
    EFFECT_NEXT_WAVE = 22,
    EFFECT_HP_UP = 32,
    EFFECT_HPMAX_UP = 64,
    SKILL_PURE = 102,
    SKILL_HOLLY = 103,
    EFFECT_COST_DOWN = 128,
    SKILL_BREAK_ARMOR = 200,
    SKILL_PICK_DEADBODY = 201,
    SKILL_UNYIELDING = 202,
    EFFECT_HP_UP2 = 256,
    SKILL_BE_TREATMENT = 351,
    SKILL_BE_TREATMENT_GROUP = 352,
    SKILL_DRAGON_BREATH = 400,
    SKILL_SPUTTER = 401,
    SKILL_FIRE = 402,
    SKILL_BOLT = 403,
    SKILL_BLIZZARD = 404,
    SKILL_PUNISH = 405,
    SKILL_HAPPY = 406,
    SKILL_SING = 407,
    SKILL_DOUBLE_ATK = 450,
    SKILL_ASSASSINATE = 451,
    SKILL_RACE = 500,
    SKILL_MANY_ATK = 600,
    SKILL_ARMOR = 800,
    SKILL_MAGIC_SHIELD = 801,
    SKILL_ELFBODY = 802,
    SKILL_DARK_SHIELD = 803,
    SKILL_KILL = 850,
    SKILL_MAD = 900,
    SKILL_ENERGY_DRAW = 901,
    SKILL_THORN = 902,
    SKILL_DRINK_BLOOD = 1000,
    SKILL_BLOOD_FIGHT = 1001,
    SKILL_EAT_SOUL = 1002,
    SKILL_POISON = 1100,
    SKILL_BE_POISON = 1101,
    SKILL_STUN_LOOP = 1102,
    SKILL_DRAGON_POWER_LOOP = 1103,
    SKILL_LURE_LOOP = 1104,
    SKILL_STUN = 1152,
    SKILL_DRAGON_POWER = 1153,
    SKILL_LURE = 1154,
    SKILL_ATK_BACK = 1400,
};

enum EFFECT_SHOW_TYPE : int {
    SHOW_TYPE_SMALL = 0,  ///< Plays once on the card.
    SHOW_TYPE_BIG = 1,
    SHOW_TYPE_LOOP = 2,  ///< Stays on the card until its end id is played.
};

/// A side. Rules and skills count from the acting side; log entries count from the player.
enum EFFECT_ORIENTATION : int {
    ORIENTATION_SELF = 0,
    ORIENTATION_OTHER = 1,
};

/// One thing for the screen to play on one card.
struct structEffect {
    int e = EFFECT_NONE;      ///< The `EFFECT_SHOW` id; never 0 in a log.
    int o = 0;                ///< The card's side: 0 the player, 1 the opponent.
    int s = 0;                ///< The card's field slot, or its hand position in an aura's log.
    int v = 0;                ///< The number shown.
    int t = SHOW_TYPE_SMALL;  ///< The `EFFECT_SHOW_TYPE`.

    bool operator==(const structEffect&) const = default;
};

/// Entries that play together; never empty in a log.
using EffectStep = std::vector<structEffect>;

/// Steps that play one after another.
using EffectLog = std::vector<EffectStep>;

}  // namespace tarnox
