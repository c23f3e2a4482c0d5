/*
 * Serves the events screen and pays its rewards: the pack event of the current round, and the
 * daily tasks beside it. Which event runs is stored nowhere; it is worked out from the day the
 * player was created and the world's clock, so listing, claiming and badges agree on it. What a
 * player has taken sits in one saved record, which they all reach through `takenBy`. A claim tests
 * the round and the goal first, then notes the id, then grants, and builds `user_info` last so
 * that it is read after the change.
 */
#include <algorithm>

#include "engine/base/Numbers.h"
#include "server/Feature.h"

namespace practice {
namespace {

/// The tabs of the events screen. It shows the first two by name, so two events run at a time: the daily tasks
/// always, and a pack event that changes with each round, the recharge event first and then the club.
constexpr const char* RECHARGE_TAB = "1";
constexpr const char* REBATE_TAB = "2";
constexpr const char* ROUTINE_TAB = "3";

// Sent as "type" in the record that heads a pack tab's list, before the rows of packs.
enum HeaderType { CUMULATIVE_RECHARGE = 3, BUY_REBATE = 4 };
// Sent to the client as "is_award". `CLAIMABLE` is the state that counts for the badge and that
// lets `claimRoutine` through.
enum RoutineState { NOT_DONE = 0, CLAIMABLE = 1, CLAIMED = 2 };
/// Where a routine's go button leads, in the client's terms.
enum Link { MALL = 0, GROWTH = 1, ARENA = 4, MAP = 5 };

// Goes out as "aid" with the club's tab and must come back as "activity_id" when the player joins.
constexpr int REBATE_ID = 1;
constexpr int REBATE_PRICE = 200;
constexpr const char* REBATE_NAME = "Rebate club";
/// A round of the pack events lasts four weeks; the first begins on the day that the player began.
constexpr Time EVENT_LENGTH = 28 * DAY;

// `diamonds` is a mark on the running total, not a price. A total of 300 makes both pack 101 (60)
// and pack 102 (300) claimable.
struct RechargePack {
    int id;
    int diamonds;
    Gains gains;
};

// Keep the marks rising, because `rechargeTab` takes the first one above the player's total as the
// next. The ids must also differ from those in `REBATE_PACKS`: `claimPack` searches both tables by
// id, and the claimed ids share one set.
const RechargePack RECHARGE_PACKS[] = {
    {101, 60, {Gain::gold(5000), Gain::item(Item::StrengthPotion, 2)}},
    {102, 300, {Gain::card(216), Gain::item(Item::HeroStone, 5)}},
    {103, 980, {Gain::card(207), Gain::diamonds(200), Gain::essence(300)}},
};

/// The club pays one pack a day, from the day it was joined.
struct RebatePack {
    int id;
    // Days after the day of joining, so 0 can be collected at once.
    int day;
    Gains gains;
};

// `joinRebate` uses the length of this table as the number of days that a member needs. That holds
// while the days run 0, 1, 2 with no gap.
const RebatePack REBATE_PACKS[] = {
    {201, 0, {Gain::diamonds(80), Gain::gold(3000)}},
    {202, 1, {Gain::diamonds(80), Gain::item(Item::PowerPotion, 2)}},
    {203, 2, {Gain::diamonds(120), Gain::fragments(224, 10)}},
};

struct Routine {
    int id = 0;
    const char* name = nullptr;
    const char* desc = nullptr;
    // The key of a counter in the player's `today`; the routine is done when that counter reaches
    // `goal`.
    const char* deed = nullptr;
    int goal = 0;
    Link link{};
    Gain gain;
};

const Routine ROUTINES[] = {
    {301, "Daily battles", "Fight three battles today.", "battles", 3, MAP, Gain::gold(1500)},
    {302, "Daily victories", "Win two battles today.", "wins", 2, MAP, Gain::diamonds(10)},
    {303, "Arena challenger", "Fight once in the arena today.", "arena_fights", 1, ARENA, Gain::fragments(224, 3)},
    {304, "Summoner", "Summon a card in the shop today.", "summons", 1, MALL, Gain::card(211)},
};

// The player's saved record of events. Just the routines are emptied with a new day; nothing here
// clears `packs` or `joinedRebateOn`, so a pack is paid once per player and a membership outlasts
// its round.
struct EventsTaken {
    static constexpr const char* KEY = "events";
    void fields(Archive& archive) {
        archive("packs", packs)("joined_rebate_on", joinedRebateOn)("routines_day", routinesDay)("routines", routines);
    }

