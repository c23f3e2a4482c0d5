/*
 * Moves one player's cards from the stack through the hand to the field, and keeps the mana that
 * pays for them. The king leaves the stack first, so draws begin with the card behind it.
 * Automatic placement only picks slots and leaves the checks and the payment to `place`.
 */
#include "battle/rules/BattleSide.h"

#include <algorithm>

#include "battle/rules/Wrapping.h"

namespace tarnox {
namespace {

constexpr int MAX_MANA = 10;

int attributesOf(const MBattleCard& card) {
    int attributes = 0;
    for (const MSkill* skill : card.getOpenSkills()) {
        if (skill->getGroup() == GROUP_ATTRIBUTE) attributes |= wrapping::bit(skill->getAttrAttach());
    }
    return attributes;
}

std::optional<int> bestSlotFor(const MBattleCard& card, const BattleField& own, const BattleField& facing,
                               ClosedLanes closed) {
    // These kinds fit only the side slot, and get no slot when it is taken.
    if (card.getType() != CARD_KIND_NORMAL && card.getType() != CARD_KIND_DORMANT) {
        return own[SIDE_SLOT] ? std::nullopt : std::optional(SIDE_SLOT);
    }
    std::optional<int> firstFree;
    for (int lane = FIRST_LANE; lane <= LAST_LANE; ++lane) {
        if (own[lane] || closed[lane]) continue;
        // A free lane facing a living card wins over an earlier free lane that faces none.
        if (isAlive(facing[lane])) return lane;
        if (!firstFree) firstFree = lane;
    }
    return firstFree;
}

}  // namespace

void BattleSide::enthroneKing() {
    // The stack must not be empty.
    field[KING_SLOT] = stack.front();
    stack.erase(stack.begin());
}

void BattleSide::refillMana(int roundsPlayed) {
    // With a base of 3 the limit of 10 is reached after 7 rounds.
    cost = roundCost = std::min(baseCost + roundsPlayed, MAX_MANA);
}

void BattleSide::draw(std::optional<int> wave) {
    drawn.clear();
    for (int position = 0; position < BATTlE_HAND_CARD_COUNT && !stack.empty(); ++position) {
        if (hand[position]) continue;
        // A card of another wave at the front also holds back those behind it.
        if (wave && stack.front()->getWave() != *wave) return;
        stack.front()->setHandSlot(position);
        drawn[position] = hand[position] = stack.front();
        stack.erase(stack.begin());
    }
}

bool BattleSide::place(int handPosition, int slot) {
    if (handPosition < 0 || handPosition >= BATTlE_HAND_CARD_COUNT || slot < FIRST_LANE || slot > SIDE_SLOT)
        return false;
    MBattleCard* card = hand[handPosition];
    if (!card || cost < card->getCost()) return false;

    // The attributes are set before the haste test that follows.
    card->setAttrValue(attributesOf(*card));
    if (card->hasAttribute(ATTR_HASTE)) card->setIsSleep(false);
    cost = wrapping::subtract(cost, card->getCost());
    card->setFightSlot(slot);
    field[slot] = std::exchange(hand[handPosition], nullptr);
    return true;
}

Placements BattleSide::placeAutomatically(const std::array<int, BATTlE_HAND_CARD_COUNT>& order,
                                          const BattleField& facing, ClosedLanes closed) {
    Placements made;
    for (const int position : order) {
        if (!hand[position]) continue;
        // Each placement changes field and mana for the next. With 3 mana and costs 2, 2, 1 the
        // second card stays in the hand and the third still goes out.
        const std::optional<int> slot = bestSlotFor(*hand[position], field, facing, closed);
        if (slot && place(position, *slot)) made[position] = *slot;
    }
    return made;
}

bool BattleSide::hasOnlyItsKing() const {
    // Cards of later waves count too, as they are still in the stack.
    return stack.empty() && std::none_of(hand.begin(), hand.end(), isAlive) &&
           std::none_of(field.begin() + FIRST_LANE, field.end(), isAlive);
}

}  // namespace tarnox
