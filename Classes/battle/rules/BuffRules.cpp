// Buffs: how they land, what poison does, and how they wear off.

#include <algorithm>

#include "battle/rules/Battle.h"
#include "battle/rules/Wrapping.h"

namespace tarnox {
namespace {

struct Control {
    SKILL_BUFF buff;
    EFFECT_SHOW endShow;
};

constexpr Control CONTROLS[] = {
    {BUFF_DRAGON_POWER, EFFECT_DRAGON_POWER_END},
    {BUFF_LURE, EFFECT_LURE_END},
    {BUFF_STUN, EFFECT_STUN_END},
};

// `buffProcess` sets a card's bit from this value and `disappearDebuff` searches the copies by it,
// so the bit and the copy always match.
int buffOf(const MSkill* skill) {
    return wrapping::bit(skill->getBuffAttach());
}

}  // namespace

void Battle::buffProcess(const MBattleCard& actor, const Targets& targets) {
    for (const MSkill* skill : actor.getOpenSkills()) {
        if (skill->getGroup() != GROUP_BUFF) continue;
        EffectStep step;
        for (MBattleCard* target : targets) {
            if (!skillCanRelease(*skill, &actor, target)) continue;
            const int slot = target->getFightSlot();
            // A holy target shows its refusal in the same step and gets neither the bit nor a
            // copy.
            if (target->hasAttribute(ATTR_HOLY)) {
                step.push_back(entry(SKILL_HOLLY, ORIENTATION_OTHER, slot));
                continue;
            }
            target->setBuffValue(target->getBuffValue() | buffOf(skill));
            // The card needs a copy of its own, because `disappearDebuff` lowers the rounds left
            // in place. With a shared skill, one card's countdown would shorten the buff for every
            // other holder.
            target->getBuffs().emplace_back(skill->copy());
            const int side = skill->getEffectOrientation();
            step.push_back(entry(skill->getEffectShowSecond(), side, slot, 0, skill->getEffectShowType()));
            step.push_back(entry(skill->getCat(), side, slot, 0, SHOW_TYPE_LOOP));
        }
        log(std::move(step));
    }
}

// Only the oldest copy of a doubled buff counts down. It takes the buff with it, and leaves the other copy lying.
bool Battle::disappearDebuff(MBattleCard& card, SKILL_BUFF buff) {
    if (!card.hasAnyBuff(buff)) return false;
    MBattleCard::Skills& buffs = card.getBuffs();
    // New copies go to the back of the list, so the first match is the oldest.
    const auto oldest = std::ranges::find(buffs, buff, buffOf);
    // After `replaceBuffs` a bit can stand without a copy. Such a buff has no rounds to count, so
    // it stays.
    if (oldest == buffs.end()) return false;

    // A buff with 2 rounds left drops to 1 on this call and goes on the next; one with 1 or 0 goes
    // at once.
    if (const int left = (*oldest)->getBuffKeepRound(); left >= 2) {
        (*oldest)->setBuffKeepRound(left - 1);
        return false;
    }
    card.setBuffValue(card.getBuffValue() & ~buff);
    buffs.erase(oldest);
    return true;
}

// Runs before the lanes act. A control therefore counts down in the half-turn after the one in
// which it held its card back, while `BUFF_SEX` counts down on the side about to act.
void Battle::countDownBuffs() {
    for (MBattleCard* card : other().field) {
        if (!isAlive(card)) continue;
        for (const auto& [buff, endShow] : CONTROLS) {
            if (disappearDebuff(*card, buff)) logAlone(endShow, ORIENTATION_OTHER, card->getFightSlot());
        }
    }
    for (MBattleCard* card : acting().field) {
        if (isAlive(card) && disappearDebuff(*card, BUFF_SEX))
            logAlone(EFFECT_SEX_END, ORIENTATION_SELF, card->getFightSlot());
    }
}

void Battle::triggerPoison(MBattleCard& card) {
    if (!card.hasAnyBuff(BUFF_POISON)) return;
    const auto poison = std::ranges::find(card.getBuffs(), SKILL_POISON, &MSkill::getCat);
    // A poison bit without a poison skill behind it costs no hit points, but the step below is
    // still logged, with 0 as its number.
    const int damage = poison == card.getBuffs().end() ? 0 : (*poison)->getTrueDamage();
    card.loseHp(damage);

    const int slot = card.getFightSlot();
    log({entry(SKILL_BE_POISON, ORIENTATION_SELF, slot), entry(EFFECT_DAMAGE, ORIENTATION_SELF, slot, damage)});
    if (disappearDebuff(card, BUFF_POISON)) logAlone(EFFECT_POISON_END, ORIENTATION_SELF, slot);
    // Comes last, when the hit points are already down and the end of the poison is logged. The
    // card is passed as the only target, on its own side.
    afterAtkProcess({&card}, ORIENTATION_SELF, BURST_BY_REACTION);
}

}  // namespace tarnox
