#pragma once

#include <array>
#include <bitset>
#include <map>

#include "battle/rules/MBattleCard.h"

namespace tarnox {

using BattleCards = std::vector<Ref<MBattleCard>>;
/// By hand position; null where it is empty.
using BattleHand = std::array<Ref<MBattleCard>, BATTlE_HAND_CARD_COUNT>;
/// By slot; null where it is empty.
using BattleField = std::array<Ref<MBattleCard>, BATTLE_FIGHT_CARD_COUNT>;
/// Hand position to the card that a draw put there.
using DrawnCards = std::map<int, Ref<MBattleCard>>;
/// Hand position to the slot that its card went to.
using Placements = std::map<int, int>;
/// Lanes that take no card for now, by slot, although they are empty.
using ClosedLanes = std::bitset<BATTLE_FIGHT_CARD_COUNT>;

/// One player's cards and mana, with the rules that are the same for both.
struct BattleSide {
    /// Moves the stack's first card to the king's slot.
    void enthroneKing();
    /// Sets the mana of the round that follows `roundsPlayed` whole ones. What was left is lost.
    void refillMana(int roundsPlayed);
    /// Fills the hand from the stack, up to the first card that is not of `wave`, if one is given.
    void draw(std::optional<int> wave);
    /// Pays for a hand card and puts it into a slot, in place of any card there. A refusal changes nothing.
    bool place(int handPosition, int slot);
    /// Places what it can of the hand positions in `order`, facing a card of `facing` where possible, and never in a
    /// closed lane.
    Placements placeAutomatically(const std::array<int, BATTlE_HAND_CARD_COUNT>& order, const BattleField& facing,
                                  ClosedLanes closed = {});
    /// Whether no living card is left in the stack, in the hand or beside the king.
    bool hasOnlyItsKing() const;

    BattleCards stack;
    BattleHand hand;
    BattleField field;
    DrawnCards drawn;
    Placements placed;
    int baseCost = 0;
    int roundCost = 0;
    int cost = 0;
};

}  // namespace tarnox
