// Live matches: the lobby's commands, the week's standings and their prizes. The matches themselves are played
// through the match service.

#include "server/features/Matches.h"

#include <algorithm>
#include <ranges>
#include <set>
#include <string>

#include "server/Feature.h"
#include "server/features/Mail.h"
#include "server/features/MatchService.h"
#include "server/features/Realms.h"

namespace practice {
namespace {

constexpr int CHEERS_PER_WEEK = 3;
constexpr int RANKING_ROWS = 20;

/// What each place of the week earns. The last row holds for every place below it.
struct RankReward {
    const char* name;
    int lastPlace;
    Gains gains;
};

// Built once and kept, because prizesOf hands out references into it. The rows must stay in
// ascending order of lastPlace: both lookups take the first row that reaches the place.
const std::vector<RankReward>& rankRewards() {
    static const std::vector<RankReward> rewards = {
        {"1st place", 1, {Gain::diamonds(200), Gain::gold(50000)}},
        {"2nd place", 2, {Gain::diamonds(150), Gain::gold(30000)}},
        {"3rd place", 3, {Gain::diamonds(100), Gain::gold(20000)}},
        {"4th to 10th", 10, {Gain::diamonds(50), Gain::gold(10000)}},
        {"Below 10th", INT32_MAX, {Gain::gold(5000)}},
    };
    return rewards;
}

/// The first week whose standings have not been settled yet.
struct MatchWeeks {
    // Kept with the world, not with a player, so the first call of a new week settles it for
    // everybody.
    static constexpr const char* KEY = "match_weeks";
    void fields(Archive& archive) { archive("unsettled", unsettled); }
    int unsettled = 0;
};

struct Standing {
    Player* player;
    int weekWins;
    int weekCount;
};

/// The computers have a record too, so that a new server's ranking is not empty. It is the same every week.
Standing computerStanding(Player& player) {
    // Level 20 with uid 7 gives 11 matches and 11 * 5 / 8 = 6 wins. The factor runs from 3 to 7
    // eighths, so a computer never wins all its matches.
    const int count = player.level() / 2 + 1;
    return {&player, count * (player.uid % 5 + 3) / 8, count};
}

void rank(std::vector<Standing>& all) {
    std::ranges::stable_sort(all, [](const Standing& one, const Standing& other) {
        // More wins come first; among equal wins, fewer matches do, so 5 wins of 6 stand above 5
        // of 9. The sort is stable, and both callers list humans first, so a human stands above a
        // computer with the same counts.
        return std::pair(one.weekWins, -one.weekCount) > std::pair(other.weekWins, -other.weekCount);
    });
}

/// The standings of a week as its players' records still hold them.
std::vector<Standing> standingsOfWeek(World& world, int week) {
    std::vector<Standing> all;
    for (Player* player : world.humans()) {
        const Matches& matches = player->state<Matches>();
        // Read without startWeek, which would wipe the very counts that are being ranked. A player
        // whose record has another week is left out.
        if (matches.week == week) all.push_back({player, matches.weekWins, matches.weekCount});
    }
    for (Player* player : world.computers()) all.push_back(computerStanding(*player));
    rank(all);
    return all;
}

const Gains& prizesOf(int place) {
    // Place 4 fails the first three rows and gets the fourth, since 4 <= 10. The last row reaches
    // INT32_MAX, so the search always finds one and its result can be dereferenced.
    return std::ranges::find_if(rankRewards(), [place](const RankReward& reward) { return place <= reward.lastPlace; })
        ->gains;
}

/// Gives every player who played in a week that has ended the place that the week's standings give it, before any
/// record starts the new week and forgets its counts.
void settleWeeks(World& world) {
    MatchWeeks& weeks = world.state<MatchWeeks>();
    const int thisWeek = weekOf(world.now);
    // Makes repeated calls cheap: once a week has been settled, later calls in the following week
    // stop here.
    if (weeks.unsettled >= thisWeek) return;
    // More than one week can be waiting if nobody called in between. The set names each of them
    // once, however many players share it.
    std::set<int> ended;
    for (Player* player : world.humans()) {
        const Matches& matches = player->state<Matches>();
        // A record keeps its old week until startWeek reaches it. The lower bound stops such a
        // week from being ranked again when other players' counts for it are already gone.
        if (matches.weekCount > 0 && matches.week >= weeks.unsettled && matches.week < thisWeek) {
            ended.insert(matches.week);
        }
    }
    for (const int week : ended) {
        const std::vector<Standing> all = standingsOfWeek(world, week);
        for (std::size_t place = 0; place < all.size(); ++place) {
            // Computers take up places but earn nothing, so a human behind two of them is third.
            // Zero matches earn no prize either.
            if (all[place].player->isComputer || all[place].weekCount == 0) continue;
            Matches& matches = all[place].player->state<Matches>();
            matches.prizePlace = static_cast<int>(place) + 1;
        }
    }
    // Moves on last, after all the places have been written, and from here on the counts of those
    // weeks may be cleared.
    weeks.unsettled = thisWeek;
}

std::string ordinal(int place) {
    // The last two digits decide first, so 11, 12 and 13 get "th", as does 111, while 21 becomes
    // 21st.
    const int tens = place % 100;
    const char* suffix = tens >= 11 && tens <= 13 ? "th"
                         : place % 10 == 1        ? "st"
                         : place % 10 == 2        ? "nd"
                         : place % 10 == 3        ? "rd"
                                                  : "th";
    return std::to_string(place) + suffix;
}

/// The prizes of a place go straight to the player, and a mail says what they were for.
void payPrizes(Call& call, Matches& matches) {
    if (matches.prizePlace <= 0) return;
    const Gains& prizes = prizesOf(matches.prizePlace);
    call.player.grant(prizes);
    std::string list;
    for (const Gain& prize : prizes)
        list += (list.empty() ? "" : ", ") + std::to_string(prize.amount) + " " + prize.name();
    deliver(call.player,
            {.title = "Live match prizes",
             .content = "You took " + ordinal(matches.prizePlace) +
                        " place in the live matches of the week that has ended. Your prizes: " + list + ".",
             .from = "The Arena",
             .sent = call.world.now});
    // Clears the debt. matchesOf comes through here on each call, and without this the same prizes
    // would be granted again.
    matches.prizePlace = 0;
}

Standing standingOf(Call& call, Player& player) {
    if (player.isComputer) return computerStanding(player);
    Matches& matches = player.state<Matches>();
    // Clears last week's counts of whichever player is being listed, not just the caller's, so a
    // player who has not played this week stands with zero wins. It relies on settleWeeks having
    // run before.
    matches.startWeek(call.world.now);
    return {&player, matches.weekWins, matches.weekCount};
}

std::vector<Standing> standings(Call& call) {
    // Must come before the loop below, since standingOf starts the new week in the records and the
    // ended week could no longer be ranked.
    settleWeeks(call.world);
    std::vector<Standing> all;
    for (Player* player : call.world.humans()) all.push_back(standingOf(call, *player));
    for (Player* player : call.world.computers()) all.push_back(standingOf(call, *player));
    rank(all);
    return all;
}

int rankOf(Call& call) {
    const std::vector<Standing> all = standings(call);
    const auto own = std::ranges::find(all, &call.player, &Standing::player);
    return static_cast<int>(own - all.begin()) + 1;
}

Record showRecord(Call& call) {
    call.player.requireOpen(Unlock::Arena);
    const Matches& matches = matchesOf(call);
    return {
        {"pvp_data", {{"wins", matches.wins}, {"count", matches.count}, {"rank", rankOf(call)}, {"is_pvp_open", 0}}}};
}

Record showRanking(Call& call) {
    call.player.requireOpen(Unlock::Arena);
    // The caller's week has started by now, so standings will not empty own.cheered while the rows
    // are built from it.
    const Matches& own = matchesOf(call);
    Value rows = list();
    const std::vector<Standing> all = standings(call);
    for (const Standing& standing : all | std::views::take(RANKING_ROWS)) {
        Player& player = *standing.player;
        rows.append(Record{{"uid", player.uid},
                           {"icon", player.king().kind().icon()},
                           {"nickname", player.nickname},
                           {"quality", player.king().kind().stars},
                           {"sid", player.state<Realm>().server},
                           {"week_wins", standing.weekWins},
                           {"week_count", standing.weekCount},
                           {"is_cheer", std::ranges::count(own.cheered, player.uid) > 0 ? 1 : 0}});
    }
    return {{"pvp_rank_data", rows},
            {"user_data", {{"cheer_count", CHEERS_PER_WEEK}, {"cheer_num", static_cast<int>(own.cheered.size())}}}};
}

Record cheer(Call& call) {
    call.player.requireOpen(Unlock::Arena);
    Matches& own = matchesOf(call);
    const int uid = call.number("cheer_uid");
    const std::vector<Standing> all = standings(call);
    // Limited to the rows that showRanking sends, so a uid from further down is refused like an
    // unknown one. Both views look into the same vector, which makes the comparison with the end
    // valid.
    const auto ranked = std::ranges::find_if(all | std::views::take(RANKING_ROWS),
                                             [uid](const Standing& standing) { return standing.player->uid == uid; });
    require(ranked != std::ranges::end(all | std::views::take(RANKING_ROWS)), "That player is not in the ranking.");
    // The list holds the uids cheered this week, and startWeek empties it, which is what hands out
    // new cheers.
    require(own.cheered.size() < CHEERS_PER_WEEK, "You have no cheers left this week.");
    require(std::ranges::count(own.cheered, uid) == 0, "You have cheered for that player already.");
    own.cheered.push_back(uid);
    return {};
}

Record showRewards(Call& call) {
    call.player.requireOpen(Unlock::Arena);
    const int rank = rankOf(call);
    Value rows = list();
    Gains own;
    for (const RankReward& reward : rankRewards()) {
        rows.append(Record{{"name", reward.name}, {"gain", reward.gains}});
        // Keeps the first row that fits: rank 2 fails the first row, takes the second, and the
        // later rows find own filled.
        if (own.empty() && rank <= reward.lastPlace) own = reward.gains;
    }
    return {{"user_reward", own}, {"pvp_rank_reward", rows}};
}

// The new-day hook calls matchesOf just for its effects, so a player who opens no match screen
// still gets the prizes owed.
const Feature MATCHES = Feature()
                            .command("battle/pvp_record", showRecord)
                            .command("battle/pvp_rank", showRanking)
                            .command("battle/pvp_cheer", cheer)
                            .command("battle/pvp_reward_view", showRewards)
                            .newDay([](Call& call) { matchesOf(call); })
                            .service("match", startMatchService);

}  // namespace

// The order matters. Settling reads the counts that startWeek clears, and paying comes last so
// that a place found by this very call is paid at once.
Matches& matchesOf(Call& call) {
    settleWeeks(call.world);
    Matches& matches = call.player.state<Matches>();
    matches.startWeek(call.world.now);
    payPrizes(call, matches);
    return matches;
}

}  // namespace practice
