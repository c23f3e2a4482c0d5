/*
 * Fills the four shelves of the gift box and pays out what is claimed. Saved are just the event
 * gifts that were sent and the ids that were claimed; the other shelves are worked out on each
 * call from the player's first day, level and VIP level. `allGifts` builds a shelf in full, then
 * `unclaimedGifts` numbers it and drops what was taken. Listing, claiming and badges all start
 * from that result, so they agree on ids and on what is ready.
 */
#include "server/features/Gifts.h"

#include <algorithm>

#include "engine/base/Numbers.h"
#include "server/Feature.h"

namespace practice {
namespace {

/// The four tabs of the gift box. A gift's id is its shelf * `IDS_PER_SHELF` + its place there, from 1.
enum Shelf { LOGIN, EVENT, LEVEL, VIP, SHELF_COUNT };
// The third level gift is 2 * 1,000,000 + 3 = 2,000,003, and dividing by this number gives back
// the shelf, 2.
constexpr int IDS_PER_SHELF = 1'000'000;
/// How the shelves' keys in `user_info` begin.
constexpr const char* SHELF_KEYS[SHELF_COUNT] = {"login", "acty", "level", "vip"};

// A gift's place is its day, and also part of its id. Inserting or reordering entries here or in
// `LEVEL_GIFTS` would make ids that players have claimed point at other gifts.
const Gains LOGIN_GIFTS[] = {
    {Gain::diamonds(50), Gain::gold(2000)},
    {Gain::card(211), Gain::item(Item::StrengthPotion)},
    {{GainType::Goddess, 100}, Gain::item(Item::HeroStone, 3)},
    {Gain::diamonds(100), Gain::item(Item::PowerPotion, 2)},
    {Gain::card(206), Gain::diamonds(100), Gain::gold(5000)},
};

/// The tutorial claims the first.
const std::pair<int, Gains> LEVEL_GIFTS[] = {
    {1, {Gain::gold(2000), Gain::diamonds(50), Gain::item(Item::StrengthPotion)}},
    {5, {Gain::card(223), Gain::gold(3000), {GainType::Goddess, 50}}},
    {10, {Gain::diamonds(150), Gain::item(Item::HeroStone, 5), Gain::fragments(224, 10)}},
    {20, {Gain::card(217), Gain::item(Item::KingSeal, 3), {GainType::Prick, 100}}},
    {30, {Gain::diamonds(300), Gain::gold(20000), Gain::essence(200)}},
    {40, {Gain::card(207), Gain::diamonds(300), Gain::item(Item::KingSeal, 5)}},
};

// Level 3 gives its card, 15,000 gold, 9 hero stones and 4 strength potions.
Gains vipPack(int level, int cid) {
    return {Gain::card(cid), Gain::gold(5000 * level), Gain::item(Item::HeroStone, 3 * level),
            Gain::item(Item::StrengthPotion, 1 + level)};
}

const Gains VIP_GIFTS[MAX_VIP_LEVEL] = {vipPack(1, 224), vipPack(2, 228), vipPack(3, 237),
                                        vipPack(4, 213), vipPack(5, 234), vipPack(6, 239)};

struct Gift {
    Record record() const {
        Record entry{{"id", id}, {"desc", title}, {"remain_day", daysToWait}, {"is_award", ready ? 1 : 0}};
        return entry.add({{"gain", gains}}).add(rewardCardRecords(gains));
    }
    // The other fields are not saved. A loaded event gift gets their defaults, ready with no days
    // to wait, and `unclaimedGifts` sets its id.
    void fields(Archive& archive) { archive("title", title)("gains", gains); }

    std::string title;
    Gains gains;
    bool ready = true;
    int daysToWait = 0;
    int id = 0;
};

struct GiftBox {
    static constexpr const char* KEY = "gifts";
    void fields(Archive& archive) { archive("sent", sent)("claimed", claimed); }

