/*
 * Runs a guild's war from sign-up to ranking, with the state kept in the guild's `war` record.
 * Signing up draws an opponent and starts that record afresh. While the war is being fought, each
 * member of the enemy guild is a stage, named by that member's uid, and the map, stage and attack
 * commands work on those. An attack opens a battle whose memo carries guild and stage, and
 * `stageFought` reads the memo back when the battle ends to count the star and write the stage's
 * log. Results and ranking are then worked out from those counts.
 */
#include <algorithm>
#include <set>

#include "engine/base/Numbers.h"
#include "server/Feature.h"
#include "server/features/Guild.h"

namespace practice {
namespace {

/// Stages on one page of the war map, and where they lie on its picture.
constexpr std::pair<double, double> STAGE_PLACES[] = {{0.12, 0.55}, {0.34, 0.22}, {0.56, 0.58}, {0.74, 0.2}};
// The pages of the map take these pictures in turn: 1, 2, 3, then 1 again.
constexpr int MAP_PICTURES = 3;
// Caps the stars taken from one stage, and also bounds what `computerStars` can yield, 0 to 3.
constexpr int MOST_STARS = 3;
constexpr int STAGE_BADGES = 20;

// The hour, the day and the three stars are written out as words here, so a change to the war's
// timing or to `MOST_STARS` must be made in this text too.
constexpr const char* WAR_RULE =
    "Officers sign the guild up. An hour later the war begins, against the guild that was drawn, and lasts a day.\n\n"
    "Every member of the other guild defends a stage with their guard deck. Each win on a stage takes one of its three "
    "stars; the guild with the most stars wins the war.\n\nSet your own guard deck before the war begins.";

// Being signed up is not enough: during the hour's wait, and after the war has ended, this refuses
// as well.
Guild& signedUpGuild(Call& call) {
    Guild& guild = ownGuild(call);
    require(guild.warState(call.world.now) == WarState::Fighting, "The war is not on.");
    return guild;
}

// The war stores its opponent as an id, and that guild may be gone by now, so the lookup is made
// anew and may end in a refusal.
Guild& enemyOf(Call& call, const Guild& guild) {
    Guild* enemy = call.world.state<Guilds>().find(guild.war.opponent);
    require(enemy != nullptr, "The other guild has broken up.");
    return *enemy;
}

// Returns the caller's own guild, not the enemy. The client may leave `attack_gid` out; if it is
// sent, it must match the current opponent.
Guild& attackedGuild(Call& call) {
    Guild& guild = signedUpGuild(call);
    require(!call.has("attack_gid") || call.number("attack_gid") == guild.war.opponent,
            "Your guild is not at war with that guild.");
    return guild;
}

/// The deck that defends a member's stage.
Deck guardDeck(Player& player) {
    // A stored deck whose king is 0 counts as not set. The battle deck can lack a king too, so
    // callers still have to check for it.
    const std::optional<Deck>& guard = player.state<GuildMember>().guard;
    return guard && guard->king != 0 ? *guard : player.battleDeck();
}

// A stage id is the uid of its defender. Checking it against the enemy's members keeps uids
// outside that guild from being used as stages.
int defenderOf(Call& call, const Guild& enemy) {
    const int uid = call.number("stage_id");
    require(enemy.has(uid), "There is no such stage.");
    return uid;
}

std::string stageName(const Player& defender) {
    return defender.nickname + "'s Keep";
}

// ---- The lobby ----

Record enterWar(Call& call) {
    Guild& guild = ownGuild(call);
    // The state goes out as the number of its `WarState`, so those values are part of what the
    // client reads. The opponent is 0 for a guild that has never signed up.
    return {{"member_type", guild.rankOf(call.player.uid)},
            {"war_state", static_cast<int>(guild.warState(call.world.now))},
            {"attack_gid", guild.war.opponent},
            {"war_rule", WAR_RULE}};
}

/// Draws the guild that comes after this one, so that every guild has its turn.
int drawOpponent(Call& call, const Guild& guild) {
    // With guilds 1, 2 and 5, guild 2 draws 5, and guild 5 finds nothing after it and wraps round
    // to 1. A guild that is alone wraps round to itself, which gives 0.
    const auto& all = call.world.state<Guilds>().byId;
    auto next = all.upper_bound(guild.id);
    if (next == all.end()) next = all.begin();
    return next->first == guild.id ? 0 : next->first;
}

// All refusals come before the first change, so a failed sign-up leaves the old war and its stars
// as they were.
Record joinWar(Call& call) {
    Guild& guild = ownGuild(call);
    // A lower number is a higher rank: 1 and 2 pass, 3 does not.
    require(guild.rankOf(call.player.uid) <= OFFICER, "Only the guild's officers may sign it up.");
    require(guild.warState(call.world.now) == WarState::SignUp, "Your guild is signed up already.");
    const int opponent = drawOpponent(call, guild);
    require(opponent != 0, "There is no other guild to fight.");
    // The last war's stars must be added before the next line replaces the record that holds them.
    // With 10 earlier stars and members who gained 2 and 3, the total becomes 15.
    for (const auto& [uid, stars] : guild.war.gained) guild.earlierStars += stars;
    // The fields not named here start empty, which clears the stage stars, the members' counts and
    // the stage logs.
    guild.war = {.signedUpAt = call.world.now, .opponent = opponent};
    addLog(guild, call.world.now, call.player.nickname + " signed the guild up for a war.");
    return {{"success", 1}};
}

Record deckData(Call& call) {
    Player& player = call.player;
    const Deck guard = guardDeck(player);
    Record data{{"group", list(Record{{"group_id", 1},
                                      {"id", guard.king},
                                      {"king_id", guard.king},
                                      {"group_open", 1},
                                      {"card_limit", deckSize(player.level())}})},
                {"card", list()},
                {"king", list()},
                {"user",
                 {{"card_count", player.cardCapacity},
                  {"card_num", static_cast<int>(player.cards.size())},
                  {"level_open_card", list()}}},
                {"user_info", call.userInfo()}};
    const Spares spares(player);
    // These are ids of owned cards, not of card kinds, so a second copy of a guarding card is not
    // marked.
    const std::set<int> guarding(guard.cards.begin(), guard.cards.end());
    for (const OwnedCard& card : player.cards) {
        Record record = cardRecord(spares, card);
        // A 0 from `cardRecord` is kept; any other value is replaced by the number of spares for
        // this card.
        record["material"] = record["material"] == 0 ? 0 : spares.countFor(card);
        const bool guards = guarding.contains(card.id);
        record["group"] = guards ? "1" : "";
        record["is_group"] = guards ? 1 : 0;
        // Kings and all other cards go out in separate lists.
        data[card.kind().type == CardType::King ? "king" : "card"].append(std::move(record));
    }
    return data;
}

/// Without a deck it only shows the one there is.
Record editGuard(Call& call) {
    // Called only for its refusal: a player without a guild can neither see nor set a guard deck
    // here.
    ownGuild(call);
    if (!call.has("king_id")) return deckData(call);
    Player& player = call.player;
    const int king = call.number("king_id");
    require(player.card(king).kind().type == CardType::King, "That card cannot lead a deck.");
    std::vector<int> ids = call.numbers("card_idx");
    // If the king is listed among the cards as well, it is dropped first. Otherwise it would use
    // up a slot in the size check and then fail the check on kings below.
    std::erase(ids, king);
    require(!ids.empty() && std::ssize(ids) <= deckSize(player.level()), "A guard deck holds 1 to a deck's cards.");
    for (const int id : ids) {
        // The count refuses duplicates: in 5, 8, 5 the first 5 is already found twice.
        require(player.card(id).kind().type != CardType::King && std::ranges::count(ids, id) == 1,
                "That card cannot fill a slot.");
    }
    // Stored only after every card has passed, so a refused deck leaves the previous one in place.
    player.state<GuildMember>().guard = Deck{king, ids};
    return deckData(call);
}

// ---- The map ----

Record showMap(Call& call) {
    Guild& guild = attackedGuild(call);
    Guild& enemy = enemyOf(call, guild);
    Record stages;
    Record pictures;
    const int perPage = static_cast<int>(std::size(STAGE_PLACES));
    // Places follow the order of the member list. With four to a page, index 5 lies on page 2 at
    // the second place; index 12 opens page 4, which shows picture 1 again. If a member leaves,
    // later stages move up, but their ids stay the same.
    for (int index = 0; index < std::ssize(enemy.members); ++index) {
        const std::string page = std::to_string(index / perPage + 1);
        const Player& defender = call.world.player(enemy.members[index]);
        const auto [x, y] = STAGE_PLACES[index % perPage];
        if (!stages.isMember(page)) stages[page] = list();
        stages[page].append(
            Record{{"stage_id", defender.uid}, {"stage_name", stageName(defender)}, {"pos_x", x}, {"pos_y", y}});
        pictures[page] = (index / perPage) % MAP_PICTURES + 1;
    }
    return {{"attack_gid", enemy.id}, {"stages", stages}, {"map_img", pictures}};
}

// Nothing stores this count: it is taken from the battles that human players have open. The
// battle's type is checked first because the memo's keys have this meaning only for guild wars.
int attacksOn(Call& call, int guildId, int stage) {
    int count = 0;
    for (const Player* human : call.world.humans()) {
        const std::optional<Stakes>& battle = human->battle;
        if (battle && battle->type == BattleType::GuildWar && battle->memo["guild"].asInt() == guildId &&
            battle->memo["stage"].asInt() == stage)
            ++count;
    }
    return count;
}

Record stageState(Call& call) {
    Guild& guild = attackedGuild(call);
    Record states;
    for (const int uid : enemyOf(call, guild).members) {
        // Looking up a stage that has lost no star yet adds it to the map with 0.
        states[std::to_string(uid)] =
            Record{{"gain_star", guild.war.stageStars[uid]}, {"attacking_cou", attacksOn(call, guild.id, uid)}};
    }
    return {{"stage_state", states}};
}

Record iconRecord(const Player& player, int cardId) {
    const OwnedCard& card = player.card(cardId);
    return {{"icon", card.kind().icon()}, {"color", card.color}};
}

Record stageDetail(Call& call) {
    Guild& guild = attackedGuild(call);
    const int uid = defenderOf(call, enemyOf(call, guild));
    Player& defender = call.world.player(uid);
    const Deck deck = guardDeck(defender);
    Record stage{{"stage_id", uid}, {"stage_name", stageName(defender)}, {"user_level", defender.level()}};
    // Without a king, the reply carries neither `king` nor `card_idx`.
    if (deck.king != 0) {
        stage["king"] = iconRecord(defender, deck.king);
        stage["card_idx"] = listOf(deck.cards, [&](int id) { return iconRecord(defender, id); });
    }
    return {{"stage", stage},
            {"logs", listOf(guild.war.stageLogs[uid], [](const GuildLog& log) { return Archive::save(log); })}};
}

Record attackStage(Call& call) {
    Guild& guild = signedUpGuild(call);
    const int uid = defenderOf(call, enemyOf(call, guild));
    // This only keeps a pointless attack from starting. Several members may fight the same stage
    // at once, so `stageFought` checks the limit again.
    require(guild.war.stageStars[uid] < MOST_STARS, "Every star of this stage has been taken.");
    Player& defender = call.world.player(uid);
    // `stageFought` and `attacksOn` read the memo by these keys, so they must change together.
    const Stakes stakes{.type = BattleType::GuildWar,
                        .wins = {Gain{GainType::GuildBadges, STAGE_BADGES}, Gain::gold(500), Gain::experience(20)},
                        .memo = {{"guild", guild.id}, {"stage", uid}}};
    return openBattle(call, stakes, Army::of(defender, guardDeck(defender)).shuffle(call.world.dice));
}

void stageFought(Call& call, BattleOutcome& outcome) {
    // The guild is found by the id in the memo, and may have gone while the battle was fought;
    // then there is nothing to record.
    Guild* guild = call.world.state<Guilds>().find(outcome.memo["guild"].asInt());
    if (!guild) return;
    const int stage = outcome.memo["stage"].asInt();
    std::vector<GuildLog>& logs = guild->war.stageLogs[stage];
    const std::string& name = call.player.nickname;
    // If two members attack a stage at 2 stars and both win, the first win makes it 3 and the
    // second is only logged as a win.
    if (outcome.won && guild->war.stageStars[stage] < MOST_STARS) {
        ++guild->war.stageStars[stage];
        // The stage's count and the member's count rise together; the first limits further stars,
        // the second feeds the results and the ranking.
        ++guild->war.gained[call.player.uid];
        logs.insert(logs.begin(), {logTime(call.world.now), name + " won and took a star."});
    } else {
        logs.insert(logs.begin(), {logTime(call.world.now), name + (outcome.won ? " won." : " was driven back.")});
    }
}

// ---- The results ----

/// Computers fight their wars by themselves: the same stars for the same guild and member.
int computerStars(int uid, int guildId) {
    // In 64 bits: a stored uid may be as high as an int goes.
    return static_cast<int>((std::int64_t{uid} * 5 + guildId) % (MOST_STARS + 1));
}

Record showResults(Call& call) {
    Guild& guild = ownGuild(call);
    require(guild.warState(call.world.now) == WarState::Ended, "The war is not over yet.");
    return {{"list", listOf(guild.members, [&](int uid) {
                 const Player& member = call.world.player(uid);
                 const bool computer = member.isComputer;
                 // A human's gain comes from the record of battles, a computer's from the formula.
                 // The lost star comes from the formula for both, cut down to 0 or 1 by the
                 // remainder.
                 return Record{{"name", member.nickname},
                               {"icon", member.king().kind().icon()},
                               {"type", guild.rankOf(uid)},
                               {"gain_star", computer ? computerStars(uid, guild.id) : guild.war.gained[uid]},
                               {"lost_star", computerStars(uid, guild.war.opponent) % 2}};
             })}};
}

// Adds the current war's stars of the human members to those carried over by `joinWar`. Computers'
// stars appear in the results but do not count here.
int starsOf(Call& call, Guild& guild) {
    int stars = guild.earlierStars;
    for (const int uid : guild.members) {
        if (!call.world.player(uid).isComputer) stars = engine::addSaturating(stars, guild.war.gained[uid]);
    }
    return stars;
}

Record showRanking(Call& call) {
    std::vector<Guild*> ranked;
    for (auto& [id, guild] : call.world.state<Guilds>().byId) ranked.push_back(&guild);
    // The guilds are gathered in order of id and the sort is stable, so guilds with equal stars
    // stay in that order.
    std::ranges::stable_sort(ranked, std::greater(), [&](Guild* guild) { return starsOf(call, *guild); });
    return {{"list", listOf(ranked,
                            [&](Guild* guild) {
                                return Record{{"name", guild->name},
                                              {"num", static_cast<int>(guild->members.size())},
                                              {"gain_star", starsOf(call, *guild)}};
                            })},
            {"max_member_num", GUILD_MEMBER_LIMIT}};
}

// The last entry is what leads a finished guild war battle to `stageFought`; its type must be the
// one `attackStage` puts in the stakes.
const Feature FEATURE = Feature()
                            .command("guild/enter_guild_war", enterWar)
                            .command("guild/join_war", joinWar)
                            .command("guild/edit_guard_card", editGuard)
                            .command("guild/map_stages", showMap)
                            .command("guild/stage_state", stageState)
                            .command("guild/stage_detail", stageDetail)
                            .command("guild/battle", attackStage)
                            .command("guild/guild_war_result", showResults)
                            .command("guild/guild_war_ranking", showRanking)
                            .battleEnded(BattleType::GuildWar, stageFought);

}  // namespace
}  // namespace practice
