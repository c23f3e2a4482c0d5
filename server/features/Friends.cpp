/*
 * Keeps friendships, requests to become friends, and the gifts of power that friends send. A
 * friendship is written into the state of both players, so making or ending one has to change
 * both. Requests and gifts lie with the player who receives them: `apply` and `sendPower` write
 * into the other player's state, and `agree`, `refuseRequest` and `collect` work on the caller's
 * own. `newDay` resets the daily limits and lets computer friends send their gifts. `badges`
 * counts what still waits.
 */
#include "server/features/Friends.h"

#include <algorithm>
#include <ctime>

#include "engine/base/Numbers.h"
#include "server/Feature.h"

namespace practice {

// Requests are erased in both directions, as each player may have asked the other. It does not
// look at `FRIEND_MAX`; callers that need the limit test it first.
void befriend(Player& one, Player& other) {
    auto& mine = one.state<Friendships>();
    auto& theirs = other.state<Friendships>();
    // `try_emplace` leaves an existing entry alone, so a repeated call does not wipe a mark as
    // close friend.
    mine.friends.try_emplace(other.uid, 0);
    theirs.friends.try_emplace(one.uid, 0);
    mine.applications.erase(other.uid);
    theirs.applications.erase(one.uid);
}

std::string clockText(Time time) {
    const std::time_t seconds = time;
    std::tm parts{};
    // Broken down as UTC, so the text does not depend on the server's time zone.
    gmtime_r(&seconds, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts);
    return text;
}

// Computers do not log in, so their time is made up from the uid, which spreads them between 1 and
// 9 hours ago. For uid 13, 13 % 9 is 4, so it was last seen 5 hours ago, at whatever moment one
// asks.
Time lastLogin(const Player& player, Time now) {
    return player.isComputer ? now - (1 + player.uid % 9) * HOUR : player.lastSeen;
}

namespace {

constexpr int RECOMMENDATIONS = 5;
/// Fewer friends than this, and the list suggests finding more, once a day.
constexpr int FEW_FRIENDS = 5;

// The "friend_type" of a search. Any number other than `Uid` is taken as a search by nickname.
enum class SearchBy { Nickname = 0, Uid = 1 };

Friendships& friendsOf(Player& player) {
    return player.state<Friendships>();
}

// The part that the lists share; callers add their own keys to it. `recommend` copies it under
// other names.
Record profileOf(Player& player, Time now) {
    const OwnedCard& king = player.king();
    return {{"id", player.uid},
            {"icon", king.kind().icon()},
            {"color", king.color},
            {"nickname", player.nickname},
            {"game_time", clockText(lastLogin(player, now))},
            {"level", player.level()}};
}

// Tests the caller's own list alone, which is enough because friendship is kept on both sides. The
// test comes before the lookup, so a uid that is not a friend's goes no further.
Player& friendOf(Call& call, int uid) {
    require(friendsOf(call.player).friends.contains(uid), "That player is not your friend.");
    return call.world.player(uid);
}

Record listFriends(Call& call) {
    Friendships& mine = friendsOf(call.player);
    const Time now = call.world.now;
    Value friends = list();
    for (const auto& [uid, chum] : mine.friends) {
        Record entry = profileOf(call.world.player(uid), now);
        entry["friend_chum"] = chum;
        entry["friend_is_power"] = mine.poweredToday.contains(uid) ? 1 : 0;
        friends.append(entry);
    }
    Value applications = list();
    for (const auto& [uid, asked] : mine.applications) {
        Record entry = profileOf(call.world.player(uid), now);
        entry["apply_time"] = clockText(asked);
        entry["friend_chum"] = 0;
        applications.append(entry);
    }
    Value gifts = list();
    for (const FriendGift& gift : mine.gifts) {
        Record entry = profileOf(call.world.player(gift.from), now);
        // The sender may have been removed since the gift was sent. Without `contains`, the `[]`
        // would add the sender to `friends` just by showing the list.
        entry["friend_chum"] = mine.friends.contains(gift.from) ? mine.friends[gift.from] : 0;
        entry["friend_gain"] = toValue(gift.gains);
        gifts.append(entry);
    }
    const bool tips = std::ssize(mine.friends) < FEW_FRIENDS && mine.tipsDay != dayOf(now);
    // Showing the hint uses it up, so a second listing on the same day sends "friend_tips" as
    // false.
    if (tips) mine.tipsDay = dayOf(now);
    return {{"friend_count", std::ssize(mine.friends)},
            {"friend_max", FRIEND_MAX},
            {"friend", friends},
            {"friend_apply", applications},
            {"friend_welfare", gifts},
            {"friend_give_max", FRIEND_POWER_PER_DAY},
            {"friend_give_num", mine.receivedToday},
            {"friend_tips", tips},
            {"user_info", call.userInfo()}};
}

Record markClose(Call& call) {
    const int uid = call.number("friend_uid");
    // Called for its check alone. Without it, the assignment below would add any uid as a friend,
    // on one side only.
    friendOf(call, uid);
    // The client names the mark that the friend has now; the command turns it over.
    friendsOf(call.player).friends[uid] = call.number("friend_type") == 1 ? 0 : 1;
    return {};
}

// Gifts that were already sent stay to be collected. `poweredToday` is kept too, so parting and
// making friends again does not allow a second gift on the same day.
Record unfriend(Call& call) {
    const int uid = call.number("friend_uid");
    Player& other = friendOf(call, uid);
    friendsOf(call.player).friends.erase(uid);
    friendsOf(other).friends.erase(call.player.uid);
    return {};
}

Record agree(Call& call) {
    const int uid = call.number("friend_uid");
    Friendships& mine = friendsOf(call.player);
    require(mine.applications.contains(uid), "That request is no longer there.");
    require(std::ssize(mine.friends) < FRIEND_MAX, "Your list of friends is full.");
    Player& other = call.world.player(uid);
    // Tested at this point because a request can wait while either list fills up; `apply` looks at
    // the asking side only.
    require(std::ssize(friendsOf(other).friends) < FRIEND_MAX, "That player has no room for more friends.");
    // The client lowers its count of requests by itself, so the reply's count is the one from before.
    Record info = call.userInfo();
    befriend(call.player, other);
    return {{"user_info", info}};
}

// Erasing a request that is no longer there does nothing, so a repeated refusal succeeds. The info
// is read first, for the same reason as in `agree`.
Record refuseRequest(Call& call) {
    Record info = call.userInfo();
    friendsOf(call.player).applications.erase(call.number("friend_uid"));
    return {{"user_info", info}};
}

/// Takes one gift, by its sender, or all of them for 0. Power is taken only up to the day's limit.
Record collect(Call& call) {
    const int from = call.number("friend_uid");
    Friendships& mine = friendsOf(call.player);
    // The same test serves the check, the payment and the removal, so exactly the gifts that were
    // paid for disappear.
    const auto chosen = [from](const FriendGift& gift) { return from == 0 || gift.from == from; };
    require(std::ranges::any_of(mine.gifts, chosen), "There is nothing to collect.");
    const int countBefore = static_cast<int>(mine.gifts.size());
    for (const FriendGift& gift : mine.gifts) {
        if (!chosen(gift)) continue;
        // A copy, so that cutting the amount below does not alter the gift itself.
        for (Gain gain : gift.gains) {
            if (gain.type == GainType::Power) {
                // With 19 of 20 taken today, a gift of 2 power gives 1, and the next gift gives 0.
                // The essence is paid in full either way, and the gift is removed even when some
                // of its power was not taken.
                gain.amount =
                    std::min(gain.amount, engine::subtractSaturating(FRIEND_POWER_PER_DAY, mine.receivedToday));
                mine.receivedToday = engine::addSaturating(mine.receivedToday, gain.amount);
            }
            // Skips power that the daily limit has cut to nothing.
            if (gain.amount > 0) call.player.grant(gain);
        }
    }
    // Done after the loop, since erasing while walking through the gifts would invalidate the
    // iteration.
    std::erase_if(mine.gifts, chosen);
    // The power shows at once; the count of gifts is lowered by the client itself.
    return {{"user_info", call.userInfo({{"user_welfare_count", countBefore}})}};
}

// The limit is one gift per friend and day, kept with the sender; the receiver's own daily limit
// applies later, in `collect`. Nothing is taken from the sender here.
Record sendPower(Call& call) {
    const int uid = call.number("friend_uid");
    Player& other = friendOf(call, uid);
    Friendships& mine = friendsOf(call.player);
    require(!mine.poweredToday.contains(uid), "You have sent power to this friend today.");
    mine.poweredToday.insert(uid);
    friendsOf(other).gifts.push_back(
        {call.player.uid, {Gain::power(FRIEND_POWER_GIFT), Gain::essence(FRIEND_ESSENCE_GIFT)}, call.world.now});
    return {};
}

// Leaves out players whom this one has already asked. Someone who has asked this player still
// counts as a stranger.
bool isStranger(Player& player, Player& other) {
    return other.uid != player.uid && !friendsOf(player).friends.contains(other.uid) &&
           !friendsOf(other).applications.contains(player.uid);
}

Record recommend(Call& call) {
    Value players = list();
    std::vector<Player*> candidates = call.world.humans();
    const std::vector<Player*> computers = call.world.computers();
    // People come first, and computers fill the places that are left. With too few strangers the
    // list is simply shorter.
    candidates.insert(candidates.end(), computers.begin(), computers.end());
    for (Player* other : candidates) {
        if (players.size() == RECOMMENDATIONS) break;
        if (!isStranger(call.player, *other) || other->nickname.empty()) continue;
        const Record profile = profileOf(*other, call.world.now);
        players.append(Record{{"user_id", profile["id"]},
                              {"user_icon", profile["icon"]},
                              {"user_color", profile["color"]},
                              {"user_nickname", profile["nickname"]},
                              {"game_time", profile["game_time"]},
                              {"user_level", profile["level"]}});
    }
    return {{"friend_recommend", players}};
}

Record search(Call& call) {
    const std::string wanted = call.text("friend_val");
    Player* found = nullptr;
    if (call.number("friend_type") == static_cast<int>(SearchBy::Uid)) {
        // At most nine digits, so `std::stoi` cannot overflow an int: 999,999,999 still fits. The
        // test for empty text is needed because `all_of` is true for no characters and `std::stoi`
        // would then throw.
        const bool digits = !wanted.empty() && wanted.size() < 10 && std::ranges::all_of(wanted, ::isdigit);
        if (digits) found = call.world.findPlayer(std::stoi(wanted));
    } else {
        found = call.world.findPlayer(wanted);
    }
    // Also the answer to a uid that is not made of digits, as `found` is still null then.
    require(found != nullptr, "Nobody goes by that name or number.");
    require(found->uid != call.player.uid, "That is you.");
    return profileOf(*found, call.world.now);
}

/// Computers take every request at once; people see it in their list.
Record apply(Call& call) {
    const int uid = call.number("friend_uid");
    require(uid != call.player.uid, "That is you.");
    Player& other = call.world.player(uid);
    require(!friendsOf(call.player).friends.contains(uid), "You are friends already.");
    require(std::ssize(friendsOf(call.player).friends) < FRIEND_MAX, "Your list of friends is full.");
    if (other.isComputer) {
        befriend(call.player, other);
    } else {
        // `second` is false when this player's request is already waiting; the time of the first
        // request is kept.
        require(friendsOf(other).applications.try_emplace(call.player.uid, call.world.now).second,
                "You have asked that player already.");
    }
    return {};
}

Record badges(Call& call) {
    const Friendships& mine = friendsOf(call.player);
    return {{"user_apply_count", std::ssize(mine.applications)}, {"user_welfare_count", std::ssize(mine.gifts)}};
}

// Clears the two daily limits. Gifts and requests that wait are left as they are.
void newDay(Call& call) {
    Friendships& mine = friendsOf(call.player);
    mine.poweredToday.clear();
    mine.receivedToday = 0;
    // Computers return the favour: a computer friend sends its power each day, unless its last gift still waits.
    for (const auto& [uid, chum] : mine.friends) {
        if (!call.world.player(uid).isComputer) continue;
        // Each computer has at most one gift from here waiting, so they do not pile up while the
        // player stays away.
        if (std::ranges::any_of(mine.gifts, [uid](const FriendGift& gift) { return gift.from == uid; })) continue;
        mine.gifts.push_back(
            {uid, {Gain::power(FRIEND_POWER_GIFT), Gain::essence(FRIEND_ESSENCE_GIFT)}, call.world.now});
    }
}

/// A few friends of long standing, one of whom has sent power, and a stranger who asks.
void makeFriends(Call& call) {
    const std::vector<Player*> computers = call.world.computers();
    // Takes the first three computers, and the fourth makes the request below. `at` throws if the
    // world has fewer, and the call with index 0 also covers the plain `computers[0]` that
    // follows.
    for (int index = 0; index < 3; ++index) befriend(call.player, *computers.at(index));
    friendsOf(call.player)
        .gifts.push_back(
            {computers[0]->uid, {Gain::power(FRIEND_POWER_GIFT), Gain::essence(FRIEND_ESSENCE_GIFT)}, call.world.now});
    // Written straight into the player's list, because `apply` sends requests from the caller and
    // not to it.
    friendsOf(call.player).applications[computers.at(3)->uid] = call.world.now - HOUR;
}

const Feature FEATURE = Feature()
                            .command("friend/list_friend", listFriends)
                            .command("friend/friend_chum", markClose)
                            .command("friend/delete_friend", unfriend)
                            .command("friend/agree_friend_apply", agree)
                            .command("friend/refuse_friend_apply", refuseRequest)
                            .command("friend/award_welfare", collect)
                            .command("friend/giff_gaff_power", sendPower)
                            .command("friend/add_friend_main", recommend)
                            .command("friend/search_friend", search)
                            .command("friend/apply_friend", apply)
                            .userInfo(badges)
                            .newDay(newDay)
                            .veteran(makeFriends);

}  // namespace
}  // namespace practice
