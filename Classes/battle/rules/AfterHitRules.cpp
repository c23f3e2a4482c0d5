// What becomes of a card that was hit: death, the unyielding save, or the burst.

#include "battle/rules/Battle.h"
#include "battle/rules/Wrapping.h"

namespace tarnox {
namespace {

constexpr int BURST_BUFF_INDEX = 5;
// `burst` sets the buff by its mask and `completeBurst` by its index; this keeps the two naming
// the same buff.
static_assert(wrapping::bit(BURST_BUFF_INDEX) == BUFF_SEX);

bool bursts(const MBattleCard& card) {
    // A king never bursts. Others do when forced, or when flagged and down to half their initial
    // HP, rounded down: from 7, a card bursts at 3 but not at 4.
    return !card.isKing() && (card.getMustSex() || (card.getIsSex() && card.getHp() <= card.getInitHp() / 2));
}

int burstGain(int initialValue) {
    // The floor of 1 means that even an initial value of 0 or 1 gains something; 4 gives 2 and 7
    // gives 3.
    return initialValue > 3 ? initialValue / 2 : 1;
}

void burst(MBattleCard& card) {
    // The gains come from the initial values and are kept on the card, because `completeBurst`
    // reads them later.
    card.setComputeHpAttach(burstGain(card.getInitHp()));
    card.setComputeAtkAttach(burstGain(card.getInitAtk()));
    card.heal(card.getComputeHpAttach());
    card.setAtk(wrapping::add(card.getAtk(), card.getComputeAtkAttach()));
    card.setMustSex(false);
    card.setIsSex(false);
    card.replaceBuffs(BUFF_SEX);
}

}  // namespace

void Battle::afterAtkProcess(const Targets& cards, EFFECT_ORIENTATION side, BurstCause cause) {
    EffectStep deaths;
    Targets burstCards;
    for (MBattleCard* card : cards) {
        card->setSyncShowSkill(nullptr);
        // A shielded card is passed over entirely, so it neither dies nor bursts here.
        if (card->hasAnyBuff(BUFFS_SHIELDING)) continue;
        if (card->getHp() < 1) {
            deaths.push_back(takeLethalHit(*card, side));
        } else if (bursts(*card)) {
            burst(*card);
            burstCards.push_back(card);
        }
    }
    log(std::move(deaths));

    // All cards are judged before this check, so a fallen king ends the battle before any burst is
    // logged or given its lasting state.
    if (battleOver_) {
        logAlone(EFFECT_BATTLE_OVER, ORIENTATION_SELF, KING_SLOT);
        return;
    }
    for (MBattleCard* card : burstCards) completeBurst(*card, side, cause);
}

structEffect Battle::takeLethalHit(MBattleCard& card, EFFECT_ORIENTATION side) {
    if (card.isKing()) {
        battleOver_ = true;
        battleWin_ = !isMine(side);
    }
    if (card.hasAttribute(ATTR_UNYIELDING)) {
        // The card is not marked dead yet; `unyieldingProcess` does that later, on finding this
        // buff.
        card.replaceBuffs(BUFF_UNYIELDING);
        return entry(SKILL_UNYIELDING, side, card.getFightSlot(), 0, SHOW_TYPE_LOOP);
    }
    card.setIsDead(true);
    return entry(card.isKing() ? EFFECT_KING_DEAD : EFFECT_DEAD, side, card.getFightSlot());
}

void Battle::completeBurst(MBattleCard& card, EFFECT_ORIENTATION side, BurstCause cause) {
    logAlone(EFFECT_SEX, side, card.getFightSlot());
    logAlone(EFFECT_SEX_LOOP, side, card.getFightSlot(), SHOW_TYPE_LOOP);

    MSkill* state = make<MSkill>();
    state->setNextAction(EFFECT_ATK_UP | EFFECT_HP_UP);
    state->setAtkAttachAdd(card.getComputeAtkAttach());
    state->setHpAttachAdd(card.getComputeHpAttach());
    state->setEffectOrientation(side);
    state->setBuffAttach(BURST_BUFF_INDEX);
    // The cause's numeric value serves as the buff's number of rounds.
    state->setBuffKeepRound(cause);
    card.getBuffs().emplace_back(state);

    EffectStep gains;
    nextEffect(gains, *state, card, card.getFightSlot());
    log(std::move(gains));
    if (isMine(side)) burstCardIds_.push_back(card.getUserCardId());
}

bool Battle::unyieldingProcess(MBattleCard& card) {
    if (!card.hasAnyBuff(BUFF_UNYIELDING)) return false;
    card.setIsDead(true);
    logAlone(EFFECT_DEAD, ORIENTATION_SELF, card.getFightSlot());
    return true;
}

}  // namespace tarnox
