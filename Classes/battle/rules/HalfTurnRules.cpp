// The order of a half-turn and of one card's action, and the ways in which a half-turn ends.

#include <algorithm>

#include "battle/rules/Battle.h"

namespace tarnox {
namespace {

constexpr int BOSS_ROUND_CAP = 14;

}  // namespace

// Plays one half-turn and hands out the log by reference. The next call clears that same log, so a
// caller that wants to keep it has to copy it first.
const EffectLog& Battle::fight() {
    effectLog_.clear();
    // Tested after the clearing, so a call on a finished battle gives an empty log rather than the
    // last one again.
    if (battleOver_) return effectLog_;

    countDownBuffs();
    for (int lane = FIRST_LANE; lane <= LAST_LANE && !battleOver_; ++lane) {
        // Held here, because the clean-up takes a card that died off the field.
        const Ref<MBattleCard> card = acting().field[lane];
        if (!isAlive(card)) continue;
        cardAction(*card);
        cardActionEnd(*card);
    }
    if (!battleOver_) endHalfTurn();
    // Flipped last, because `endHalfTurn` and each log entry still need to know whose half-turn it
    // is.
    myTurn_ = !myTurn_;
    return effectLog_;
}

void Battle::cardAction(MBattleCard& card) {
    // A sleeping card skips its poison too, but `cardActionEnd` still runs for it and may wake it
    // for the next time.
    if (card.getIsSleep()) return;
    // A controlled card loses its action, though not its poison. It keeps its first attack, as
    // only a full action clears that.
    if (card.hasAnyBuff(BUFFS_CONTROLLING)) {
        triggerPoison(card);
        return;
    }

    recoverProcess(card);
    const Targets targets = atkProcess(card);
    afterAtkProcess(targets, ORIENTATION_OTHER, BURST_BY_ATTACK);
    if (battleOver_ || unyieldingProcess(card)) return;

    // From here the action runs to its end, even if a counter-attack kills the card or its king.
    buffProcess(card, targets);
    growProcess(card, targets);
    backAtkProcess(card, targets);
    backDamageProcess(card, targets);
    card.setFirstAtk(false);
    triggerPoison(card);
}

void Battle::cardActionEnd(MBattleCard& card) {
    // Comes first, as the action may have killed cards on either side. The acting card may be
    // among them, which is why it is tested afterwards.
    cleanUpFields();
    if (battleOver_ || card.getIsDead()) return;

    if (card.hasAttribute(ATTR_DROWSY)) {
        // Toggling makes a drowsy card act every other time: it falls asleep after an action and
        // wakes after the one it slept through.
        card.setIsSleep(!card.getIsSleep());
        if (card.getIsSleep()) logAlone(EFFECT_SLEEP, ORIENTATION_SELF, card.getFightSlot(), SHOW_TYPE_LOOP);
    } else if (card.getType() != CARD_KIND_DORMANT) {
        card.setIsSleep(false);
    }
}

void Battle::cleanUpFields() {
    for (BattleSide* side : {&mine_, &enemy_}) {
        for (Ref<MBattleCard>& card : side->field) {
            if (!card) continue;
            // Living cards are reset as well, so that no hit's numbers leak into the next card's
            // action.
            card->resetComputeData();
            if (!card->getIsDead()) continue;
            card = nullptr;
            if (side == &mine_) ++myDeadCount_;
        }
    }
}

bool Battle::roundCapReached() const {
    const bool againstBoss = battleType_ == BATTLE_TYPE_WORLD_BOSS || battleType_ == BATTLE_TYPE_GUILD_BOSS;
    return curRound_ >= (againstBoss ? BOSS_ROUND_CAP : ROUND_CAP);
}

void Battle::endHalfTurn() {
    // Reaching the cap loses the battle, but the team check below comes later and can still turn
    // this into a win.
    if (roundCapReached()) {
        battleOver_ = true;
        battleWin_ = false;
    }
    if (battleType_ == BATTLE_TYPE_TEAM && enemy_.hasOnlyItsKing()) battleOver_ = battleWin_ = battlePass_ = true;
    if (battleOver_) {
        logAlone(EFFECT_BATTLE_OVER, ORIENTATION_SELF, KING_SLOT);
        return;
    }

    // The lanes end at slot 5, so `cardActionEnd` never sees the card in slot 6, and it has to be
    // woken here.
    if (MBattleCard* sideCard = acting().field[SIDE_SLOT]) sideCard->setIsSleep(false);
    if (!myTurn_) startNextWave();
}

void Battle::startNextWave() {
    // The front card of the stack tells the next wave. With wave 1 current, a front card of wave 1
    // changes nothing, while one of wave 2 may start the next.
    if (enemy_.stack.empty() || enemy_.stack.front()->getWave() <= curEnemyWave_) return;
    // Any card left in the hand holds the next wave back.
    if (std::ranges::any_of(enemy_.hand, &Ref<MBattleCard>::get)) return;
    curEnemyWave_ = enemy_.stack.front()->getWave();
    logAlone(EFFECT_NEXT_WAVE, ORIENTATION_SELF, KING_SLOT);
}

}  // namespace tarnox
