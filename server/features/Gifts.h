#pragma once

#include "server/world/Player.h"

namespace practice {

constexpr int MAX_VIP_LEVEL = 6;

/// Puts a gift of up to four rewards into the player's gift box, among the event gifts.
void sendGift(Player& player, std::string title, Gains gains);

/// The pack of a VIP level from 1 to `MAX_VIP_LEVEL`.
const Gains& vipGift(int level);
/// Whether a player of this VIP level would have a pack to claim.
bool hasVipGift(Player& player, int level);

}  // namespace practice
