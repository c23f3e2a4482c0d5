#pragma once

#include <set>

#include "server/world/World.h"

namespace practice {

/// Power that a friend may send once a day, and the essence that comes with it.
constexpr int FRIEND_POWER_GIFT = 2;
constexpr int FRIEND_ESSENCE_GIFT = 5;
/// Power that a player may take from friends in a day.
constexpr int FRIEND_POWER_PER_DAY = 20;
constexpr int FRIEND_MAX = 30;

/// What a friend sent, waiting to be collected.
struct FriendGift {
    int from = 0;
    Gains gains;
    Time sent = 0;

    void fields(Archive& archive) { archive("from", from)("gains", gains)("sent", sent); }
};

/// A player's friends, the requests that others sent, and the gifts that wait. Friendship is kept on both sides.
struct Friendships {
    static constexpr const char* KEY = "friends";
    void fields(Archive& archive) {
        archive("friends", friends)("applications", applications)("gifts", gifts)("powered_today", poweredToday)(
            "received_today", receivedToday)("tips_day", tipsDay);
    }

    /// Friend's uid -> 1 when marked as a close friend, else 0.
    std::map<int, int> friends;
    /// Who asked, and when.
    std::map<int, Time> applications;
    std::vector<FriendGift> gifts;
    /// Friends who have been sent power today.
    std::set<int> poweredToday;
    /// Power taken from gifts today.
    int receivedToday = 0;
    /// The day on which the hint about adding friends was last given.
    int tipsDay = -1;
};

/// Makes two players friends, on both sides, and ends any requests between them.
void befriend(Player& one, Player& other);

/// "YYYY-MM-DD hh:mm:ss", UTC.
std::string clockText(Time time);

/// When the player was last about; computers are always a little while ago.
Time lastLogin(const Player& player, Time now);

}  // namespace practice
