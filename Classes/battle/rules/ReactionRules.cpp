// How the cards that were hit strike back: counter-attacks and thorns.

#include "battle/rules/Battle.h"

namespace tarnox {

// Every open counter-attack skill whose conditions hold gives the defender an attack of its own,
// so two such skills strike back twice.
void Battle::backAtkProcess(const MBattleCard& attacker, const Targets& targets) {
    for (MBattleCard* defender : targets) {
        for (const MSkill* skill : defender->getOpenSkills()) {
            // The roles are reversed for the test: the defender is the actor and the attacker the
            // target.
            if (skill->getGroup() != GROUP_COUNTER_ATTACK || !skillCanRelease(*skill, defender, &attacker)) continue;
            logAlone(SKILL_ATK_BACK, ORIENTATION_OTHER, defender->getFightSlot());

            // Lives until the end of this pass of the loop, so the next skill is tested and logged
            // outside the swap.
            const TurnSwap defendersTurn(*this);
            const Targets hit = atkProcess(*defender);
            afterAtkProcess(hit, ORIENTATION_OTHER, BURST_BY_REACTION);
            buffProcess(*defender, hit);
            growProcess(*defender, hit);
        }
    }
}

void Battle::backDamageProcess(MBattleCard& attacker, const Targets& targets) {
    for (const MBattleCard* defender : targets) {
        for (const MSkill* skill : defender->getOpenSkills()) {
            if (skill->getGroup() != GROUP_THORNS || !skillCanRelease(*skill, defender, &attacker)) continue;
            // Thorns skip `atkProcess` and take a fixed amount; it is also noted as computed
            // damage, which `IF_TARGET_DAMAGED` tests.
            attacker.loseHp(skill->getTrueDamage());
            attacker.setComputeDamage(skill->getTrueDamage());
            logSkill(*skill, attacker, {&attacker});

            const TurnSwap defendersTurn(*this);
            afterAtkProcess({&attacker}, ORIENTATION_OTHER, BURST_BY_REACTION);
        }
    }
}

}  // namespace tarnox
