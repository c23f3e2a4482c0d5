// How what happens is written into the effect log.

#include <algorithm>

#include "battle/rules/Battle.h"
#include "battle/rules/Wrapping.h"

namespace tarnox {
namespace {

/// The maximum hit points rise before the hit points, or the screen would cut the gain off at the old maximum.
constexpr EFFECT_SHOW FOLLOW_UP_ORDER[] = {
    EFFECT_BEBEAT_NORMAL, EFFECT_BEBEAT_MAGIC, EFFECT_SHAKE,     EFFECT_DAMAGE, EFFECT_ATK_UP,
    EFFECT_HPMAX_UP,      EFFECT_HP_UP,        EFFECT_COST_DOWN, EFFECT_HP_UP2,
};

// At least 1, even for a count of 0, because `followUpValue` divides by it.
int shownHits(const MBattleCard& card) {
    return std::clamp(card.getComputeAtkLoop(), 1, Battle::MOST_SHOWN_HITS);
}

int followUpValue(EFFECT_SHOW id, const MSkill& skill, const MBattleCard& card) {
    const int times = card.getComputeAttachTimes();
    switch (id) {
        // `nextEffect` logs one entry per shown hit, so each carries its share, rounded down: 100
        // damage over three shown hits becomes three entries of 33.
        case EFFECT_DAMAGE: return card.getComputeDamage() / shownHits(card);
        case EFFECT_ATK_UP: return wrapping::multiply(skill.getAtkAttachAdd(), times);
        case EFFECT_HP_UP:
        case EFFECT_HP_UP2: return wrapping::multiply(skill.getHpAttachAdd(), times);
        case EFFECT_HPMAX_UP: return wrapping::multiply(skill.getHpMaxAttachAdd(), times);
        case EFFECT_COST_DOWN: return skill.getCostAttachSub();
        default: return 0;
    }
}

int showOf(const MSkill& skill) {
    return skill.getEffectWhichShow() == 1 ? skill.getEffectShowSecond() : skill.getCat();
}

}  // namespace

// Turns a side counted from the acting side into one counted from the player. In the opponent's
// half-turn, `ORIENTATION_SELF` becomes 1, the opponent. It reads `myTurn_`, so an entry must be
// made before the turn flips.
structEffect Battle::entry(int id, int side, int slot, int value, int showType) const {
    const int seenFromOpponent = side == ORIENTATION_SELF ? ORIENTATION_OTHER : ORIENTATION_SELF;
    return {id, myTurn_ ? side : seenFromOpponent, slot, value, showType};
}

structEffect Battle::skillEntry(const MSkill& skill, int slot) const {
    return entry(showOf(skill), skill.getEffectOrientation(), slot, 0, skill.getEffectShowType());
}

void Battle::addDefenceShow(EffectStep& step, const MBattleCard& target) {
    const MSkill* defence = target.getSyncShowSkill();
    if (!defence) return;
    // The defence is the target's own skill, so its orientation counts from the target's side. The
    // entry has to be made while this swap is in force.
    const TurnSwap targetsView(*this);
    step.push_back(skillEntry(*defence, target.getFightSlot()));
}

void Battle::nextEffect(EffectStep& step, const MSkill& skill, MBattleCard& card, int slot) const {
    const std::size_t sizeBefore = step.size();
    for (const EFFECT_SHOW id : FOLLOW_UP_ORDER) {
        // The ids in this order are single bits, so one number can ask for several: 96 is 64 and
        // 32, and gives `EFFECT_HPMAX_UP` and then `EFFECT_HP_UP`.
        if ((skill.getNextAction() & id) == 0) continue;
        const int count = id == EFFECT_DAMAGE ? shownHits(card) : 1;
        step.insert(step.end(), count, entry(id, skill.getEffectOrientation(), slot, followUpValue(id, skill, card)));
    }
    // The multiplier has now been shown and must not swell the numbers of the card's next skill.
    // If nothing was added, it stays.
    if (step.size() > sizeBefore) card.setComputeAttachTimes(1);
}

// Keeps the promises of the log: no id 0 and no empty step. Callers can therefore pass a skill's
// missing show or an unfilled step without testing it.
void Battle::log(EffectStep step) {
    std::erase_if(step, [](const structEffect& effect) { return effect.e == EFFECT_NONE; });
    if (!step.empty()) effectLog_.push_back(std::move(step));
}

void Battle::logAlone(int id, int side, int slot, int showType) {
    log({entry(id, side, slot, 0, showType)});
}

// Logs two steps: the actor's move, then the hits on all targets together. A defence goes between
// the blow and the shake of its own target.
void Battle::logPlainAttack(const MBattleCard& actor, const Targets& targets) {
    const bool normal = actor.getAtkType() == ATK_TYPE_NORMAL;
    logAlone(normal ? EFFECT_ATTACK : EFFECT_MAGIC, ORIENTATION_SELF, actor.getFightSlot());

    EffectStep hits;
    for (const MBattleCard* target : targets) {
        const int slot = target->getFightSlot();
        hits.push_back(entry(normal ? EFFECT_BEBEAT_NORMAL : EFFECT_BEBEAT_MAGIC, ORIENTATION_OTHER, slot));
        addDefenceShow(hits, *target);
        hits.push_back(entry(EFFECT_SHAKE, ORIENTATION_OTHER, slot));
        // The whole damage in one entry, not divided by the number of hits as in `followUpValue`.
        hits.push_back(entry(EFFECT_DAMAGE, ORIENTATION_OTHER, slot, target->getComputeDamage()));
    }
    log(std::move(hits));
}

void Battle::logSkill(const MSkill& skill, const MBattleCard& actor, const Targets& targets) {
    // Logged before the test below, so a skill without a show still plays its pre-action. An id of
    // 0 is dropped by `log`.
    logAlone(skill.getPreAction(), ORIENTATION_SELF, actor.getFightSlot());
    // A skill without a show shows no numbers either.
    if (showOf(skill) == EFFECT_NONE) return;

    EffectStep shows;
    EffectStep followUps;
    // Either one show on the actor for all targets or one on each target. The numbers go on the
    // targets in both cases.
    const bool showsOnActor = skill.getEffectShowRange() != 0;
    if (showsOnActor) shows.push_back(skillEntry(skill, actor.getFightSlot()));
    for (MBattleCard* target : targets) {
        if (!showsOnActor) shows.push_back(skillEntry(skill, target->getFightSlot()));
        addDefenceShow(shows, *target);
        // In sync, the numbers join the step of the shows; otherwise they collect in a step of
        // their own, which plays after it.
        nextEffect(skill.getNextActionIsSync() ? shows : followUps, skill, *target, target->getFightSlot());
    }
    log(std::move(shows));
    log(std::move(followUps));
}

}  // namespace tarnox
