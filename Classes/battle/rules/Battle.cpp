// Setting a battle up, and what comes before each half-turn: mana, draws, auras and placement.

#include "battle/rules/Battle.h"

#include <algorithm>
#include <cstdlib>

#include "Helper/Seams.h"
#include "engine/base/Clock.h"

namespace tarnox {
namespace {

using HandOrder = std::array<int, BATTlE_HAND_CARD_COUNT>;

// The opponent's automatic placement uses this fixed order, which keeps it free of chance. It is
// also the starting point of the shuffle.
constexpr HandOrder LEFT_TO_RIGHT = {0, 1, 2, 3};

// The order of the records is the order of the stack, so the first one becomes the king.
BattleCards cardsOf(const Dictionary& owner, std::string_view key) {
    BattleCards cards;
    for (const Dictionary& record : owner.getRecords(key)) {
        cards.emplace_back(MBattleCard::createWithJsonDictionary(record));
    }
    return cards;
}

/// Draws one number per position, the last included, so that a seed always leads to the same battle.
HandOrder randomHandOrder() {
    HandOrder order = LEFT_TO_RIGHT;
    for (auto* next = order.begin(); next != order.end(); ++next) {
        auto* const picked = next + lrand48() % (order.end() - next);
        // The rotation keeps the cards that were passed over in their order: picking 2 first turns
        // 0, 1, 2, 3 into 2, 0, 1, 3. A swap would give another order for the same random numbers.
        std::rotate(next, picked, picked + 1);
    }
    return order;
}

// An aura whose ring bits are all in the card's ring value has reached it already. A condition of
// 0 is no condition. The upper limits exclude the limit itself and the lower cost limit includes
// it: at cost 3, "less than 3" fails and "3 or more" holds.
bool auraReaches(const MSkill& aura, const MBattleCard& card) {
    const auto isBelow = [](int value, int limit) { return limit == 0 || value < limit; };
    const bool reachedBefore = (card.getRingValue() & aura.getRingAttach()) == aura.getRingAttach();
    return !reachedBefore && (aura.getRingConditionRace() == 0 || card.getRaceId() == aura.getRingConditionRace()) &&
           isBelow(card.getAtk(), aura.getRingConditionAtkLess()) &&
           isBelow(card.getHp(), aura.getRingConditionHpLess()) &&
           isBelow(card.getCost(), aura.getRingConditionCostLess()) &&
           (aura.getRingConditionCostMore() == 0 || card.getCost() >= aura.getRingConditionCostMore());
}

}  // namespace

Battle* Battle::create(Dictionary setup) {
    return make<Battle>(setup);
}

bool Battle::init(Dictionary setup) {
    Clock::seedRandom();
    battleSetup_ = setup;
    mine_.stack = cardsOf(setup, "my_card_stack");
    enemy_.stack = cardsOf(setup, "enemy_card_stack");
    // Each side needs a first card as its king, and the calls to front() below depend on this
    // check.
    if (mine_.stack.empty() || enemy_.stack.empty()) return false;

    for (const MBattleCard* card : mine_.stack) {
        myAllCards_.push_back({card->getCid(), card->getRaceId(), card->getQuality(), card->getColor(), card->getHp()});
    }
    enemyKingHpMax_ = enemy_.stack.front()->getHpMax();
    // The king is still in the stack here, so its wave becomes the current one and the count
    // includes it.
    curEnemyWave_ = enemy_.stack.front()->getWave();
    countEnemyStack();

    battleType_ = setup.getInt("battle_type");
    myFirst_ = battleType_ != BATTLE_TYPE_ONLINE || setup.getBool("first", true);
    // Needs battleType_, and sets the condition whose description is copied next.
    readStage();
    passStatus_ = passCondition_.description;

    const Dictionary aid = setup.getDictionary("aid_card_stack");
    helpInRound_ = aid.getInt("round");
    helpCards_ = cardsOf(aid, "card");
    for (MBattleCard* card : helpCards_) card->setMustSex(true);
    return true;
}

void Battle::readStage() {
    if (battleType_ == BATTLE_TYPE_STAGE) {
        const Dictionary stage = battleSetup_.getDictionary("stage_data");
        stageId_ = stage.getInt("stage_sid");
        stageGrade_ = stage.getInt("stage_grade");
        stageCardId_ = stage.getInt("stage_card_id");
        passCondition_ = PassCondition::ofStage(stageId_, stageGrade_);
        return;
    }
    if (battleType_ == BATTLE_TYPE_MAZE || battleType_ == BATTLE_TYPE_TEAM || battleType_ == BATTLE_TYPE_GUILD_WAR) {
        stageId_ = battleSetup_.getInt("stage_id");
    }
    // Battle types outside the list above keep a stage id of 0, and only a team battle has a goal
    // other than killing the king.
    passCondition_ = battleType_ == BATTLE_TYPE_TEAM ? PassCondition::killKingOrAllCards() : PassCondition::killKing();
}

void Battle::battleStart() {
    myTurn_ = myFirst_;
    mine_.baseCost = BATTLE_FIRST_ACTION_COST;
    enemy_.baseCost = BATTLE_SECOND_ACTION_COST;
    // The base must be settled before refillMana reads it. A player who moves second starts with 3
    // mana and the opponent with 2.
    if (!hasFirstMoversMana()) std::swap(mine_.baseCost, enemy_.baseCost);
    for (BattleSide* side : {&mine_, &enemy_}) {
        side->refillMana(0);
        side->enthroneKing();
    }
    if (battleType_ == BATTLE_TYPE_STAGE && Seams::isGuide()) layDemonstrationBoard();
}

void Battle::computeRound() {
    // The counter starts at -1 and integer division drops the fraction, so the first three draws
    // count 0 rounds played and the next two count 1. A base of 2 therefore gives 2 mana in round
    // 1 and 3 in round 2. Each draw refills both sides.
    const int roundsPlayed = halfTurnCounter_++ / 2;
    curRound_ = roundsPlayed + 1;
    mine_.refillMana(roundsPlayed);
    enemy_.refillMana(roundsPlayed);
}

const DrawnCards& Battle::pullMyHandCard() {
    computeRound();
    // The player's draw is not limited to a wave.
    mine_.draw(std::nullopt);
    mine_.placed.clear();
    return mine_.drawn;
}

const DrawnCards& Battle::pullEnemyHandCard() {
    computeRound();
    // The draw stops at the current wave, and the count and the aura must see its result. Unlike
    // the player's draw this leaves `placed` alone, because a live match has put the received
    // pairs there beforehand.
    enemy_.draw(curEnemyWave_);
    countEnemyStack();
    if (enemyAuraIsDue()) applyAura(enemy_);
    return enemy_.drawn;
}

void Battle::countEnemyStack() {
    curEnemyStackCount_ = static_cast<int>(std::ranges::count(enemy_.stack, curEnemyWave_, &MBattleCard::getWave));
}

const EffectLog& Battle::ringEffect() {
    effectLog_.clear();
    if (battleOver_) return effectLog_;

    // The opening aura is the player's even when the first half-turn is not.
    const bool myTurn = std::exchange(myTurn_, true);
    EffectStep step;
    // All gifts are applied before the first entry is formed.
    for (const auto& [aura, card] : applyAura(mine_)) nextEffect(step, *aura, *card, card->getHandSlot());
    log(std::move(step));
    myTurn_ = myTurn;
    return effectLog_;
}

Battle::AuraGifts Battle::applyAura(const BattleSide& side) {
    AuraGifts gifts;
    const MBattleCard* king = side.field[KING_SLOT];
    if (!king) return gifts;
    for (const MSkill* aura : king->getOpenSkills()) {
        for (MBattleCard* card : side.hand) {
            if (!isAlive(card) || !auraReaches(*aura, *card)) continue;
            // Recording the bits keeps the next draw's aura from growing a card that stayed in the
            // hand. An aura with other bits can still reach it: 1 and 2 combine to 3.
            card->setRingValue(card->getRingValue() | aura->getRingAttach());
            card->growBy(*aura);
            gifts.emplace_back(aura, card);
        }
    }
    return gifts;
}

bool Battle::pushMyHandCardToFight(int handPosition, int slot) {
    return mine_.place(handPosition, slot);
}

Placements Battle::autoPushMyHandCardToFight(ClosedLanes closed) {
    Placements made = mine_.placeAutomatically(randomHandOrder(), enemy_.field, closed);
    // Merged with the earlier placements of the same move, while the returned map holds only the
    // new ones.
    mine_.placed.insert(made.begin(), made.end());
    return made;
}

const Placements& Battle::pushEnemyHandCardToFight() {
    enemy_.placed = enemy_.placeAutomatically(LEFT_TO_RIGHT, mine_.field);
    return enemy_.placed;
}

}  // namespace tarnox
