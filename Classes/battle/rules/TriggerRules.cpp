// When a skill fires.

#include "battle/rules/Battle.h"

namespace tarnox {
namespace {

/// The conditions that hold, as the two bit sets in which a skill asks for them.
struct Facts {
    // A bit is set only when its condition was noted as true, so a condition that was never
    // examined counts as not met.
    int first = 0;
    int second = 0;

    // The enum type of the condition picks the set, so a bit cannot land in the wrong one.
    void note(TRIGGER_FIRST condition, bool holds) { first |= holds ? condition : 0; }
    void note(TRIGGER_SECOND condition, bool holds) { second |= holds ? condition : 0; }
};

// All bits up to the highest condition: (0x4000 << 1) - 1 = 0x7FFF. A condition added above
// `IF_TARGET_ALIVE` must widen this mask, or it would be ignored.
constexpr int FIRST_CONDITIONS = (IF_TARGET_ALIVE << 1) - 1;
constexpr int RACE_CONDITIONS = ((1 << RACE_COUNT) - 1) * IF_TARGET_RACE_1;
// 0x7F joined with the race bits 0x1FE00; bits 0x80 and 0x100 between them stay out because they
// name no condition.
constexpr int SECOND_CONDITIONS = ((IF_TARGET_NOT_BURST << 1) - 1) | RACE_CONDITIONS;

void noteActor(Facts& facts, const MBattleCard& actor) {
    facts.note(IF_ACTOR_ALIVE, !actor.getIsDead());
    facts.note(IF_ACTOR_AWAKE, !actor.getIsSleep());
    facts.note(IF_ACTOR_NOT_UNYIELDING, !actor.hasAnyBuff(BUFF_UNYIELDING));
    facts.note(IF_ACTOR_NOT_OVERAWED, !actor.hasAnyBuff(BUFF_DRAGON_POWER));
    facts.note(IF_ACTOR_NOT_LURED, !actor.hasAnyBuff(BUFF_LURE));
    facts.note(IF_ACTOR_NOT_STUNNED, !actor.hasAnyBuff(BUFF_STUN));
    facts.note(IF_NORMAL_ATTACKER, actor.getAtkType() == ATK_TYPE_NORMAL);
    facts.note(IF_MAGIC_ATTACKER, actor.getAtkType() == ATK_TYPE_MAGIC);
    facts.note(IF_FIRST_ATTACK, actor.getFirstAtk());
}

void noteTarget(Facts& facts, const MBattleCard& target) {
    facts.note(IF_TARGET_NOT_KING, !target.isKing());
    facts.note(IF_TARGET_KING, target.isKing());
    facts.note(IF_TARGET_NOT_UNYIELDING, !target.hasAnyBuff(BUFF_UNYIELDING));
    facts.note(IF_TARGET_NOT_OVERAWED, !target.hasAnyBuff(BUFF_DRAGON_POWER));
    facts.note(IF_TARGET_NOT_LURED, !target.hasAnyBuff(BUFF_LURE));
    facts.note(IF_TARGET_NOT_STUNNED, !target.hasAnyBuff(BUFF_STUN));
    facts.note(IF_TARGET_NOT_POISONED, !target.hasAnyBuff(BUFF_POISON));
    facts.note(IF_TARGET_ALIVE, !target.getIsDead());
    facts.note(IF_TARGET_WOUNDED, target.getHp() < target.getHpMax());
    facts.note(IF_TARGET_DEAD, target.getIsDead());
    facts.note(IF_TARGET_DAMAGED, target.getComputeDamage() >= 1);
    facts.note(IF_TARGET_NOT_BURST, !target.hasAnyBuff(BUFF_SEX));
    const int race = target.getRaceId();
    // Race 3 sets 0x200 << 2 = 0x800. A race outside 1 to 8 sets no bit and so fails every race
    // condition. As a card has one race, a skill that asks for two can never fire.
    if (race >= 1 && race <= RACE_COUNT) facts.second |= IF_TARGET_RACE_1 << (race - 1);
}

}  // namespace

// Every condition asked for must hold. Without a card its facts all stay unset, so even
// `IF_TARGET_NOT_KING` fails when there is no target. A skill that asks for 0x5 against a king
// lacks bit 0x4 and does not fire.
bool Battle::skillCanRelease(const MSkill& skill, const MBattleCard* actor, const MBattleCard* target) {
    Facts facts;
    if (actor) noteActor(facts, *actor);
    if (target) noteTarget(facts, *target);
    // Compares slot numbers only, so cards that face each other count as being in the same slot.
    facts.note(IF_SAME_SLOT, actor && target && actor->getFightSlot() == target->getFightSlot());

    // Bits that name no condition ask for nothing.
    return (skill.getTriggerConditionFirst() & FIRST_CONDITIONS & ~facts.first) == 0 &&
           (skill.getTriggerConditionSecond() & SECOND_CONDITIONS & ~facts.second) == 0;
}

}  // namespace tarnox
