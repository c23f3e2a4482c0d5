/*
 * Runs four arenas in which a player fights others, some of them run by the computer, for gold,
 * points and places. The hub leads to a choice of opponents and then to a fight, either played out
 * or decided at once by comparing might. Both ways pay through enter, which packs the arena, rival
 * and points into the stakes' memo, and settle reads that memo once the battle has ended. The
 * ladder is one list of uids shared by the world; it also supplies the participants of the arenas
 * that are ranked by points.
 */
#include <algorithm>

#include "engine/base/Numbers.h"
#include "server/Feature.h"
#include "server/features/Broadcasts.h"

namespace practice {
namespace {

/// An arena's id is its kind + 1.
enum Kind { LADDER, SCORE, CHAMPION, FINALS, KIND_COUNT };

constexpr int FIGHT_POWER = 6;
constexpr int REFRESH_GOLD = 1000;
constexpr int DAILY_TICKETS = 5;
constexpr int OFFERED = 5;
constexpr int RANKING_ROWS = 20;
constexpr int LADDER_ROWS_ABOVE = 5;
constexpr int LADDER_ROWS_BELOW = 1;
constexpr const char* REWARD_PAGE = "/web/arena_rewards";

using Players = std::vector<Player*>;

struct Ladder {
    static constexpr const char* KEY = "arena_ladder";
    void fields(Archive& archive) { archive("uids", uids); }
    void seed(World& world) {
        // Inserting at the front reverses the order: the last of computers() gets first place.
        for (const Player* computer : world.computers()) uids.insert(uids.begin(), computer->uid);
    }

    /// From 1. A newcomer starts at the bottom.
    int rankOf(int uid) {
        // Even a query adds an unknown uid, so the search below finds it.
        if (std::ranges::find(uids, uid) == uids.end()) uids.push_back(uid);
        return static_cast<int>(std::ranges::find(uids, uid) - uids.begin()) + 1;
    }

    /// The best first.
    std::vector<int> uids;
};

struct Career {
    static constexpr const char* KEY = "arena";
    void fields(Archive& archive) { archive("points", points)("onLadder", onLadder); }

