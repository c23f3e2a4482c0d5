// How cards get better: healing before an attack, and growth after it.

#include "battle/rules/Battle.h"

namespace tarnox {

void Battle::recoverProcess(const MBattleCard& actor) {
    for (MSkill* skill : actor.getOpenSkills()) {
        if (skill->getGroup() != GROUP_HEAL) continue;
        Targets healed;
        // Only the acting side's field is offered as targets, so a heal can't reach the opponent.
        for (MBattleCard* target : getTargetCards(skill->getTargetRange(), actor, acting().field)) {
            if (!skillCanRelease(*skill, &actor, target)) continue;
            target->heal(skill->getHpAttachAdd());
            healed.push_back(target);
        }
        // With nobody healed, the skill's pre-action must not play either, and `logSkill` would
        // log it.
        if (healed.empty()) continue;
        // Makes `showOf` pick the skill's second show instead of its `cat`, so it has to be set
        // before `logSkill`.
        skill->setEffectWhichShow(1);
        logSkill(*skill, actor, healed);
    }
}

void Battle::growProcess(MBattleCard& actor, const Targets& targets) {
    growHitCards(actor, targets);
    for (const MSkill* skill : actor.getOpenSkills()) {
        if (skill->getGroup() == GROUP_GROW_ONCE) growOnce(*skill, actor, targets);
    }
    // A second pass, so that all growth of the first kind is applied and logged before any of this
    // kind, whatever the order of the skills on the card.
    for (const MSkill* skill : actor.getOpenSkills()) {
        if (skill->getGroup() == GROUP_GROW_PER_TARGET) growPerTarget(*skill, actor, targets);
    }
}

void Battle::growHitCards(const MBattleCard& actor, const Targets& targets) {
    for (MBattleCard* target : targets) {
        for (const MSkill* skill : target->getOpenSkills()) {
            if (skill->getGroup() != GROUP_GROW_WHEN_HIT || !skillCanRelease(*skill, &actor, target)) continue;
            if (actor.hasAttribute(ATTR_PURE)) {
                logAlone(SKILL_PURE, ORIENTATION_SELF, actor.getFightSlot());
                // A pure actor stops the growth of all its targets, not just this one. The refusal
                // is logged once, at the first skill that could have been released.
                return;
            }
            target->growBy(*skill);
            logSkill(*skill, actor, {target});
        }
    }
}

void Battle::growOnce(const MSkill& skill, MBattleCard& actor, const Targets& targets) {
    EffectStep refusals;
    bool grows = false;
    for (const MBattleCard* target : targets) {
        if (!skillCanRelease(skill, &actor, target)) continue;
        // Only a living pure target refuses. One that the attack killed counts towards the growth
        // like any other.
        if (target->hasAttribute(ATTR_PURE) && !target->getIsDead()) {
            refusals.push_back(entry(SKILL_PURE, ORIENTATION_OTHER, target->getFightSlot()));
        } else {
            // One willing target is enough, and more add nothing: with two pure targets and one
            // other, two refusals are logged and the actor grows once.
            grows = true;
        }
    }
    log(std::move(refusals));
    if (!grows) return;
    actor.growBy(skill);
    logSkill(skill, actor, {&actor});
}

void Battle::growPerTarget(const MSkill& skill, MBattleCard& actor, const Targets& targets) {
    int times = 0;
    for (const MBattleCard* target : targets) {
        if (!skillCanRelease(skill, &actor, target) || target->hasAttribute(ATTR_PURE)) continue;
        actor.growBy(skill);
        ++times;
    }
    if (times == 0) return;
    // Lets the log show the sum of the growth. With 10 attack per target and 3 targets, `growBy`
    // has added 30 in three calls, and `followUpValue` shows 10 times 3. `nextEffect` sets the
    // number back to 1 once it is shown.
    actor.setComputeAttachTimes(times);
    logSkill(skill, actor, {&actor});
}

}  // namespace tarnox
