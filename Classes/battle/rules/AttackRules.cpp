// One attack: its targets, multipliers, defences and damage.

#include <algorithm>

#include "battle/rules/Battle.h"
#include "battle/rules/Wrapping.h"

namespace tarnox {
namespace {

// Only the first open skill of a group counts. If its conditions fail, callers do not try a second
// one of that group.
const MSkill* firstOfGroup(const MBattleCard& card, SKILL_GROUP group) {
    const auto found = std::ranges::find(card.getOpenSkills(), group, &MSkill::getGroup);
    return found == card.getOpenSkills().end() ? nullptr : found->get();
}

/// The product of the actor's multipliers of one group that fire on `target`. Each joins `fired` once.
int multiplierOn(const MBattleCard& target, const MBattleCard& actor, SKILL_GROUP group,
                 std::vector<const MSkill*>& fired) {
    // Starting at 1 leaves the value unchanged when nothing fires; factors of 2 and 3 give 6.
    int product = 1;
    for (const MSkill* skill : actor.getOpenSkills()) {
        if (skill->getGroup() != group || !Battle::skillCanRelease(*skill, &actor, &target)) continue;
        const int factor = group == GROUP_ATK_MULTIPLIER ? skill->getAtkAttachMul() : skill->getDamageAttachMul();
        product = wrapping::multiply(product, factor);
        // This runs once per target, so a skill that fires on several targets would otherwise be
        // logged several times.
        if (std::ranges::find(fired, skill) == fired.end()) fired.push_back(skill);
    }
    return product;
}

// The first defence skill whose conditions hold is the only one used. The attacker is passed as
// the actor of those conditions and the defending card as the target.
void defend(MBattleCard& target, const MBattleCard& actor) {
    for (MSkill* skill : target.getOpenSkills()) {
        if (skill->getGroup() != GROUP_DEFENCE || !Battle::skillCanRelease(*skill, &actor, &target)) continue;
        // Against an armour breaker the skill's reduction and cap are not stored, so they do not
        // enter the damage. A new skill of category SKILL_BREAK_ARMOR is shown in its place.
        if (actor.hasAttribute(ATTR_BREAK_ARMOR)) {
            target.setSyncShowSkill(make<MSkill>());
            target.getSyncShowSkill()->setCat(SKILL_BREAK_ARMOR);
        } else {
            target.setComputeDefAttach(skill->getDefAttachAdd());
            target.setComputeMinDamage(skill->getMinimumDamage());
            target.setSyncShowSkill(skill);
        }
        return;
    }
}

// The cap applies before the multiplier: damage 500 with a cap of 100 and a multiplier of 3 gives
// 300. A cap of 0 means there is none, and a negative result, as when defence exceeds attack,
// becomes 0.
int damageAfterCap(const MBattleCard& target, int damage, int multiplier) {
    if (target.getComputeMinDamage() != 0) damage = std::min(damage, target.getComputeMinDamage());
    return std::max(wrapping::multiply(multiplier, damage), 0);
}

}  // namespace

Battle::Targets Battle::atkProcess(MBattleCard& actor) {
    AttackSkills used;
    // The order matters: multipliers and defences leave their values on the chosen targets, and
    // dealDamage reads them from there.
    Targets targets = chooseTargets(actor, used);
    applyMultipliers(actor, targets, used);
    for (MBattleCard* target : targets) defend(*target, actor);
    dealDamage(actor, targets);

    for (const MSkill* skill : used.multipliers) logSkill(*skill, actor, {&actor});
    // If both kinds fired, only the multi-hit skill is shown for the targets. Multipliers are
    // logged separately, on the actor itself.
    if (const MSkill* shown = used.multiHit ? used.multiHit : used.retarget) {
        logSkill(*shown, actor, targets);
    } else {
        logPlainAttack(actor, targets);
    }
    return targets;
}

Battle::Targets Battle::chooseTargets(const MBattleCard& actor, AttackSkills& used) {
    const BattleField& field = other().field;
    // An empty slot or a dead card opposite sends the attack to the king.
    MBattleCard* facing = field[isAlive(field[actor.getFightSlot()]) ? actor.getFightSlot() : KING_SLOT];

    Targets targets;
    const MSkill* retarget = firstOfGroup(actor, GROUP_RETARGET);
    if (retarget && skillCanRelease(*retarget, &actor, facing)) {
        used.retarget = retarget;
        targets = getTargetCards(retarget->getTargetRange(), actor, field);
    }
    // This also covers a retarget rule that picked no card.
    if (targets.empty() && facing) targets = {facing};
    return targets;
}

void Battle::applyMultipliers(const MBattleCard& actor, const Targets& targets, AttackSkills& used) {
    const MSkill* multiHit = firstOfGroup(actor, GROUP_MULTI_HIT);
    // The decision is made once for the whole attack, with no target given, so a skill with a
    // condition on the target does not fire here.
    if (multiHit && skillCanRelease(*multiHit, &actor, nullptr)) {
        used.multiHit = multiHit;
        for (MBattleCard* target : targets) {
            target->setComputeDamageAttach(multiHit->getDamageAttachMul());
            target->setComputeAtkLoop(multiHit->getDamageAttachMul());
        }
    }
    for (MBattleCard* target : targets) {
        target->setComputeAtkAttach(multiplierOn(*target, actor, GROUP_ATK_MULTIPLIER, used.multipliers));
    }
    // This must follow the multi-hit step, whose factor it multiplies: 3 from multi-hit and 2 from
    // a multiplier give 6. A stored 0 means that no factor was set, and the default replaces it.
    for (MBattleCard* target : targets) {
        const int before = target->getComputeDamageAttach();
        const int factor = multiplierOn(*target, actor, GROUP_DAMAGE_MULTIPLIER, used.multipliers);
        target->setComputeDamageAttach(wrapping::multiply(before == 0 ? SKILL_DAMAGE_ATTACH_DEFAULT : before, factor));
    }
}

void Battle::dealDamage(const MBattleCard& actor, const Targets& targets) {
    int damage = 0;
    for (MBattleCard* target : targets) {
        // The 0 also becomes the amount carried on if the king is the next target.
        if (target->hasAnyBuff(BUFFS_SHIELDING)) {
            damage = 0;
        } else if (target->isKing() && targets.size() > 1) {
            // A hit that goes through to the king carries the previous target's damage with it.
            damage = damageAfterCap(*target, damage, 1);
        } else {
            // With attack 100, attack factor 2, defence 50 and damage factor 3 the target loses
            // (200 - 50) * 3 = 450.
            const int attack = wrapping::multiply(actor.getAtk(), target->getComputeAtkAttach());
            damage = damageAfterCap(*target, wrapping::subtract(attack, target->getComputeDefAttach()),
                                    target->getComputeDamageAttach());
        }
        target->loseHp(damage);
        target->setComputeDamage(damage);
        // Only damage dealt in the player's turn to the opposing king is summed, at its full
        // computed amount.
        if (myTurn_ && target->isKing()) bossDamageSum_ = wrapping::add(bossDamageSum_, damage);
    }
}

}  // namespace tarnox