    std::map<Kind, int> points;
    // Set on the first look at the ladder's opponents. Having a rank is not enough for the daily
    // gold, since standings gives one in any arena.
    bool onLadder = false;
};

Kind kindOf(Call& call) {
    call.player.requireOpen(Unlock::Arena);
    const int id = call.number("arena_id");
    require(id >= 1 && id <= KIND_COUNT, "There is no such arena.");
    return static_cast<Kind>(id - 1);
}

int pointsOf(Player& player, Kind kind) {
    // Computers' points follow from their level and are not stored: level 10 has 120 in SCORE and
    // 50 elsewhere.
    return player.isComputer ? player.level() * (kind == SCORE ? 12 : 5) : player.state<Career>().points[kind];
}

int dailyGold(int rank, int level) {
    // Rank 1 at level 10 earns 3000 + 400 = 3400. The part for rank stops falling at 300, from
    // rank 28 on; the part for level is added after that floor.
    return std::max(3000 - 100 * (rank - 1), 300) + 40 * level;
}

Record userInfo(Call& call, Record more = {}) {
    return call.userInfo(more.add({{"tickets", call.player.owned({GainType::Tickets})}}));
}

Record playerRecord(const Player& player, int rank) {
    const OwnedCard& king = player.king();
    return {{"user_id", player.uid},    {"user_nickname", player.nickname},  {"user_icon", king.kind().icon()},
            {"user_color", king.color}, {"user_quality", king.kind().stars}, {"user_level", player.level()},
            {"user_ranking", rank}};
}

/// Everybody who has a place in this arena, the best first.
Players standings(Call& call, Kind kind) {
    Players players;
    Ladder& ladder = call.world.state<Ladder>();
    // Called for its side effect: it puts the player on the list before the list is read, so
    // callers can count on finding them.
    ladder.rankOf(call.player.uid);
    for (const int uid : ladder.uids) players.push_back(&call.world.player(uid));
    // The sort is stable, so players with equal points keep the ladder's order.
    if (kind != LADDER)
        std::ranges::stable_sort(players, std::greater(), [&](Player* player) { return pointsOf(*player, kind); });
    return players;
}

// ---- The hub ----

/// The hub has room for three arenas, so the finals take the champions' place at the weekend.
Record showHub(Call& call) {
    call.player.requireOpen(Unlock::Arena);
    const int weekday = (dayOf(call.world.now) + 3) % 7;  // Monday is 0.
    const bool weekend = weekday >= 5;
    // Today counts: Friday, weekday 4, gives 5 - 4 = 1, and Saturday gives 7 - 5 = 2.
    const int daysLeft = (weekend ? 7 : 5) - weekday;
    const std::string remaining = daysLeft == 1 ? "Last day" : std::to_string(daysLeft) + " days left";
    const auto arena = [](Kind kind, const char* name, const char* line, const std::string& time) {
        return Record{{"id", kind + 1}, {"type", kind},        {"is_open", 0},       {"name", name},
                      {"desc", line},   {"number_name", line}, {"remain_time", time}};
    };
    return {{"user_info", userInfo(call)},
            {"reward_link", call.options.gameUrl() + REWARD_PAGE},
            {"arena_info", list(arena(LADDER, "The Ladder", "Beat a rival and take their place", ""),
                                arena(SCORE, "Proving Grounds", "Every win earns points", ""),
                                weekend ? arena(FINALS, "Weekend Finals", "Take on the best", remaining)
                                        : arena(CHAMPION, "Champions' Ring", "One ticket a fight", remaining))}};
}

Page rewardPage(const Request&, const Options&) {
    return {"<h1>Arena rewards</h1><p>The Ladder pays gold every day: the higher your place and level, the more.</p>"};
}

// ---- Opponents ----

std::string assessment(const Player& opponent, const Player& player) {
    const int percent = 100 * Army::of(opponent).might() / std::max(Army::of(player).might(), 1);
    // The bounds belong to the lower band: 115 is an even match and 85 is within reach.
    return percent > 115 ? "A dangerous foe" : percent > 85 ? "An even match" : "Within your reach";
}

Players ladderRivals(Call& call) {
    const Players all = standings(call, LADDER);
    call.player.state<Career>().onLadder = true;
    const int own = call.world.state<Ladder>().rankOf(call.player.uid) - 1;
    // The player's own row is included. At rank 10, own is 9 and the slice takes indexes 4 to 10,
    // which are ranks 5 to 11; near the top or bottom it is clipped to the list.
    return {all.begin() + std::max(own - LADDER_ROWS_ABOVE, 0),
            all.begin() + std::min<std::ptrdiff_t>(own + 1 + LADDER_ROWS_BELOW, std::ssize(all))};
}

Players offeredRivals(Call& call, Kind kind) {
    const std::vector<int> seen = call.numbers("enemy_uidx");
    // The finals draw on the champions' standings and, as they skip the sort below, offer the best
    // of them.
    Players rivals = standings(call, kind == FINALS ? CHAMPION : kind);
    std::erase_if(rivals,
                  [&](const Player* rival) { return rival == &call.player || std::ranges::count(seen, rival->uid); });
    if (kind != FINALS) {
        // Prefers rivals two levels below the player: at level 10, level 8 has distance 0, levels
        // 7 and 9 have 1, and level 10 has 2.
        std::ranges::stable_sort(
            rivals, {}, [&](const Player* rival) { return std::abs(rival->level() + 2 - call.player.level()); });
    }
    rivals.resize(std::min<std::size_t>(rivals.size(), OFFERED));
    return rivals;
}

Record showOpponents(Call& call) {
    const Kind kind = kindOf(call);
    // Sending the uids already seen marks a refresh, which costs gold; the first look is free.
    if (call.has("enemy_uidx")) call.player.spend(Gain::gold(REFRESH_GOLD));
    const auto record = [&](const Player* rival) {
        return playerRecord(*rival, call.world.state<Ladder>().rankOf(rival->uid))
            .add({{"user_assess", assessment(*rival, call.player)}});
    };
    return {
        {"enemy_info", listOf(kind == LADDER ? ladderRivals(call) : offeredRivals(call, kind), record)},
        {"user_info",
         userInfo(call, {{"type", kind}, {"integral", pointsOf(call.player, kind)}, {"spend_power", FIGHT_POWER}})}};
}

// ---- Fights ----

/// Takes the price of the fight.
Stakes enter(Call& call, const Player& rival) {
    const Kind kind = kindOf(call);
    // Checked before spending, so a refused fight costs nothing.
    require(&rival != &call.player, "You cannot fight yourself.");
    call.player.spend(kind == CHAMPION ? Gain{GainType::Tickets, 1} : Gain::power(FIGHT_POWER));
    call.player.count("arena_fights");

    // Against level 20 a win gives 600 gold and 30 experience, and the memo holds 20 points. It
    // names the kind because BattleType::Arena covers three of the four.
    Stakes stakes{.type = kind == CHAMPION ? BattleType::ArenaTicket : BattleType::Arena,
                  .wins = {Gain::gold(200 + 20 * rival.level()), Gain::experience(10 + rival.level())},
                  .losses = {Gain::gold(50)},
                  .memo = {{"kind", kind}, {"rival", rival.uid}, {"points", 10 + rival.level() / 2}}};
    if (kind == SCORE || kind == CHAMPION) {
        stakes.wins.push_back(
            {kind == SCORE ? GainType::ArenaPoints : GainType::WinPoints, stakes.memo["points"].asInt()});
    }
    return stakes;
}

Record fight(Call& call) {
    const Player& rival = call.world.player(call.number("enemy_uid"));
    const Stakes stakes = enter(call, rival);
    return openBattle(call, stakes, Army::of(rival).shuffle(call.world.dice))
        .add({{"enemy_uid", rival.uid},
              {"arena_id", call.number("arena_id")},
              {"pvp_id", call.player.deeds["arena_fights"]},
              {"stage_tickets", 1}});
}

Record fightAutomatically(Call& call) {
    const Player& rival = call.world.player(call.number("enemy_uid"));
    const Stakes stakes = enter(call, rival);
    const bool won = Army::of(call.player).might() >= Army::of(rival).might();
    // Judged before decideBattle, as the experience won may raise the player's level.
    const bool isUpset = won && rival.level() > call.player.level();
    Record result = decideBattle(call, stakes, won);
    return result.add({{"pig_data", isUpset ? broadcast(call, "has toppled", rival.nickname) : list()},
                       {"user_info", userInfo(call)}});
}

void settle(Call& call, BattleOutcome& outcome) {
    if (!outcome.won) return;
    const auto kind = static_cast<Kind>(outcome.memo["kind"].asInt());
    int& points = call.player.state<Career>().points[kind];
    // The sum stops at the limit of int, where plain addition would overflow.
    points = engine::addSaturating(points, outcome.memo["points"].asInt());
    if (kind != LADDER) return;
    Ladder& ladder = call.world.state<Ladder>();
    const int own = ladder.rankOf(call.player.uid);
    const int rivals = ladder.rankOf(outcome.memo["rival"].asInt());
    // Only a win over someone higher changes places: rank 8 beating rank 5 trades with them, while
    // ranks 6 and 7 stay.
    if (rivals < own) std::swap(ladder.uids[own - 1], ladder.uids[rivals - 1]);
}

// ---- Rankings and rewards ----

Record showRanking(Call& call) {
    const Kind kind = kindOf(call);
    const Players all = standings(call, kind);
    const int count = static_cast<int>(all.size());
    const int own = static_cast<int>(std::ranges::find(all, &call.player) - all.begin());
    // Type 1 starts ten rows above the player: index 30 starts at 20 and lists ranks 21 to 40.
    // Otherwise the list starts at the top.
    const int first = call.number("arena_ranking_type") == 1 ? std::max(own - RANKING_ROWS / 2, 0) : 0;
    Value rows = list();
    for (int index = first; index < std::min(first + RANKING_ROWS, count); ++index) {
        rows.append(playerRecord(*all[index], index + 1).add({{"user_integral", pointsOf(*all[index], kind)}}));
    }
    return {{"arena_ranking", rows}};
}

Record showRewards(Call& call) {
    const int rank = call.world.state<Ladder>().rankOf(call.player.uid);
    const int level = call.player.level();
    const auto reward = [](int atRank, int atLevel) {
        return Record{{"ranking", atRank}, {"level", atLevel}, {"gold", dailyGold(atRank, atLevel)}};
    };
    // These use the same sum that startDay pays. For rank 8 at level 10 that is 2700 gold, with
    // 3200 five places up and 2740 one level up.
    return {{"user_gain", reward(rank, level)},
            {"first_gain", reward(1, level)},
            {"prep_gain", reward(std::max(rank - LADDER_ROWS_ABOVE, 1), level)},
            {"level_gain", reward(rank, level + 1)}};
}

void startDay(Call& call) {
    Player& player = call.player;
    // Tops up to five: a player with 3 tickets gains 2, while one with 7 gains none and loses
    // none.
    player.grant(Gain{GainType::Tickets, std::max(DAILY_TICKETS - player.owned({GainType::Tickets}), 0)});
    // This also runs for new players, who have not looked at the ladder yet and so get tickets but
    // no gold.
    if (!player.state<Career>().onLadder) return;
    player.grant(Gain::gold(dailyGold(call.world.state<Ladder>().rankOf(player.uid), player.level())));
}

const Feature ARENA = Feature()
                          .command("arena/arena_main", showHub)
                          .command("arena/arena_game", showOpponents)
                          .command("arena/arena_battle", fight)
                          .command("arena/auto_battle", fightAutomatically)
                          .command("arena/arena_ranking", showRanking)
                          .command("arena/ranking_reward", showRewards)
                          .battleEnded(BattleType::Arena, settle)
                          .battleEnded(BattleType::ArenaTicket, settle)
                          .page(REWARD_PAGE, rewardPage)
                          .newPlayer(startDay)
                          .newDay(startDay);

}  // namespace
}  // namespace practice
