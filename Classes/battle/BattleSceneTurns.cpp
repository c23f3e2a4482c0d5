// The chain of half-turns: draws, placements and the playback of the logs.

#include <algorithm>

#include "battle/BattleScene.h"
#include "battle/CardBit.h"
#include "battle/rules/Wrapping.h"
#include "widget/Kit.h"

namespace tarnox {
namespace {

// An index outside the array, such as -1 or one equal to N, gives null instead of a read past the
// end, so a log entry that names no place on the board is simply skipped by playNextStep().
// std::ssize keeps the comparison between signed numbers.
template <std::size_t N>
CardBattle* cardAt(const std::array<Ref<CardBattle>, N>& cards, int index) {
    return index >= 0 && index < std::ssize(cards) ? cards[index].get() : nullptr;
}

/// Takes the first hand position and its slot off the list.
std::pair<int, int> takeFirst(Placements& placements) {
    // extract() moves the node out of the map, so its key and value stay readable after the entry
    // is gone. The map must not be empty; both asyncPush methods test that first.
    const auto first = placements.extract(placements.begin());
    return {first.key(), first.mapped()};
}

// The card must cover one of two probe points on the marker, so merely brushing its edge does not
// count. For a marker 100 high they lie 40 below and 25 above its position.
bool takesDropOf(const CardBit& marker, Rect card) {
    if (marker.getDisabled() || !marker.isVisible()) return false;
    const Rect box = marker.boundingBox();
    const Rect overlap = RectIntersection(box, card);
    return overlap.contains(marker.getPosition() + Point(0, 10 - box.size.height / 2)) ||
           overlap.contains(marker.getPosition() + Point(0, box.size.height / 4));
}

}  // namespace

// ---- Draws ----

void BattleScene::holdInMyHand(CardBattle* card, int position) {
    // The tag is the hand position, and removeMyHandCard() reads it back to clear the same place.
    myHandCards_[position] = place(*this, card, {.tag = position});
}

void BattleScene::holdInEnemyHand(CardBattle* card, int position) {
    // A face-down card must not open its detail; asyncPushEnemyHand() allows the tap again when
    // the card is played.
    card->setCanClick(false);
    enemyHandCards_[position] = place(*this, card, {.tag = position});
}

// With nothing drawn there is no flight whose end could carry the battle on, so battleStart() is
// called directly and the ring log is passed over. Otherwise the first card alone takes the
// callback: std::exchange leaves null for the others, and fireRing() runs once however many cards
// arrive.
void BattleScene::dealMyCards(const DrawnCards& cards) {
    if (cards.empty()) return battleStart();
    Callback<> arrived(this, &BattleScene::fireRing);
    for (const auto& [position, card] : cards) {
        holdInMyHand(CardBattle::appearance(card, myHandPositions[position], std::exchange(arrived, nullptr), this),
                     position);
    }
}

void BattleScene::dealEnemyCards(const DrawnCards& cards, const Callback<>& arrived) {
    if (cards.empty()) return arrived();
    for (const auto& [position, card] : cards) {
        // The card with the highest position carries the callback, so the chain goes on once. An
        // empty draw has called it already, above.
        const bool last = position == cards.rbegin()->first;
        holdInEnemyHand(CardBattle::rival(card, enemyHandPositions[position], last ? arrived : nullptr, this),
                        position);
    }
}

void BattleScene::initEnemyHandCard() {
    if (battleEnded_) return;
    // No callback goes with these cards, because the player's own draw, started right after, is
    // what carries the battle on.
    dealEnemyCards(battleModel_->pullEnemyHandCard(), {});
    initMyHandCard();
}

void BattleScene::initMyHandCard() {
    if (battleEnded_) return;
    const DrawnCards& cards = battleModel_->pullMyHandCard();
    updateMyData();
    updateEnemyData();
    optionButton_->setEnabled(true);
    dealMyCards(cards);
}

void BattleScene::pullMyHandCard() {
    if (battleEnded_) return;
    // Set before the deal, since an empty draw enters battleStart() at once and that reads the
    // flag to choose the side.
    playerMoves_ = true;
    dealMyCards(battleModel_->pullMyHandCard());
}

void BattleScene::pullEnemyHandCard() {
    if (battleEnded_) return;
    // The opponent's half-turn goes from the draw straight to placing, without the ring log and
    // battleStart().
    dealEnemyCards(battleModel_->pullEnemyHandCard(), {this, &BattleScene::pushEnemyHandCardToFight});
}

void BattleScene::fireRing() {
    if (battleEnded_) return;
    effectSteps_ = battleModel_->ringEffect();
    // Playing it as a ring makes getCardBattle() look among the hand cards, and makes asyncFire()
    // go on to battleStart() instead of changing sides.
    fire(true);
}

void BattleScene::wake(bool mine) {
    for (CardBattle* card : mine ? myFightCards_ : enemyFightCards_) {
        if (card) card->wake();
    }
}

// Reached after the player's draw and its ring log. When playerMoves_ is false the opponent places
// first, and the player's cards stay locked until that half-turn has played out and
// pullMyHandCard() sets the flag.
void BattleScene::battleStart() {
    if (battleEnded_) return;
    if (!playerMoves_) {
        lockCardDrag();
        return pushEnemyHandCardToFight();
    }
    wake(true);
    updateMyData();
    Settings::getBool("TRUSTEESHIP_BATTLE") ? pushMyHandCardToFight() : resetCardDrag();
}

// ---- Placing by hand ----

void BattleScene::countPlayableCards() {
    // The index of the first enabled marker is the number of blocked ones before it: disabled,
    // disabled, free, disabled gives 2. With none free, the search stops at the end and gives the
    // full count.
    auto* const firstFree = std::ranges::find(cardBits_, false, &CardBit::getDisabled);
    blockedBitCount_ = static_cast<int>(firstFree - cardBits_.begin());
    emptyHandCount_ = unplayableCount_ = 0;
    for (CardBattle* card : myHandCards_) {
        if (!card) {
            ++emptyHandCount_;
            continue;
        }
        // The cost is the one shown on the card, which an entry may have lowered. With 3 mana a
        // card of cost 3 can be played and one of cost 4 cannot.
        const bool playable = card->getCost() <= mana_ && hasFreeSlot();
        card->setIsMoved(playable);
        if (!playable) ++unplayableCount_;
    }
}

void BattleScene::resetCardDrag() {
    if (battleEnded_) return;
    countPlayableCards();
    showBit(hasPlayableCard());
    // Leaves before cardPlaced_ is cleared below, because offerStartWithNothingToPlay() must still
    // know whether a card was placed just now.
    if (!hasPlayableCard()) return offerStartWithNothingToPlay();
    cardPlaced_ = false;
    setStartButtonReady(true);
}

void BattleScene::offerStartWithNothingToPlay() {
    startButtonStartAnimate();
    const bool automatic = Settings::getBool("AUTO_BATTLE");
    // The last card is still landing, so the start waits: slamDown() calls autoStart() when the
    // dust has settled, and that begins the fight.
    if (automatic && cardPlaced_) {
        startButton_->setEnabled(false);
        autoStartPending_ = true;
        return;
    }
    autoStartPending_ = false;
    const bool justPlaced = std::exchange(cardPlaced_, false);
    // Automatic play with no card just placed starts at once. Without it, only a hand that was
    // already empty does; if the player has just placed the last card, the start is left to the
    // button.
    if (automatic || (emptyHandCount_ == BATTlE_HAND_CARD_COUNT && !justPlaced)) startAction();
}

void BattleScene::lockCardDrag() {
    // A start that was waiting for a card to land must not fire into the half-turn that has begun without it.
    cardPlaced_ = autoStartPending_ = false;
    startButtonStopAnimate();
    for (CardBattle* card : myHandCards_) {
        if (card) card->setIsMoved(false);
    }
    showBit(false);
}

void BattleScene::showBit(bool on) {
    for (CardBit* marker : cardBits_) on ? marker->enabledOfEffect() : marker->closeOfEffect();
}

// The loop does not stop at a hit, because the other markers must lose their highlight. If several
// take the drop, the last one in the array is returned. touchMoved() calls it for the highlights
// alone, upper() for the result.
CardBit* BattleScene::checkForBitCollisions(Rect card) {
    CardBit* target = nullptr;
    for (CardBit* marker : cardBits_) {
        if (takesDropOf(*marker, card)) {
            marker->openOfHighlight();
            target = marker;
        } else {
            marker->closeOfHighlight();
        }
    }
    return target;
}

// Everything resetCardDrag() counts must be up to date before it runs: the hand place emptied, the
// mana paid and cardPlaced_ set. The caller has disabled the marker by then. The field takes its
// reference before the hand lets go of its own.
void BattleScene::removeMyHandCard(CardBattle* card, int slot) {
    myFightCards_[slot] = card;
    myHandCards_[card->getTag()] = nullptr;
    battleModel_->pushMyHandCardToFight(card->getTag(), slot);
    cardPlaced_ = true;
    setCostSum(wrapping::subtract(mana_, card->getCost()));
    resetCardDrag();
}

void BattleScene::autoStart() {
    // Every landing of a player's card comes here. startAction() clears both flags through
    // lockCardDrag(), so a second card that lands later does not start the fight again.
    if (cardPlaced_ && autoStartPending_) startAction();
}

void BattleScene::touchTips() {
    if (!hasPlayableCard()) CUWarning::create(tr(hasFreeSlot() ? "Battle_noEnergy" : "Battle_noCardPlace"));
}

void BattleScene::startAction() {
    lockCardDrag();
    fight(true);
}

// ---- Automatic placing ----

void BattleScene::pushMyHandCardToFight() {
    if (battleEnded_) return;
    // A lane that the screen keeps shut, as a lesson does, is as shut to the automatic hand as to the player's.
    ClosedLanes closed;
    // A lane where one of the player's cards stands is shut as well, since placing a card disables
    // the marker and playDeath() enables it again.
    for (int lane = FIRST_LANE; lane <= LAST_LANE; ++lane) closed[lane] = cardBits_[lane]->getDisabled();
    myPushMap_ = battleModel_->autoPushMyHandCardToFight(closed);
    asyncPushMyHand();
}

// Places one card per call and is called again when that card has landed; the empty list ends the
// round and starts the fight.
void BattleScene::asyncPushMyHand() {
    if (battleEnded_) return;
    if (myPushMap_.empty()) return fight(true);
    const auto [position, slot] = takeFirst(myPushMap_);
    CardBattle* card = myFightCards_[slot] = std::exchange(myHandCards_[position], nullptr);
    card->autoPush(cardBits_[slot], {this, &BattleScene::asyncPushMyHand});
    cardBits_[slot]->setDisabled(true);
    setCostSum(wrapping::subtract(mana_, card->getCost()));
}

void BattleScene::pushEnemyHandCardToFight() {
    if (battleEnded_) return;
    wake(false);
    updateEnemyData();
    enemyPushMap_ = battleModel_->pushEnemyHandCardToFight();
    asyncPushEnemyHand();
}

void BattleScene::asyncPushEnemyHand() {
    if (battleEnded_) return;
    if (enemyPushMap_.empty()) return fight(false);
    const auto [position, slot] = takeFirst(enemyPushMap_);
    CardBattle* card = enemyFightCards_[slot] = std::exchange(enemyHandCards_[position], nullptr);
    card->setCanClick(true);
    // The marker stays enabled, for it belongs to the player's slot and the card only lands
    // opposite it.
    card->push(cardBits_[slot], {this, &BattleScene::asyncPushEnemyHand});
}

// ---- Playback ----

void BattleScene::fight(bool playerMoves) {
    if (battleEnded_) return;
    // asyncFire() reads this after the log to decide which side draws next.
    playerMoves_ = playerMoves;
    effectSteps_ = battleModel_->fight();
    fire(false);
}

void BattleScene::fire(bool ring) {
    ringPlayback_ = ring;
    effectCursor_ = 0;
    asyncFire();
}

// The hub of the battle: each step's last entry comes back here. After the player's log the
// opponent draws, places and fights; after that log the player draws, the ring log plays, and
// battleStart() opens the next placing.
void BattleScene::asyncFire() {
    if (battleEnded_ || playNextStep()) return;
    if (ringPlayback_) return battleStart();
    playerMoves_ ? pullEnemyHandCard() : pullMyHandCard();
}

bool BattleScene::playNextStep() {
    if (effectCursor_ >= effectSteps_.size()) return false;
    // A copy, because the last entry may end at once and the battle move on to another log.
    const EffectStep step = effectSteps_[effectCursor_++];
    const Callback<> goOn(this, &BattleScene::asyncFire);
    for (const structEffect& entry : step) {
        // The entries of a step start together and only the last one reports back, so its length
        // sets the pace. The address comparison works because the loop walks the copy itself.
        const Callback<> done = &entry == &step.back() ? goOn : nullptr;
        if (CardBattle* card = getCardBattle(entry)) {
            card->setOrientation(entry.o);
            card->setSlot(entry.s);
            // An entry may call its callback before fire() returns, as EFFECT_HPMAX_UP does, and
            // so enter this method again. The cursor has already moved on by then.
            card->fire(entry.e, entry.v, entry.t, done);
        } else if (entry.e == EFFECT_BATTLE_OVER) {
            // It is addressed to a king, who may be the one that has just died.
            end();
        } else if (done) {
            // The last entry has no card left to play it, so the scene itself goes on; otherwise
            // the playback would stop here.
            runAction(act::call(done));
        }
    }
    // A step without entries has nobody to call back, so the next one is tried at once. False
    // means that the log is used up.
    return !step.empty() || playNextStep();
}

CardBattle* BattleScene::getCardBattle(const structEffect& entry) const {
    const bool mine = entry.o == ORIENTATION_SELF;
    CardBattle* card = ringPlayback_ ? cardAt(mine ? myHandCards_ : enemyHandCards_, entry.s)
                                     : cardAt(mine ? myFightCards_ : enemyFightCards_, entry.s);
    // A dying card stays in its slot until its animation ends, but gets no more entries.
    return card && !card->isDying() ? card : nullptr;
}

// Compares the card itself and not its slot, so a newer card in the same lane is left alone.
// playDeath() calls it before the node is removed.
void BattleScene::setFightCardToNull(CardBattle* card) {
    for (Field* field : {&myFightCards_, &enemyFightCards_}) {
        for (Ref<CardBattle>& held : *field) {
            if (held == card) held = nullptr;
        }
    }
}

}  // namespace tarnox
