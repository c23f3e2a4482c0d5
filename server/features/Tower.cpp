/*
 * Keeps a player's climb up a tower: fights floor by floor, friends who lend health, daily resets,
 * timed sweeps over floors already beaten, and rankings. The handlers share the player's Climb
 * state. A fight stores its floor in the battle's memo, and climbOn moves the player up only after
 * a win on that same floor. A sweep is stored by startSweep and removed by collectSweep; in
 * between, fight and reset refuse to run. Most times and counts shown to the client are worked out
 * afresh for each reply instead of being stored.
 */
#include "server/features/Tower.h"

#include <algorithm>

#include "engine/base/Numbers.h"
#include "server/Feature.h"

namespace practice {
namespace {

// The player's floor may reach one more than this, 51, which marks the tower as cleared.
constexpr int TOP_FLOOR = 50;
// Sets the boss floors, the floors with a reward and the diamonds of a sweep together, so changing
// it shifts all three.
constexpr int REWARD_STEP = 5;
constexpr int DAILY_RESETS = 3;
constexpr int HELPERS = 6;
constexpr int CLOSE_FRIENDS = 2;
constexpr int CLOSE_FRIEND_HELPS = 3;
constexpr int FRIEND_HELPS = 1;
// A stored sweep keeps its start and its floors but no end time, so a new value here also changes
// sweeps already under way.
constexpr Time SECONDS_PER_FLOOR = 120;
constexpr int RANKING_ROWS = 20;
/// The "sweep_award" of the tower's reply.
enum SweepState { NO_SWEEP = 0, PRIZE_WAITS = 1, SWEEPING = 2 };

// ---- Friends: the tower's helpers are the first of the computers ----

std::vector<Player*> helpersOf(Call& call) {
    std::vector<Player*> helpers = call.world.computers();
    // Taking the smaller size means the list is only ever cut; a plain resize would pad a short
    // list with null pointers, which the callers dereference.
    helpers.resize(std::min<std::size_t>(helpers.size(), HELPERS));
    return helpers;
}

// Closeness is a matter of position: the first two helpers are close, so the order of the
// computers decides who may help three times a day. A uid outside the list is not close.
bool isCloseFriend(Call& call, int uid) {
    const std::vector<Player*> helpers = helpersOf(call);
    const auto found = std::ranges::find(helpers, uid, &Player::uid);
    return found != helpers.end() && found - helpers.begin() < CLOSE_FRIENDS;
}

int helpsLeft(Call& call, int uid) {
    const Climb& climb = call.player.state<Climb>();
    const auto used = climb.helpsUsed.find(uid);
    const int allowed = isCloseFriend(call, uid) ? CLOSE_FRIEND_HELPS : FRIEND_HELPS;
    // A friend without an entry has not helped today. The floor of zero keeps a stored count above
    // the allowance from showing as negative helps.
    return std::max(engine::subtractSaturating(allowed, used == climb.helpsUsed.end() ? 0 : used->second), 0);
}

// Half the level is rounded down: a helper of level 7 adds 5 + 3 = 8 health to the king.
int addedHealth(const Player& helper) {
    return 5 + helper.level() / 2;
}

int readyHelpers(Call& call) {
    return static_cast<int>(
        std::ranges::count_if(helpersOf(call), [&](Player* helper) { return helpsLeft(call, helper->uid) > 0; }));
}

Record friendRecord(const Player& helper) {
    const OwnedCard& king = helper.king();
    return {{"user_id", helper.uid},
            {"user_nickname", helper.nickname},
            {"user_card_icon", king.kind().icon()},
            {"user_card_color", king.color},
            {"user_card_quality", king.kind().stars}};
}

Record chosenFriends(Call& call) {
    // Both slots exist from the start, so an unfilled one goes out as an empty record instead of a
    // missing key.
    Record friends{{"1", Record()}, {"2", Record()}};
    const std::vector<int>& chosen = call.player.state<Climb>().helpers;
    for (std::size_t slot = 0; slot < chosen.size() && slot < 2; ++slot) {
        friends[std::to_string(slot + 1)] = friendRecord(call.world.player(chosen[slot]));
    }
    return friends;
}

// ---- The tower ----

Gains floorReward(int floor) {
    // Expects a multiple of five. Floor 5 is step 1 and gives 10 Goddess and 2 Prick; floor 10 is
    // step 2 and gives 20 Goddess and 10 diamonds; floor 15 is step 3 and gives 30 Goddess alone.
    const int step = floor / REWARD_STEP;
    // The tower's list of rewards has room for two on a floor: the tears and at most one more.
    Gains gains{{GainType::Goddess, 10 * step}};
    // Even steps are taken first, so step 4 (floor 20) gives 20 diamonds although 4 % 3 is 1 as
    // well.
    if (step % 2 == 0) {
        gains.push_back(Gain::diamonds(5 * step));
    } else if (step % 3 == 1) {
        gains.push_back({GainType::Prick, 2 * step});
    } else if (step % 3 == 2) {
        gains.push_back(Gain::essence(20 * step));
    }
    return gains;
}

bool isBossFloor(int floor) {
    return floor % REWARD_STEP == 0;
}

/// Ends a sweep whose time is up, so that its prize waits.
Sweep* runningSweep(Call& call) {
    std::optional<Sweep>& sweep = call.player.state<Climb>().sweep;
    // A sweep counts for as long as it is stored, even with no time left, so fighting and
    // resetting stay closed until collectSweep removes it. The pointer leads into the player's
    // state and must not be used after that.
    return sweep ? &*sweep : nullptr;
}

Time sweepTimeLeft(Call& call, const Sweep& sweep) {
    // Sweeping from floor 5 to 12 is seven floors and takes 840 seconds. Once they have passed the
    // result stays at zero, which tower reads as a waiting prize.
    return std::max<Time>(sweep.startedAt + SECONDS_PER_FLOOR * (sweep.endFloor - sweep.fromFloor) - call.world.now, 0);
}

Record sweepInfo(Call& call, int sweepable) {
    const Sweep* sweep = runningSweep(call);
    Record info{{"sweep_layer", sweepable}, {"friend_num", std::ssize(helpersOf(call))}};
    if (!sweep)
        return info.add({{"remain_time", 0}, {"current_layer", 0}, {"end_layer", 0}, {"essence", 0}, {"diamond", 0}});
    const Time left = sweepTimeLeft(call, *sweep);
    // Progress is the elapsed time in whole floors. In that sweep of 840 seconds, 250 seconds in,
    // 590 are left and 250 / 120 gives 2 floors, so the current layer is 7.
    const int climbed =
        static_cast<int>((SECONDS_PER_FLOOR * (sweep->endFloor - sweep->fromFloor) - left) / SECONDS_PER_FLOOR);
    return info.add({{"remain_time", left},
                     {"current_layer", sweep->fromFloor + climbed},
                     {"end_layer", sweep->endFloor},
                     {"essence", sweep->essence},
                     {"diamond", sweep->diamonds}});
}

int sweepableFloors(Call& call) {
    const Climb& climb = call.player.state<Climb>();
    using engine::addSaturating, engine::subtractSaturating;
    // The floor to fight next counts too, hence the added one: best 12 and next floor 6 leave
    // floors 6 to 12, seven in all. A player at a new height, with best 12 and floor 13, gets
    // zero.
    return runningSweep(call) ? 0 : std::max(addSaturating(subtractSaturating(climb.best, climb.floor), 1), 0);
}

Record tower(Call& call) {
    call.player.requireOpen(Unlock::Tower);
    const Climb& climb = call.player.state<Climb>();
    const int resetsLeft = std::max(engine::subtractSaturating(DAILY_RESETS, climb.resetsToday), 0);
    const Sweep* sweep = runningSweep(call);
    Record gains;
    // The list covers floors 5, 10 and so on up to 50, whether or not the player has already
    // earned their rewards.
    for (int floor = REWARD_STEP; floor <= TOP_FLOOR; floor += REWARD_STEP)
        gains[std::to_string(floor)] = toValue(floorReward(floor));
    return {{"team_info",
             {{"team_id", climb.floor},
              {"team_layer", climb.floor},
              {"team_achieve", climb.best},
              {"team_is_boss", isBossFloor(climb.floor) ? 1 : 0},
              {"team_pass", climb.floor > TOP_FLOOR ? 1 : 0},
              {"team_reset", resetsLeft > 0 && climb.floor > 1 ? 1 : 0},
              {"team_reset_num", resetsLeft},
              {"team_reset_count", DAILY_RESETS},
              {"invite_num", readyHelpers(call)},
              {"friend_num", std::ssize(helpersOf(call))},
              {"team_gold", climb.goldWon},
              {"team_diamond", climb.diamondsWon}}},
            {"friend_info", chosenFriends(call)},
            {"sweep_award", !sweep                            ? NO_SWEEP
                            : sweepTimeLeft(call, *sweep) > 0 ? SWEEPING
                                                              : PRIZE_WAITS},
            {"sweep_info", sweepInfo(call, sweepableFloors(call))},
            {"team_gain", gains}};
}

Record fight(Call& call) {
    call.player.requireOpen(Unlock::Tower);
    Climb& climb = call.player.state<Climb>();
    require(!runningSweep(call), "The tower is being swept.");
    require(climb.floor <= TOP_FLOOR, "You have reached the top of the tower.");
    // The client names the floor it believes is next, so a stale or repeated request cannot start
    // a battle on another floor.
    require(call.number("team_id") == climb.floor, "That floor is not the next one.");

    Army own = Army::of(call.player).shuffle(call.world.dice);
    std::vector<int> helped;
    // Helps are spent when the battle opens, whatever its outcome. Friends with none left add
    // nothing and drop out of the stored choice; the others stay chosen for the next fight.
    for (const int uid : climb.helpers) {
        if (helpsLeft(call, uid) < 1) continue;
        own.kingHealth += addedHealth(call.world.player(uid));
        int& used = climb.helpsUsed[uid];
        used = engine::addSaturating(used, 1);
        helped.push_back(uid);
    }
    climb.helpers = helped;

    const int floor = climb.floor;
    // Floor 10 pays 60 + 120 = 180 gold and 6 + 5 = 11 experience for a win. The memo carries the
    // floor to climbOn, which compares it with the player's floor when the battle ends.
    Stakes stakes{.type = BattleType::Tower,
                  .wins = {Gain::gold(60 + 12 * floor), Gain::experience(6 + floor / 2)},
                  .losses = {Gain::gold(20)},
                  .memo = {{"floor", floor}}};
    // The boss reward is paid only above the best floor, so climbing again after a reset does not
    // earn it twice.
    if (floor > climb.best && isBossFloor(floor)) {
        const Gains reward = floorReward(floor);
        stakes.wins.insert(stakes.wins.end(), reward.begin(), reward.end());
    }
    // The seed depends on the floor alone, so a floor has the same enemy at each attempt and for
    // each player.
    const Army enemy = Army::generate(6 + floor, 100 + floor, isBossFloor(floor) ? Race::Demon : Race::Any);
    return openBattle(call, stakes, enemy, own).add({{"team_id", floor}});
}

void climbOn(Call& call, BattleOutcome& outcome) {
    Climb& climb = call.player.state<Climb>();
    // The floor may have changed since the battle began, for example by a reset; such a win leaves
    // the climb as it is.
    if (!outcome.won || outcome.memo["floor"].asInt() != climb.floor) return;
    // Only gold and diamonds have running totals, and gold paid for a loss is not counted, as the
    // method has returned by then.
    for (const Gain& gain : outcome.wins) {
        if (gain.type == GainType::Gold) climb.goldWon = engine::addSaturating(climb.goldWon, gain.amount);
        if (gain.type == GainType::Diamonds) climb.diamondsWon = engine::addSaturating(climb.diamondsWon, gain.amount);
    }
    // The best floor must be raised before the floor moves on, or it would count one that has not
    // been beaten.
    climb.best = std::max(climb.best, climb.floor);
    climb.floor = engine::addSaturating(climb.floor, 1);
}

Record reset(Call& call) {
    call.player.requireOpen(Unlock::Tower);
    Climb& climb = call.player.state<Climb>();
    require(!runningSweep(call), "The tower is being swept.");
    require(climb.floor > 1, "You are on the first floor already.");
    require(climb.resetsToday < DAILY_RESETS, "No resets are left today.");
    ++climb.resetsToday;
    // The best floor is kept, so after a reset the floors from 1 up to it can be swept.
    climb.floor = 1;
    return tower(call);
}

// ---- Friends ----

Record pickFriends(Call& call) {
    std::vector<Player*> ready = helpersOf(call);
    std::erase_if(ready, [&](Player* helper) { return helpsLeft(call, helper->uid) < 1; });
    // The strongest come first, and equal levels keep the helpers' order, so the same state gives
    // the same pick.
    std::ranges::stable_sort(ready, std::greater(), &Player::level);
    std::vector<int>& chosen = call.player.state<Climb>().helpers;
    chosen.clear();
    for (std::size_t index = 0; index < ready.size() && index < 2; ++index) chosen.push_back(ready[index]->uid);
    return {{"friend_info", chosenFriends(call)}};
}

Record listFriends(Call& call) {
    call.player.requireOpen(Unlock::Tower);
    const std::vector<int>& chosen = call.player.state<Climb>().helpers;
    return {{"help_friend", listOf(helpersOf(call), [&](const Player* helper) {
                 return friendRecord(*helper).add({{"user_hp", addedHealth(*helper)},
                                                   {"user_level", helper->level()},
                                                   {"user_chum", isCloseFriend(call, helper->uid) ? 1 : 0},
                                                   {"user_invite_num", helpsLeft(call, helper->uid)},
                                                   {"user_choose", std::ranges::count(chosen, helper->uid) ? 1 : 0}});
             })}};
}

Record chooseFriends(Call& call) {
    const std::vector<int> wanted = call.numbers("friend_idx");
    require(wanted.size() <= 2, "Two friends at most can help.");
    const std::vector<Player*> helpers = helpersOf(call);
    for (const int uid : wanted) {
        require(std::ranges::count(helpers, uid, &Player::uid) == 1, "That player is not among your friends.");
        require(helpsLeft(call, uid) > 0, "That friend cannot help again today.");
    }
    // Stored only after all the uids have been checked. An empty list is allowed and leaves the
    // player without helpers.
    call.player.state<Climb>().helpers = wanted;
    return {{"friend_info", chosenFriends(call)}};
}

// ---- Sweeps ----

Record showSweep(Call& call) {
    call.player.requireOpen(Unlock::Tower);
    const int sweepable = sweepableFloors(call);
    require(runningSweep(call) || sweepable > 0, "Beat some floors first: a sweep climbs only those beaten before.");
    return {{"sweep_info", sweepInfo(call, sweepable)}};
}

Record startSweep(Call& call) {
    const int floors = call.number("sweep_layer");
    const int sweepable = sweepableFloors(call);
    require(sweepable > 0, "There is nothing to sweep.");
    require(floors >= 1 && floors <= sweepable, "You can sweep " + std::to_string(sweepable) + " floors at most.");
    Climb& climb = call.player.state<Climb>();
    // The sweep starts from the last floor passed, one below the next to fight. The prize is fixed
    // here: 7 floors from floor 6 run from 5 to 12 for 140 essence and 7 / 5 * 5 = 5 diamonds.
    climb.sweep = Sweep{.startedAt = call.world.now,
                        .fromFloor = engine::subtractSaturating(climb.floor, 1),
                        .endFloor = engine::addSaturating(engine::subtractSaturating(climb.floor, 1), floors),
                        .essence = engine::multiplySaturating(20, floors),
                        .diamonds = floors / REWARD_STEP * 5};
    // Nothing more can be swept while this sweep is stored, hence the zero.
    return {{"sweep_info", sweepInfo(call, 0)}};
}

/// The client asks for the prize when its countdown has ended; the server's clock need not agree to the second.
Record collectSweep(Call& call) {
    Climb& climb = call.player.state<Climb>();
    require(climb.sweep.has_value(), "There is no sweep to collect.");
    // Taking the sweep out of the state before paying means it pays once, and lets the closing
    // call to tower report no sweep.
    const Sweep sweep = *std::exchange(climb.sweep, std::nullopt);
    // The next fight is above the last swept floor. The best floor needs no change, as startSweep
    // does not let a sweep pass it.
    climb.floor = engine::addSaturating(sweep.endFloor, 1);
    call.player.grant({Gain::essence(sweep.essence), Gain::diamonds(sweep.diamonds)});
    climb.diamondsWon = engine::addSaturating(climb.diamondsWon, sweep.diamonds);
    return tower(call).add({{"user_info", call.userInfo()}});
}

// ---- Rankings ----

int bestFloorOf(Player& player) {
    // A computer's height is made up from its level and capped at the top: level 20 stands at
    // floor 13.
    return player.isComputer ? std::min(3 + player.level() / 2, TOP_FLOOR) : player.state<Climb>().best;
}

// Takes its own copy of the list, as it sorts and cuts it. Ties keep the incoming order.
Value rankingOf(std::vector<Player*> players) {
    std::ranges::stable_sort(players, std::greater(), [](Player* player) { return bestFloorOf(*player); });
    players.resize(std::min<std::size_t>(players.size(), RANKING_ROWS));
    return listOf(players, [](Player* player) {
        const OwnedCard& king = player->king();
        return Record{
            {"user_id", player->uid},       {"user_nickname", player->nickname}, {"user_icon", king.kind().icon()},
            {"user_color", king.color},     {"user_quality", king.kind().stars}, {"user_wave", bestFloorOf(*player)},
            {"user_level", player->level()}};
    });
}

Record showRankings(Call& call) {
    std::vector<Player*> friends = helpersOf(call);
    // Added last, the player ranks below helpers who have reached the same floor.
    friends.push_back(&call.player);
    std::vector<Player*> everybody = call.world.computers();
    for (Player* human : call.world.humans()) {
        if (human->isOpen(Unlock::Tower)) everybody.push_back(human);
    }
    return {{"friend_rank", rankingOf(friends)}, {"peak_rank", rankingOf(everybody)}};
}

void startDay(Call& call) {
    Climb& climb = call.player.state<Climb>();
    climb.resetsToday = 0;
    // The chosen friends stay as they were; clearing the counts gives them their full helps again.
    climb.helpsUsed.clear();
}

/// A veteran has been up to floor 12, and has started again from floor 6.
void climbSome(Call& call) {
    Climb& climb = call.player.state<Climb>();
    climb.best = 12;
    climb.floor = 6;
    climb.resetsToday = 1;
    climb.goldWon = 2400;
}

// climbOn is tied to the battle type that fight puts in its stakes, so the two must name the same
// one.
const Feature TOWER = Feature()
                          .command("team/team_main", tower)
                          .command("team/team_battle", fight)
                          .command("team/reset_team", reset)
                          .command("team/auto_invite_friend", pickFriends)
                          .command("team/invite_friend_battle", listFriends)
                          .command("team/update_invite_friend", chooseFriends)
                          .command("team/sweep_main", showSweep)
                          .command("team/sweep_battle", startSweep)
                          .command("team/sweep_award", collectSweep)
                          .command("team/rank_list", showRankings)
                          .battleEnded(BattleType::Tower, climbOn)
                          .veteran(climbSome)
                          .newDay(startDay);

}  // namespace
}  // namespace practice
