/*
 * Turns a skill and its power into the record of numbers and texts by which the client plays it.
 * `skillRecord` takes the texts from a table and the rules from `rulesOf`, which picks a builder
 * for the kind. The builders start from `base`, which sets the group, picture frame, side and
 * follow-ups, and add conditions and amounts by key. The enums name the numbers in those records,
 * and several are sets of bits joined with `|`.
 */
#include "server/world/Skills.h"

namespace practice {
namespace {

using enum SkillKind;

// `skillRecord` finds a text by position, as the kind's number less 1, so the entries must stand
// in the order of `SkillKind`, with none left out. A `#` in a description stands for the skill's
// power.
constexpr SkillText TEXTS[] = {
    {Mend, "Mend", "mend", "healing", "Before attacking, heals the most wounded ally by #."},
    {Hymn, "Hymn", "hymn", "harp", "Before attacking, heals every wounded ally by #."},
    {Devotion, "Devotion", "devotion", "crowned-heart", "Before attacking, heals your king by #."},
    {Lance, "Lance", "lance", "sun-spear", "Strikes through the card opposite and hits the king as well."},
    {Cleave, "Cleave", "cleave", "battle-axe", "Hits the card opposite and both its neighbours."},
    {Fireball, "Fireball", "fireball", "flame", "Burns the card opposite and both its neighbours."},
    {Lightning, "Lightning", "lightning", "lightning-arc", "Leaps along the unbroken row of cards opposite."},
    {Blizzard, "Blizzard", "blizzard", "snowflake-1", "Hits every enemy card in the lanes."},
    {DragonBreath, "Inferno", "inferno", "dragon-breath", "Burns every enemy card in the lanes."},
    {Smite, "Smite", "smite", "sunbeams", "Attacks the enemy card with the highest attack."},
    {Siege, "Siege", "siege", "cannon-shot", "Fires over the lanes, straight at the king."},
    {Silence, "Silence", "silence", "silence", "Attacks every enemy magic card in the lanes, if there is one."},
    {TwinStrike, "Twin Strike", "twin_strike", "crossed-swords", "Hits twice."},
    {Flurry, "Flurry", "flurry", "striking-arrows", "Hits three times."},
    {BeastHunter, "Hunter", "hunter", "wolf-trap", "Double attack against beasts."},
    {Exorcist, "Exorcist", "exorcist", "holy-water", "Double attack against the undead."},
    {DragonSlayer, "Slayer", "slayer", "dragon-shield", "Double attack against dragons."},
    {Ambush, "Ambush", "ambush", "backstab", "Its first attack deals double damage."},
    {Execute, "Execute", "execute", "reaper-scythe", "Double damage to wounded cards."},
    {Armour, "Armour", "armour", "breastplate", "Takes # less damage from weapons."},
    {MagicShield, "Ward", "ward", "magic-shield", "Takes # less damage from magic."},
    {Ethereal, "Ethereal", "ethereal", "fairy-wings", "A plain hit deals it # damage at most."},
    {DarkShield, "Dark Shield", "dark_shield", "skull-shield", "Takes # less damage from every attack."},
    {Rage, "Rage", "rage", "enrage", "Gains # attack whenever a hit hurts it."},
    {Absorb, "Absorb", "absorb", "magic-swirl", "Gains # health and maximum health when magic hurts it."},
    {DrinkBlood, "Drain", "drain", "fangs", "Heals itself by # after hurting a card."},
    {Bloodlust, "Bloodlust", "bloodlust", "bloody-sword", "Gains # attack after hurting a card."},
    {EatSoul, "Soul Eater", "soul_eater", "spectre", "Gains # attack and # health for each card it slays."},
    {Scavenge, "Scavenge", "scavenge", "carrion", "Gains # health for each card it slays."},
    {Counter, "Counter", "counter", "sword-clash", "Strikes back when it survives a hit from the card opposite."},
    {Thorns, "Thorns", "thorns", "crown-of-thorns", "The card opposite takes # damage when it attacks."},
    {Poison, "Poison", "poison", "poison-bottle", "A card it hurts loses # health on each of its next 3 turns."},
    {Stun, "Stun", "stun", "knockout", "A card hit by its first attack misses a turn."},
    {Dread, "Dread", "dread", "dragon-orb", "Cards hit by its first attack cower for a turn."},
    {Charm, "Charm", "charm", "charm", "A card hit by its first attack misses two turns."},
    {Haste, "Haste", "haste", "wingfoot", "Acts in the turn in which it is played."},
    {Ponderous, "Ponderous", "ponderous", "night-sleep", "Rests for a turn after each attack."},
    {Pierce, "Pierce", "pierce", "cracked-shield", "Its hits ignore armour and shields."},
    {Pure, "Pure", "pure", "lotus", "Enemies cannot grow by fighting it."},
    {Holy, "Holy", "holy", "holy-symbol", "Immune to poison, stun, dread and charm."},
    {Unyielding, "Unyielding", "unyielding", "half-dead", "Survives a deadly hit long enough for one last attack."},
    {Rally, "Rally", "rally", "rally-the-troops", "Your cards that cost 4 or more gain # attack."},
    {Fortify, "Fortify", "fortify", "stone-wall", "Your cards gain # health."},
    {Thrift, "Thrift", "thrift", "crystal-growth", "Your cards that cost 4 or more cost # less."},
    {Muster, "Muster", "muster", "hunting-horn", "Your cards that cost 3 or less gain # attack."},
    {HumanBanner, "Banner", "banner", "knight-banner", "Your humans gain # attack and # health."},
    {ElfBanner, "Moonlight", "moonlight", "moon", "Your elves gain # attack and # health."},
    {BeastBanner, "Wild Call", "wild_call", "wolf-howl", "Your beasts gain # attack and # health."},
    {UndeadBanner, "Grave Call", "grave_call", "tombstone", "Your undead gain # attack and # health."},
};

// The numbers below are the vocabulary of the client's battle rules.

enum Group {
    // Counted on from 0 to `ATTRIBUTE` at 13, so an entry put in between shifts all later numbers.
    AURA,
    HEAL,
    RETARGET,
    MULTI_HIT,
    ATTACK_FACTOR,
    DAMAGE_FACTOR,
    DEFENCE,
    GROW_WHEN_HIT,
    GROW_ONCE,
    GROW_PER_TARGET,
    COUNTER,
    THORNS,
    AFFLICTION,
    ATTRIBUTE
};
enum Targets {
    THE_KING = 2,
    THROUGH_TO_KING,
    ALL_LANES,
    NEIGHBOURS,
    UNBROKEN_ROW,
    MOST_WOUNDED,
    STRONGEST,
    MAGIC_CARDS
};
enum Side { OWN_SIDE, OTHER_SIDE };
/// Chooses the frame of the skill's picture.
enum Frame { OFFENSIVE, DEFENSIVE, GLOBAL, RECOVERY };
enum Motion { LUNGE = 17, CAST = 18 };
// Single bits, so that one skill can have several: attack and health gained together make 16 + 32
// + 64 = 112.
enum FollowUp {
    SHAKE = 4,
    DAMAGE = 8,
    ATTACK_UP = 16,
    HEALTH_UP = 32,
    MAXIMUM_UP = 64,
    COST_DOWN = 128,
    DRAINED = 256
};
enum FirstCondition {
    ACTOR_ALIVE = 1,
    SAME_LANE = 2,
    TARGET_NOT_KING = 4,
    /// Awake, and neither unyielding nor under a control.
    ACTOR_ABLE = 0x1f0,
    TARGET_NOT_UNYIELDING = 0x200,
    TARGET_NOT_POISONED = 0x2000,
    TARGET_NOT_CONTROLLED = 0x1c00,
    TARGET_ALIVE = 0x4000,
};
// Bits for the second condition word. They reuse values of the first: 0x2000 is `TARGET_IS_UNDEAD`
// here and `TARGET_NOT_POISONED` there. Both enums turn into int by themselves, so the compiler
// does not notice when the arguments of `when` are swapped.
enum SecondCondition {
    BY_WEAPON = 1,
    BY_MAGIC = 2,
    FIRST_ATTACK = 4,
    TARGET_WOUNDED = 8,
    TARGET_DEAD = 0x10,
    TARGET_HURT = 0x20,
    TARGET_NOT_BURSTING = 0x40,
    TARGET_IS_BEAST = 0x1000,
    TARGET_IS_UNDEAD = 0x2000,
    TARGET_IS_DRAGON = 0x8000,
};
constexpr int LIVING_CARD = TARGET_ALIVE | TARGET_NOT_KING | TARGET_NOT_UNYIELDING;

Record base(Group group, Frame frame, int show, Side side, int followUps = 0) {
    return {
        {"group_new", group}, {"type", frame}, {"cat", show}, {"target_orientation", side}, {"next_action", followUps}};
}

Record when(int first, int second = 0) {
    return {{"trigger_condition_first", first}, {"trigger_condition_second", second}};
}

Record heal(Targets targets, int show, int health) {
    // The king is not ruled out, as `Devotion` heals him. Only `HEALTH_UP` follows, since a heal
    // leaves the maximum alone, unlike `gains`.
    return base(HEAL, RECOVERY, show, OWN_SIDE, HEALTH_UP)
        .add(when(TARGET_NOT_UNYIELDING, TARGET_WOUNDED))
        .add(
            {{"target_range", targets}, {"effect_show_second", show}, {"pre_action", CAST}, {"hp_attach_add", health}});
}

Record retarget(Targets targets, int show, Motion motion) {
    return base(RETARGET, OFFENSIVE, show, OTHER_SIDE, SHAKE | DAMAGE)
        .add({{"target_range", targets}, {"pre_action", motion}, {"next_action_issync", 1}});
}

Record multiHit(int show, int hits) {
    // The number of hits goes under `damage_attach_mul`, the key that carries the factor 2 in
    // `doubleDamage`; the group tells the two apart.
    return base(MULTI_HIT, OFFENSIVE, show, OTHER_SIDE, SHAKE | DAMAGE)
        .add({{"damage_attach_mul", hits}, {"pre_action", LUNGE}, {"next_action_issync", 1}});
}

Record doubleAttackOn(SecondCondition race) {
    return base(ATTACK_FACTOR, OFFENSIVE, 500, OWN_SIDE).add(when(TARGET_NOT_KING, race)).add({{"atk_attach_mul", 2}});
}

// The caller brings the whole condition: `Ambush` asks only for a first attack and so also counts
// against a king, while `Execute` leaves kings out.
Record doubleDamage(int show, Record condition) {
    return base(DAMAGE_FACTOR, OFFENSIVE, show, OWN_SIDE).add(std::move(condition)).add({{"damage_attach_mul", 2}});
}

// `against` is `BY_WEAPON`, `BY_MAGIC` or 0 for every attack. `key` decides what the amount means:
// `def_attach_add` takes it off the damage, and `minimum_damage` makes it the most that a plain
// hit deals.
Record defence(int show, int against, const char* key, int amount) {
    return base(DEFENCE, DEFENSIVE, show, OWN_SIDE).add(when(0, against)).add({{key, amount}});
}

/// What a card gains by a skill, with the numbers that then float over it.
Record gains(int attack, int health) {
    // Health gained raises the maximum by the same amount, so it also helps an unhurt card. With 3
    // attack and no health, `next_action` is 16; with 3 health alone it is 96, and a gain of 0
    // floats no number.
    return {{"atk_attach_add", attack},
            {"hp_attach_add", health},
            {"hpmax_attach_add", health},
            {"next_action", (attack ? ATTACK_UP : 0) | (health ? MAXIMUM_UP | HEALTH_UP : 0)}};
}

// `by` narrows the cause of the hurt: 0 for `Rage`, which sets no limit, and `BY_MAGIC` for
// `Absorb`. `gain` follows `base`, as both hold `next_action` and the gain's is the one that fits.
Record growWhenHit(int show, int by, Record gain) {
    return base(GROW_WHEN_HIT, RECOVERY, show, OTHER_SIDE)
        .add(when(LIVING_CARD, TARGET_HURT | by))
        .add(std::move(gain));
}

Record growByHurting(int show, Record gain) {
    return base(GROW_ONCE, RECOVERY, show, OWN_SIDE)
        .add(when(ACTOR_ALIVE | TARGET_NOT_KING, TARGET_HURT))
        .add(std::move(gain));
}

// Unlike `growByHurting`, this is in the group that grows per target: a card with power 2 that
// slays three cards at once gains 2 for each, 6 in all.
Record growBySlaying(int show, Record gain) {
    return base(GROW_PER_TARGET, RECOVERY, show, OWN_SIDE).add(when(ACTOR_ALIVE, TARGET_DEAD)).add(std::move(gain));
}

// Sets no condition; `control` and `Poison` each add theirs. `bit` goes out as the number it is,
// not shifted into a mask as in `aura`.
Record affliction(int bit, int loopShow, int landingShow, int turns) {
    return base(AFFLICTION, OFFENSIVE, loopShow, OTHER_SIDE)
        .add({{"buff_attach", bit}, {"effect_show_second", landingShow}, {"buff_keep_round", turns}});
}

/// Only a first attack controls: renewed at every hit, a control would never let its victim act again.
Record control(int bit, int loopShow, int landingShow, int turns) {
    return affliction(bit, loopShow, landingShow, turns)
        .add(when(LIVING_CARD | TARGET_NOT_CONTROLLED, FIRST_ATTACK | TARGET_NOT_BURSTING));
}

Record attribute(int bit) {
    return base(ATTRIBUTE, GLOBAL, 0, OWN_SIDE).add({{"attr_attach", bit}});
}

/// Each aura has a bit of its own, by which a card remembers that it has received it.
Record aura(SkillKind kind, Record effect, Record condition = {}) {
    // Going by the order of `TEXTS`, `Rally` gets 1, `Fortify` 2, `Thrift` 4 and so on to 128 for
    // `UndeadBanner`. The auras must therefore stand together from `Rally` on: a kind before it
    // would give a negative shift.
    const int bit = 1 << (static_cast<int>(kind) - static_cast<int>(Rally));
    return base(AURA, GLOBAL, 0, OWN_SIDE).add({{"ring_attach", bit}}).add(std::move(effect)).add(std::move(condition));
}

// `power` goes only into skills whose text has a `#`; the rest, such as `Blizzard`, have fixed
// numbers, and their power changes nothing here. `None` gives an empty record.
Record rulesOf(SkillKind kind, int power) {
    switch (kind) {
        case None: break;
        case Mend: return heal(MOST_WOUNDED, 351, power);
        case Hymn: return heal(ALL_LANES, 352, power);
        case Devotion: return heal(THE_KING, 351, power);
        case Lance: return retarget(THROUGH_TO_KING, 405, LUNGE).add(when(TARGET_NOT_KING));
        case Cleave: return retarget(NEIGHBOURS, 401, LUNGE).add(when(TARGET_NOT_KING));
        case Fireball: return retarget(NEIGHBOURS, 402, CAST);
        case Lightning: return retarget(UNBROKEN_ROW, 403, CAST);
        case Blizzard: return retarget(ALL_LANES, 404, CAST);
        case DragonBreath: return retarget(ALL_LANES, 400, CAST);
        case Smite: return retarget(STRONGEST, 405, CAST);
        case Siege: return retarget(THE_KING, 406, LUNGE);
        case Silence: return retarget(MAGIC_CARDS, 407, CAST);
        case TwinStrike: return multiHit(450, 2);
        case Flurry: return multiHit(600, 3);
        case BeastHunter: return doubleAttackOn(TARGET_IS_BEAST);
        case Exorcist: return doubleAttackOn(TARGET_IS_UNDEAD);
        case DragonSlayer: return doubleAttackOn(TARGET_IS_DRAGON);
        case Ambush: return doubleDamage(451, when(0, FIRST_ATTACK));
        case Execute: return doubleDamage(850, when(TARGET_NOT_KING, TARGET_WOUNDED));
        case Armour: return defence(800, BY_WEAPON, "def_attach_add", power);
        case MagicShield: return defence(801, BY_MAGIC, "def_attach_add", power);
        case Ethereal: return defence(802, 0, "minimum_damage", power);
        case DarkShield: return defence(803, 0, "def_attach_add", power);
        case Rage: return growWhenHit(900, 0, gains(power, 0));
        case Absorb: return growWhenHit(901, BY_MAGIC, gains(0, power));
        // Not built with `gains`, as drained health must not raise the maximum, and it has a
        // follow-up of its own.
        case DrinkBlood: return growByHurting(1000, {{"hp_attach_add", power}, {"next_action", DRAINED}});
        case Bloodlust: return growByHurting(1001, gains(power, 0));
        case EatSoul: return growBySlaying(1002, gains(power, power));
        case Scavenge: return growBySlaying(201, gains(0, power));
        case Counter:
            return base(COUNTER, DEFENSIVE, 1400, OWN_SIDE)
                .add(when(ACTOR_ALIVE | ACTOR_ABLE | SAME_LANE | LIVING_CARD));
        case Thorns:
            // Unlike `Counter`, this does not ask whether the thorned card is alive or able, so a
            // stunned one still hurts its attacker.
            return base(THORNS, DEFENSIVE, 902, OWN_SIDE, DAMAGE)
                .add(when(SAME_LANE | LIVING_CARD, TARGET_NOT_BURSTING))
                .add({{"true_damage", power}});
        case Poison:
            // `TARGET_HURT` instead of `FIRST_ATTACK` lets a later attack poison too, provided it
            // did damage. `TARGET_NOT_POISONED` keeps a new dose from being added while the old
            // one lasts its 3 turns.
            return affliction(1, 1100, 1101, 3)
                .add(when(LIVING_CARD | TARGET_NOT_POISONED, TARGET_HURT | TARGET_NOT_BURSTING))
                .add({{"true_damage", power}});
        case Stun: return control(4, 1102, 1152, 1);
        case Dread: return control(2, 1103, 1153, 1);
        case Charm: return control(3, 1104, 1154, 2);
        case Haste: return attribute(0);
        case Ponderous: return attribute(1);
        case Pierce: return attribute(2);
        case Pure: return attribute(3);
        case Holy: return attribute(4);
        case Unyielding: return attribute(5);
        // `ring_condition_costmore` includes its number and `ring_condition_costless` does not:
        // with 4 in both, a card that costs 4 gets `Rally` and one that costs 3 gets `Muster`.
        case Rally: return aura(kind, gains(power, 0), {{"ring_condition_costmore", 4}});
        case Fortify: return aura(kind, gains(0, power));
        case Thrift:
            return aura(kind, {{"cost_attach_sub", power}, {"next_action", COST_DOWN}},
                        {{"ring_condition_costmore", 4}});
        case Muster: return aura(kind, gains(power, 0), {{"ring_condition_costless", 4}});
        case HumanBanner: return aura(kind, gains(power, power), {{"effect_a", 1}});
        case ElfBanner: return aura(kind, gains(power, power), {{"effect_a", 2}});
        case BeastBanner: return aura(kind, gains(power, power), {{"effect_a", 4}});
        case UndeadBanner: return aura(kind, gains(power, power), {{"effect_a", 5}});
    }
    return {};
}

}  // namespace

std::span<const SkillText> skillKinds() {
    return TEXTS;
}

Skill improved(Skill skill) {
    // A power of 0 marks a skill without a number, which has nothing to improve. `Thrift` stays as
    // it is. `Ethereal` counts down, as its power is the most damage a plain hit deals: 30
    // improves to 29, while an `Armour` of 30 becomes 31.
    if (skill.power == 0 || skill.kind == Thrift) return skill;
    return {skill.kind, skill.kind == Ethereal ? skill.power - 1 : skill.power + 1};
}

Record skillRecord(Skill skill, bool isOpen) {
    if (skill.kind == None) return {};
    const int number = static_cast<int>(skill.kind);
    const SkillText& text = TEXTS[number - 1];
    std::string description;
    // Every `#` is replaced, not just the first: `EatSoul` with power 2 reads "Gains 2 attack and
    // 2 health for each card it slays."
    for (const char letter : std::string_view(text.description)) {
        description += letter == '#' ? std::to_string(skill.power) : std::string(1, letter);
    }
    Record record = rulesOf(skill.kind, skill.power);
    // `Mend` is the first kind, so with power 5 it has the id 105. Ids stay apart only while
    // powers are below 100: 100 would give 200, which belongs to the next kind. A skill that is
    // not open differs in `is_open` alone.
    record.add({{"id", number * 100 + skill.power},
                {"name", text.name},
                {"desc", description},
                {"icon", text.icon},
                {"is_open", isOpen ? 1 : 0}});
    return record;
}

}  // namespace practice