    // Claimed gifts stay in here, because an event gift's id is its place in this list.
    std::vector<Gift> sent;
    std::set<int> claimed;
};

int giftId(Shelf shelf, int place) {
    return shelf * IDS_PER_SHELF + place;
}

// Returns the whole shelf, claimed gifts included and ids not yet set, so that places stay the
// same from call to call.
std::vector<Gift> allGifts(Call& call, Shelf shelf) {
    Player& player = call.player;
    if (shelf == EVENT) return player.state<GiftBox>().sent;
    std::vector<Gift> gifts;
    if (shelf == LOGIN) {
        // 0 on the player's first day. On the second day it is 1: the first two gifts are ready,
        // and the third has 1 day to wait.
        const int today = engine::subtractSaturating(dayOf(call.world.now), dayOf(player.createdAt));
        for (int day = 0; const Gains& gains : LOGIN_GIFTS) {
            gifts.push_back(
                {"Welcome gift, day " + std::to_string(day + 1), gains, day <= today, std::max(day - today, 0)});
            ++day;
        }
    } else if (shelf == LEVEL) {
        for (const auto& [level, gains] : LEVEL_GIFTS) {
            gifts.push_back({"Level " + std::to_string(level) + " gift", gains, player.level() >= level});
        }
    } else {
        for (int level = 1; level <= MAX_VIP_LEVEL; ++level) {
            gifts.push_back({"VIP " + std::to_string(level) + " pack", vipGift(level), player.vipLevel >= level});
        }
    }
    return gifts;
}

std::vector<Gift> unclaimedGifts(Call& call, Shelf shelf) {
    std::vector<Gift> gifts = allGifts(call, shelf);
    // Numbered before the claimed gifts are erased; the other way round, the ids of the remaining
    // gifts would shift with each claim.
    for (int place = 0; Gift & gift : gifts) gift.id = giftId(shelf, ++place);
    std::erase_if(gifts, [&](const Gift& gift) { return call.player.state<GiftBox>().claimed.contains(gift.id); });
    return gifts;
}

Record listGifts(Call& call) {
    const bool earned = call.number("gift_type") != 0;
    return {{"gift_type", earned ? 1 : 0},
            {"table_0", unclaimedGifts(call, earned ? LEVEL : LOGIN)},
            {"table_1", unclaimedGifts(call, earned ? VIP : EVENT)},
            {"user_info", call.userInfo()}};
}

Record claim(Call& call) {
    const int id = call.number("user_gift_id");
    // The id comes from the client, so the shelf is clamped to a real one. An id of 7,000,000
    // leads to the VIP shelf, where it is not found and is refused below.
    const auto shelf = static_cast<Shelf>(std::clamp<int>(id / IDS_PER_SHELF, LOGIN, VIP));
    const std::vector<Gift> gifts = unclaimedGifts(call, shelf);
    const auto gift = std::ranges::find(gifts, id, &Gift::id);
    // Claimed gifts are no longer in the list, so a second claim fails here too.
    require(gift != gifts.end() && gift->ready, "This gift is not ready for you.");
    // `gifts` is a copy made before this, so the gain and the badge below are read from the state
    // before the claim.
    call.player.state<GiftBox>().claimed.insert(id);
    call.player.grant(gift->gains);

    // The client takes this gift off the badge by itself.
    const int badge = static_cast<int>(std::ranges::count_if(gifts, &Gift::ready));
    return {{"stage_gain", gift->gains},
            {"user_info", call.userInfo({{SHELF_KEYS[shelf] + std::string("_num"), badge}})}};
}

// For each shelf, "_count" is all that is unclaimed, and "_num" is the part that is ready now.
Record giftKeys(Call& call) {
    Record keys;
    for (const Shelf shelf : {LOGIN, EVENT, LEVEL, VIP}) {
        const std::vector<Gift> gifts = unclaimedGifts(call, shelf);
        const std::string prefix = SHELF_KEYS[shelf];
        keys[prefix + "_count"] = static_cast<int>(gifts.size());
        keys[prefix + "_num"] = static_cast<int>(std::ranges::count_if(gifts, &Gift::ready));
        // The first gift left is the one of the earliest day, so its wait is the shortest on the
        // shelf.
        if (shelf == LOGIN && !gifts.empty()) {
            keys["login_gift"] =
                Record{{"gain", gifts.front().gains.front()}, {"remain_day", gifts.front().daysToWait}};
        }
    }
    return keys;
}

const Feature GIFTS =
    Feature().command("prize/user_gift_list", listGifts).command("prize/receive_gift", claim).userInfo(giftKeys);

}  // namespace

// Added at the end, so the ids of gifts sent earlier do not change. It can be claimed at once.
void sendGift(Player& player, std::string title, Gains gains) {
    player.state<GiftBox>().sent.push_back({std::move(title), std::move(gains)});
}

const Gains& vipGift(int level) {
    // Levels outside the range get the nearest pack: 0 gives that of level 1, and 9 that of level
    // 6.
    return VIP_GIFTS[std::clamp(level, 1, MAX_VIP_LEVEL) - 1];
}

// Goes by the level that is passed in, not by the player's own, and is false for level 0. The
// level should not exceed `MAX_VIP_LEVEL`, since the shelf has no pack above it that could be
// claimed.
bool hasVipGift(Player& player, int level) {
    for (int earned = 1; earned <= level; ++earned) {
        if (!player.state<GiftBox>().claimed.contains(giftId(VIP, earned))) return true;
    }
    return false;
}

}  // namespace practice