    /// Pack ids.
    std::set<int> packs;
    /// The day number, or -1.
    int joinedRebateOn = -1;
    // The day that `routines` belongs to, or -1 before the first use.
    int routinesDay = -1;
    std::set<int> routines;
};

// Reading is also what resets the routines: the first call on another day empties them, without a
// daily hook. Go through here and not straight to the state, or yesterday's claims would still
// count as today's. The result is a reference to the saved state, so inserting into it is enough
// to record a claim.
EventsTaken& takenBy(Call& call) {
    EventsTaken& taken = call.player.state<EventsTaken>();
    if (taken.routinesDay != dayOf(call.world.now)) {
        taken.routinesDay = dayOf(call.world.now);
        taken.routines.clear();
    }
    return taken;
}

// Dividing into days and multiplying back drops the time of day, so rounds change at the same
// moment as days do.
Time firstRoundStart(Call& call) {
    return dayOf(call.player.createdAt) * DAY;
}

Time roundStart(Call& call) {
    const Time start = firstRoundStart(call);
    // The whole division drops the part of the round that has passed: 30 days after the start, 30
    // / 28 gives 1, and the round began on day 28. The `max` keeps a clock that is behind the
    // start in the first round.
    return start + std::max<Time>(call.world.now - start, 0) / EVENT_LENGTH * EVENT_LENGTH;
}

/// Odd rounds are the club's, even ones the recharge event's.
bool clubRuns(Call& call) {
    // Days 0 to 27 give 0, the recharge event; days 28 to 55 give 1, the club.
    return (roundStart(call) - firstRoundStart(call)) / EVENT_LENGTH % 2 == 1;
}

const char* packTab(Call& call) {
    return clubRuns(call) ? REBATE_TAB : RECHARGE_TAB;
}

// Looks at the total and the earlier claims but not at the round. Callers see to that, by picking
// the running tab or by testing `clubRuns`.
bool isRechargeClaimable(Call& call, const RechargePack& pack) {
    return call.player.deeds["recharged_diamonds"] >= pack.diamonds && !takenBy(call).packs.contains(pack.id);
}

// The test for membership has to stand beside the subtraction: with -1 as the joining day the
// difference would be huge and would open the packs to anyone. For a member who joined on day 100,
// day 101 gives 1, which opens packs 201 and 202 but not 203. A pack that was not collected on its
// day stays open.
bool isRebateClaimable(Call& call, const RebatePack& pack) {
    const EventsTaken& taken = takenBy(call);
    return taken.joinedRebateOn >= 0 &&
           engine::subtractSaturating(dayOf(call.world.now), taken.joinedRebateOn) >= pack.day &&
           !taken.packs.contains(pack.id);
}

int routineState(Call& call, const Routine& routine) {
    // Tested before the counter, which still meets the goal after the reward was taken.
    if (takenBy(call).routines.contains(routine.id)) return CLAIMED;
    return call.player.today[routine.deed] >= routine.goal ? CLAIMABLE : NOT_DONE;
}

Record packRow(int id, const std::string& name, bool claimable, const Gains& gains) {
    return {
        {"id", id}, {"name", name}, {"status", claimable ? 1 : 0}, {"gain", gains}, {"card", rewardCardRecords(gains)}};
}

Value rechargeTab(Call& call) {
    const int sum = call.player.deeds["recharged_diamonds"];
    // Stays 0 once the last mark is passed. With 250 diamonds recharged, the next mark is 300 and
    // "diamond_diff" is 50.
    int next = 0;
    for (const RechargePack& pack : RECHARGE_PACKS) {
        if (pack.diamonds > sum) {
            next = pack.diamonds - sum;
            break;
        }
    }
    Value tab = list(Record{{"type", CUMULATIVE_RECHARGE},
                            {"desc", "Recharge diamonds during the event, and each pack whose mark you pass is yours."},
                            {"open_time", roundStart(call)},
                            {"end_time", roundStart(call) + EVENT_LENGTH},
                            {"diamond_sum", sum},
                            {"diamond_diff", next}});
    for (const RechargePack& pack : RECHARGE_PACKS) {
        if (takenBy(call).packs.contains(pack.id)) continue;
        tab.append(packRow(pack.id, "Recharge " + std::to_string(pack.diamonds) + " diamonds",
                           isRechargeClaimable(call, pack), pack.gains));
    }
    return tab;
}

// Players outside the club get the same rows, with status 0, because `isRebateClaimable` needs a
// day of joining.
Value rebateTab(Call& call) {
    const EventsTaken& taken = takenBy(call);
    Value tab = list(Record{{"type", BUY_REBATE},
                            {"desc", "Join the club once, and collect a pack on each of the next three days."},
                            {"open_time", roundStart(call)},
                            {"end_time", roundStart(call) + EVENT_LENGTH},
                            {"price", REBATE_PRICE},
                            {"buy", taken.joinedRebateOn >= 0 ? 1 : 0},
                            {"aid", REBATE_ID},
                            {"name", REBATE_NAME}});
    for (const RebatePack& pack : REBATE_PACKS) {
        if (taken.packs.contains(pack.id)) continue;
        tab.append(packRow(pack.id, "Club pack, day " + std::to_string(pack.day + 1), isRebateClaimable(call, pack),
                           pack.gains));
    }
    return tab;
}

// Unlike the pack tabs, this list has no heading record, and routines already claimed stay in it
// with their state.
Value routineTab(Call& call) {
    Value tab = list();
    for (const Routine& routine : ROUTINES) {
        const Gain& gain = routine.gain;
        // For these two types the gain's `id` names a card; other gains send an empty record in
        // its place.
        const bool card = gain.type == GainType::Card || gain.type == GainType::CardFragments;
        tab.append(Record{{"id", routine.id},
                          {"name", routine.name},
                          {"desc", routine.desc},
                          {"achieve", std::min(call.player.today[routine.deed], routine.goal)},
                          {"goal", routine.goal},
                          {"is_award", routineState(call, routine)},
                          {"link", routine.link},
                          {"gain", list(gain)},
                          {"card", card ? cardRecord(gain.id) : Record()}});
    }
    return tab;
}

// Any tab other than the two pack tabs is counted as the routines. Each test adds 0 or 1 to the
// count.
int claimable(Call& call, std::string_view tab) {
    int count = 0;
    if (tab == RECHARGE_TAB) {
        for (const RechargePack& pack : RECHARGE_PACKS) count += isRechargeClaimable(call, pack);
    } else if (tab == REBATE_TAB) {
        for (const RebatePack& pack : REBATE_PACKS) count += isRebateClaimable(call, pack);
    } else {
        for (const Routine& routine : ROUTINES) count += routineState(call, routine) == CLAIMABLE;
    }
    return count;
}

Record tabTitle(Call& call, const char* tab, const char* name) {
    return {{"name", name}, {"num", claimable(call, tab)}};
}

// The tab's key appears twice in the reply, once with its rows and once with its title under
// "user_data", so both must come from the same `pack`.
Record showEvents(Call& call) {
    const bool club = clubRuns(call);
    const char* pack = packTab(call);
    return {{pack, club ? rebateTab(call) : rechargeTab(call)},
            {ROUTINE_TAB, routineTab(call)},
            {"user_data",
             {{pack, tabTitle(call, pack, club ? "Rebates" : "Recharge")},
              {ROUTINE_TAB, tabTitle(call, ROUTINE_TAB, "Daily tasks")}}},
            {"user_info", call.userInfo()}};
}

Record joinRebate(Call& call) {
    require(call.number("activity_id") == REBATE_ID, "There is no such event.");
    require(clubRuns(call), "The club is closed until its next round.");
    // A member collects a pack a day, all within the round.
    const Time roundEnd = roundStart(call) + EVENT_LENGTH;
    // Today counts in full, because the days left are measured from its start. With three packs
    // and a round of 28 days, day 25 (counting from 0) leaves 3 and is the last on which one can
    // join; day 26 leaves 2 and is refused.
    require(roundEnd - dayOf(call.world.now) * DAY >= std::ssize(REBATE_PACKS) * DAY,
            "The club takes no new members in its last days.");
    EventsTaken& taken = takenBy(call);
    require(taken.joinedRebateOn < 0, "You are in the club already.");
    // Paid before the day is noted, so that a payment that ends the command leaves no membership
    // behind.
    call.player.spend(Gain::diamonds(REBATE_PRICE));
    taken.joinedRebateOn = dayOf(call.world.now);
    return {{"user_info", call.userInfo()}};
}

// One command for both events: the table that holds the id decides which round has to be running.
// `refuse` must not return, since there is no reply to give after it.
Record claimPack(Call& call) {
    const int id = call.number("user_activity_id");
    for (const RechargePack& pack : RECHARGE_PACKS) {
        if (pack.id != id) continue;
        require(!clubRuns(call), "The recharge event is over until its next round.");
        require(isRechargeClaimable(call, pack), "Recharge a little more first.");
        // From here on `isRechargeClaimable` is false for this pack, so a repeated request is
        // refused.
        takenBy(call).packs.insert(id);
        call.player.grant(pack.gains);
        return {{"user_info", call.userInfo()}};
    }
    for (const RebatePack& pack : REBATE_PACKS) {
        if (pack.id != id) continue;
        require(clubRuns(call), "The club is closed until its next round.");
        // The next check would stop outsiders too, but with a message that fits members who are
        // early.
        require(takenBy(call).joinedRebateOn >= 0, "Join the club first.");
        require(isRebateClaimable(call, pack), "That pack is not ready yet.");
        takenBy(call).packs.insert(id);
        call.player.grant(pack.gains);
        return {{"user_info", call.userInfo()}};
    }
    refuse("There is no such pack.");
}

Record claimRoutine(Call& call) {
    const int id = call.number("routine_id");
    const auto* const routine = std::ranges::find(ROUTINES, id, &Routine::id);
    require(routine != std::end(ROUTINES), "There is no such task.");
    // A routine already claimed is refused here as well, since its state is then `CLAIMED`.
    require(routineState(call, *routine) == CLAIMABLE, "That task is not done yet.");
    takenBy(call).routines.insert(id);
    call.player.grant(routine->gain);
    return {{"user_info", call.userInfo()}};
}

Record serverTime(Call& call) {
    return {{"time", call.world.now}};
}

// Counts the tab that runs now and the routines. Packs of the resting event are left out, as
// `claimPack` would refuse them.
Record eventKeys(Call& call) {
    return {{"user_activity_tips", claimable(call, packTab(call)) + claimable(call, ROUTINE_TAB)}};
}

const Feature EVENTS = Feature()
                           .command("activity/index", showEvents)
                           .command("activity/buy_rebate", joinRebate)
                           .command("activity/award_upgrade", claimPack)
                           .command("routine/award_upgrade", claimRoutine)
                           .command("user/server_time", serverTime)
                           .userInfo(eventKeys);

}  // namespace
}  // namespace practice
