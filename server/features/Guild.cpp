/*
 * Runs the guilds: founding and joining them, the hall and its ranks, donations, each member's own
 * shop and the boss that the members fight. FEATURE at the end ties command names and events to
 * the handlers, which mostly find the caller's guild with ownGuild, test the request with require
 * and answer with a Record. Membership is stored twice, in the Guild (members and ranks) and in
 * the player's GuildMember (guildId), and join and leave change both sides together. A boss fight
 * spans two calls: fightBoss opens the battle with the guild's id in its memo, and bossFought
 * later reads that id back to settle it.
 */
#include "server/features/Guild.h"

#include <algorithm>
#include <cctype>
#include <ctime>

#include "server/Feature.h"
#include "server/features/Friends.h"
#include "server/world/Ids.h"

namespace practice {

// ---- The state ----

void GuildWar::fields(Archive& archive) {
    archive("signedUpAt", signedUpAt)("opponent", opponent)("stageStars", stageStars)("gained", gained)("lost", lost)(
        "stageLogs", stageLogs);
}

// A smaller number is a higher rank, from LEADER down to MEMBER. A uid without a rank gives 0,
// which compares as higher than the leader, so callers that compare ranks must first know that the
// player belongs to the guild.
int Guild::rankOf(int uid) const {
    const auto rank = ranks.find(uid);
    return rank == ranks.end() ? 0 : rank->second;
}

bool Guild::has(int uid) const {
    return std::ranges::count(members, uid) > 0;
}

// The state is worked out from the clock and not stored. With a sign-up at time t, t + 30 minutes
// is SignedUp, t + 1 hour is already Fighting, t + 24 hours is Ended, and from t + 48 hours a new
// sign-up is possible though signedUpAt still holds the old time. A signedUpAt of 0 means that
// there was no sign-up.
WarState Guild::warState(Time now) const {
    if (war.signedUpAt == 0) return WarState::SignUp;
    const Time since = now - war.signedUpAt;
    if (since < HOUR) return WarState::SignedUp;
    if (since < DAY) return WarState::Fighting;
    if (since < 2 * DAY) return WarState::Ended;
    return WarState::SignUp;
}

void Guild::fields(Archive& archive) {
    archive("id", id)("name", name)("notice", notice)("members", members)("ranks", ranks)("logs", logs)(
        "applications", applications)("bossDown", bossDown)("war", war)("earlierStars", earlierStars);
}

void Guilds::fields(Archive& archive) {
    archive("byId", byId)("lastGuildId", lastGuildId)("lastApplicationId", lastApplicationId);
}

// For ids that a client sends: an unknown id ends in a message for the player. Code that can carry
// on without the guild uses find and tests for null.
Guild& Guilds::guild(int id) {
    Guild* found = find(id);
    require(found != nullptr, "There is no such guild.");
    return *found;
}

Guild* Guilds::find(int id) {
    const auto guild = byId.find(id);
    return guild == byId.end() ? nullptr : &guild->second;
}

void GuildMember::fields(Archive& archive) {
    archive("guildId", guildId)("guard", guard)("shop", shop)("lastShopEntry", lastShopEntry)("shopRefreshes",
                                                                                              shopRefreshes);
}

// The text is in UTC and has no year, for example "03-07 18:05". Since logs keep this text and not
// the time itself, their order comes from where addLog inserts them and cannot be restored by
// sorting.
std::string logTime(Time now) {
    const std::time_t seconds = now;
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%m-%d %H:%M", &parts);
    return text;
}

// The newest entry goes to the front, so cutting the list down to KEPT drops the oldest one. The
// guild must still exist, so log a departure before calling leave.
void addLog(Guild& guild, Time now, const std::string& content) {
    constexpr std::size_t KEPT = 50;
    guild.logs.insert(guild.logs.begin(), {logTime(now), content});
    if (guild.logs.size() > KEPT) guild.logs.resize(KEPT);
}

// A player in no guild has guildId 0, so this relies on no guild ever being stored under 0.
// Handlers that ignore the result call it just to refuse players without a guild.
Guild& ownGuild(Call& call) {
    Guild* guild = call.world.state<Guilds>().find(call.player.state<GuildMember>().guildId);
    require(guild != nullptr, "You are not in a guild.");
    return *guild;
}

namespace {

// An id counts as taken if an application in any guild has it, not just in the guild applied to.
// admitByComputers compares the ids of applications to different guilds, so they have to be unique
// across all of them.
int newApplicationId(Guilds& all) {
    return nextId(all.lastApplicationId, [&](int taken) {
        return std::ranges::any_of(all.byId, [taken](const auto& entry) {
            return std::ranges::count(entry.second.applications, taken, &GuildApplication::id) > 0;
        });
    });
}

// CREATE_INTRO repeats this price as plain text, so change both together.
constexpr int CREATE_DIAMONDS = 200;
constexpr int DONATION_GOLD = 5000;
constexpr int DONATION_BADGES = 50;
constexpr int DAILY_DONATIONS = 3;
// Slots 0 and 1 hold whole cards and slots 2 to 5 hold pieces; stockEntry decides this by slot
// number.
constexpr int SHOP_SIZE = 6;
constexpr int REFRESH_DIAMONDS = 20;
constexpr int BOSS_LEVEL = 32;
/// Every fight of the boss, won or lost, earns a guild badge for so much damage dealt to it.
constexpr int DAMAGE_PER_BADGE = 5;
// fightBoss sends this share to the client and badgesForDamage pays by it, so the figure shown and
// the badges paid come from one constant.
constexpr double BOSS_DAMAGE_SHARE = 1.0 / DAMAGE_PER_BADGE;
constexpr int BOSS_SLAYER_BADGES = 30;
// Compared with the size of the string, which counts bytes, so a character of several bytes uses
// up several. The message in createGuild repeats the number.
constexpr std::size_t NAME_LIMIT = 24;

constexpr const char* SEEDED_GUILDS[] = {"Iron Wolves", "Silver Dawn", "Ember Crown", "Tidewatch"};
constexpr int SEEDED_MEMBERS = 5;
constexpr const char* CREATE_INTRO =
    "Found a guild of your own for 200 diamonds. Its members donate to it, fight its boss together, defend each "
    "other's stages and win stars from other guilds in its wars.\n\nType the name of your guild into the field above.";

}  // namespace

// Fills each seeded guild with computer players taken from the end of the list. It sets members,
// ranks and guildId itself instead of calling join, so the log gets one founding entry and no line
// for each member.
void Guilds::seed(World& world) {
    const std::vector<Player*> computers = world.computers();
    for (int index = 0; index < std::ssize(SEEDED_GUILDS); ++index) {
        const int id = nextId(lastGuildId, [&](int taken) { return byId.contains(taken); });
        Guild& guild = byId[id];
        guild.id = id;
        guild.name = SEEDED_GUILDS[index];
        guild.notice = "Welcome to the " + guild.name + "! Donate every day and join each war.";
        for (int member = 0; member < SEEDED_MEMBERS; ++member) {
            // Numbers the seats across all guilds: member 2 of guild 1 has seat 1 * 5 + 2 = 7 and
            // gets the eighth computer from the end. No computer can therefore land in two guilds.
            const std::size_t at = static_cast<std::size_t>(index) * SEEDED_MEMBERS + member;
            // Must come before the index below, which is unsigned and would wrap around once the
            // computers run out. The remaining seats, or whole guilds, then stay empty.
            if (at >= computers.size()) break;
            Player& computer = *computers[computers.size() - 1 - at];
            guild.members.push_back(computer.uid);
            guild.ranks[computer.uid] = member == 0 ? LEADER : member == 1 ? OFFICER : MEMBER;
            computer.state<GuildMember>().guildId = guild.id;
            computer.tokens[GainType::GuildBadges] = 10 * computer.level();
        }
        // Gives the four guilds 12, 9, 6 and 3 stars. A fifth name would start at 0 and a sixth
        // below it.
        guild.earlierStars = 12 - 3 * index;
        if (!guild.members.empty()) {
            addLog(guild, world.now, world.player(guild.members.front()).nickname + " founded the guild.");
        }
    }
}

namespace {

Guilds& guilds(Call& call) {
    return call.world.state<Guilds>();
}

GuildMember& membership(Player& player) {
    return player.state<GuildMember>();
}

int badges(const Player& player) {
    return player.owned({GainType::GuildBadges});
}

/// An officer's or the leader's right.
void requireRank(const Guild& guild, const Player& player, int rank) {
    require(guild.rankOf(player.uid) <= rank, "Only the guild's officers may do that.");
}

// Checks neither the member limit nor whether the player is in a guild already, and leaves pending
// applications in place; callers take care of all three. Adding at the end keeps members in order
// of joining, which leave relies on to choose a new leader.
void join(Guild& guild, Player& player, int rank, Time now) {
    guild.members.push_back(player.uid);
    guild.ranks[player.uid] = rank;
    membership(player).guildId = guild.id;
    addLog(guild, now, player.nickname + (rank == LEADER ? " founded the guild." : " joined the guild."));
}

// The guild may be gone afterwards: when the last member leaves it is erased, and the caller's
// reference to it dangles. Use the guild after this call only if another member is sure to remain.
void leave(World& world, Guild& guild, Player& player) {
    std::erase(guild.members, player.uid);
    guild.ranks.erase(player.uid);
    membership(player).guildId = 0;
    // The wares go but lastShopEntry stays, so showShop does not stock the shop free again for a
    // player who leaves and joins another guild.
    membership(player).shop.clear();
    if (guild.members.empty()) {
        world.state<Guilds>().byId.erase(guild.id);
        return;
    }
    // A guild always has its leader: the longest-standing member takes over.
    if (std::ranges::none_of(guild.ranks, [](const auto& rank) { return rank.second == LEADER; })) {
        guild.ranks[guild.members.front()] = LEADER;
    }
}

std::string loginText(const Player& member, Time now) {
    // Computers have no real visits, so their absence is made up from the uid and stays the same
    // from call to call. Uid 13 gives 13 % 9 = 4 hours and 20 minutes, shown as "4 h ago"; a
    // multiple of 9 gives "20 min ago". The 20 minutes keep a computer from showing as online.
    const Time away = member.isComputer ? (member.uid % 9) * HOUR + 20 * MINUTE : now - member.lastSeen;
    if (away < 10 * MINUTE) return "Online";
    if (away < HOUR) return std::to_string(away / MINUTE) + " min ago";
    if (away < DAY) return std::to_string(away / HOUR) + " h ago";
    return std::to_string(away / DAY) + " days ago";
}

/// `viewer` is the player who looks at the hall: whether the member is their friend decides the add-friend button.
Record memberRecord(World& world, const Guild& guild, int uid, Player& viewer) {
    Player& member = world.player(uid);
    const bool isFriend = viewer.state<Friendships>().friends.contains(uid);
    return {{"uid", uid},
            {"nickname", member.nickname},
            {"icon", member.king().kind().icon()},
            {"level", member.level()},
            {"login_time", loginText(member, world.now)},
            {"devote", badges(member)},
            {"type", guild.rankOf(uid)},
            {"is_friend", isFriend ? 1 : 0}};
}

Record hallData(Call& call) {
    Guild& guild = ownGuild(call);
    Value members = list();
    // The leader and the officers come first.
    std::vector<int> uids = guild.members;
    // Sorts a copy, as the guild's own order records who joined first. The sort is stable, so
    // members of equal rank stay in that order.
    std::ranges::stable_sort(uids, {}, [&](int uid) { return guild.rankOf(uid); });
    for (const int uid : uids) members.append(memberRecord(call.world, guild, uid, call.player));
    return {{"guild",
             {{"id", guild.id},
              {"name", guild.name},
              {"desc", guild.notice},
              {"max_member_num", GUILD_MEMBER_LIMIT},
              {"my_devote", badges(call.player)},
              {"apply_num", static_cast<int>(guild.applications.size())},
              {"type", guild.rankOf(call.player.uid)}}},
            {"members", members},
            {"logs", listOf(guild.logs, [](const GuildLog& log) { return Archive::save(log); })},
            {"user_info", call.userInfo()}};
}

// Returns 0 if the player has no application here. Callers use that as a yes or no, so 0 must
// never be given out as an application id.
int pendingApplication(Call& call, const Guild& guild) {
    for (const GuildApplication& application : guild.applications) {
        if (application.uid == call.player.uid) return application.id;
    }
    return 0;
}

std::string lowered(std::string text) {
    // The lambda takes an unsigned char because std::tolower has undefined behaviour for negative
    // values, which bytes above 127 can be where char is signed.
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Finds the keyword anywhere in a name, whatever the case: "WOLV" finds "Iron Wolves". An empty
// keyword is part of every name and so lists all guilds. Each row carries the caller's own
// application id, or 0.
Value guildList(Call& call, const std::string& keyword) {
    Value list = practice::list();
    for (const auto& [id, guild] : guilds(call).byId) {
        if (lowered(guild.name).find(lowered(keyword)) == std::string::npos) continue;
        list.append(Record{{"id", id},
                           {"name", guild.name},
                           {"nums", static_cast<int>(guild.members.size())},
                           {"apply_id", pendingApplication(call, guild)}});
    }
    return list;
}

// ---- Joining ----

bool runByComputers(World& world, const Guild& guild) {
    return std::ranges::none_of(guild.members,
                                [&](int uid) { return guild.rankOf(uid) <= OFFICER && !world.player(uid).isComputer; });
}

/// The officers of a guild that only computers run answer an application while its sender is away: at their next
/// visit the sender is a member of the first such guild they asked that still has room. Guilds with a human officer
/// wait for that officer.
void admitByComputers(Call& call) {
    Guilds& all = guilds(call);
    std::vector<std::pair<int, Guild*>> asked;
    for (auto& [id, guild] : all.byId) {
        if (const int application = pendingApplication(call, guild)) asked.emplace_back(application, &guild);
    }
    // Pairs sort by their first part, so the application with the lowest id is tried first,
    // whatever the order of the guilds in byId.
    std::ranges::sort(asked);
    for (const auto& [application, guild] : asked) {
        // A full guild or one with a human officer is passed over, and the application to it stays
        // pending unless a later guild in the list admits the player.
        if (!runByComputers(call.world, *guild) || std::ssize(guild->members) >= GUILD_MEMBER_LIMIT) continue;
        join(*guild, call.player, MEMBER, call.world.now);
        // Once in a guild, the player must not be admitted to a second one, so the applications
        // everywhere are withdrawn, including the one just granted.
        for (auto& [id, other] : all.byId) {
            std::erase_if(other.applications, [&](const auto& pending) { return pending.uid == call.player.uid; });
        }
        return;
    }
}

Record showGuild(Call& call) {
    call.player.requireOpen(Unlock::Guild);
    // This may put the player in a guild, which is why guildId is read afresh on the next line. An
    // admitted player sees the hall at once.
    if (membership(call.player).guildId == 0) admitByComputers(call);
    if (membership(call.player).guildId != 0) return hallData(call);
    return {{"guild_list", guildList(call, "")},
            {"max_member_num", GUILD_MEMBER_LIMIT},
            {"create_intro", CREATE_INTRO},
            {"user_info", call.userInfo()}};
}

Record searchGuilds(Call& call) {
    return {{"guild_list", guildList(call, call.text("keyword"))}, {"max_member_num", GUILD_MEMBER_LIMIT}};
}

Record applyToGuild(Call& call) {
    call.player.requireOpen(Unlock::Guild);
    require(membership(call.player).guildId == 0, "You are in a guild already.");
    Guild& guild = guilds(call).guild(call.number("gid"));
    require(pendingApplication(call, guild) == 0, "You have applied to this guild already.");
    // Only present members count against the limit here. The guild can fill up while the
    // application waits, so whoever admits the player later checks again.
    require(std::ssize(guild.members) < GUILD_MEMBER_LIMIT, "This guild is full.");
    const int id = newApplicationId(guilds(call));
    guild.applications.push_back({id, call.player.uid});
    return {{"apply_id", id}};
}

Record createGuild(Call& call) {
    call.player.requireOpen(Unlock::Guild);
    require(membership(call.player).guildId == 0, "You are in a guild already.");
    const std::string name = call.text("name");
    require(!name.empty() && name.size() <= NAME_LIMIT, "A guild's name has 1 to 24 letters.");
    for (const auto& [id, guild] : guilds(call).byId) {
        // Names are compared in lower case, so "iron wolves" is refused while "Iron Wolves"
        // exists. The loop runs before the diamonds are spent, so a name already taken costs
        // nothing.
        require(lowered(guild.name) != lowered(name), "There is a guild of that name already.");
    }
    call.player.spend(Gain::diamonds(CREATE_DIAMONDS));
    Guilds& all = guilds(call);
    const int id = nextId(all.lastGuildId, [&](int taken) { return all.byId.contains(taken); });
    Guild& guild = all.byId[id];
    guild.id = id;
    guild.name = name;
    join(guild, call.player, LEADER, call.world.now);
    // The player's applications elsewhere are void now.
    for (auto& [id, other] : all.byId) {
        std::erase_if(other.applications, [&](const auto& application) { return application.uid == call.player.uid; });
    }
    return hallData(call);
}

// ---- The hall ----

Record modifyNotice(Call& call) {
    Guild& guild = ownGuild(call);
    requireRank(guild, call.player, OFFICER);
    const std::string notice = call.text("notice");
    require(notice.size() <= Guild::NOTICE_MAX_BYTES, "That notice is too long.");
    guild.notice = notice;
    return {};
}

Record exitGuild(Call& call) {
    Guild& guild = ownGuild(call);
    // Logged before leave, because the guild no longer exists after it if this was the last
    // member.
    addLog(guild, call.world.now, call.player.nickname + " left the guild.");
    leave(call.world, guild, call.player);
    return {{"user_info", call.userInfo()}};
}

/// The member whom a manager acts on, who must rank below the manager.
Player& managedMember(Call& call, Guild& guild) {
    const int uid = call.number("mem_uid");
    require(guild.has(uid), "That player is not in your guild.");
    require(guild.rankOf(uid) > guild.rankOf(call.player.uid), "You cannot manage a member of your rank or above.");
    return call.world.player(uid);
}

Record removeMember(Call& call) {
    Guild& guild = ownGuild(call);
    requireRank(guild, call.player, OFFICER);
    Player& member = managedMember(call, guild);
    addLog(guild, call.world.now, member.nickname + " was removed from the guild by " + call.player.nickname + ".");
    // The guild outlives this call, because the manager is still a member, so hallData can read it
    // afterwards.
    leave(call.world, guild, member);
    return hallData(call);
}

// Only the leader gets past requireRank, and managedMember rules out the leader as the target. The
// leader's rank can therefore change here only by handing it on, which keeps exactly one leader.
Record setMemberLevel(Call& call) {
    Guild& guild = ownGuild(call);
    requireRank(guild, call.player, LEADER);
    Player& member = managedMember(call, guild);
    const int rank = call.number("type");
    // Also keeps `rank` within NEW_RANK below, where it is the index.
    require(rank >= LEADER && rank <= MEMBER, "There is no such rank.");
    guild.ranks[member.uid] = rank;
    // A guild has one leader: who makes another the leader steps down to officer.
    if (rank == LEADER) guild.ranks[call.player.uid] = OFFICER;
    static constexpr const char* NEW_RANK[] = {"", " leads the guild now.", " was made an officer.",
                                               " is a member again."};
    addLog(guild, call.world.now, member.nickname + NEW_RANK[rank]);
    return hallData(call);
}

// ---- Applications ----

Value applicationList(Call& call, const Guild& guild) {
    return listOf(guild.applications, [&](const GuildApplication& application) {
        const Player& applicant = call.world.player(application.uid);
        return Record{{"id", application.id},
                      {"nickname", applicant.nickname},
                      {"icon", applicant.king().kind().icon()},
                      {"level", applicant.level()}};
    });
}

Record showApplications(Call& call) {
    Guild& guild = ownGuild(call);
    requireRank(guild, call.player, OFFICER);
    return {{"apply_list", applicationList(call, guild)}};
}

// A type of 1 admits the applicant and any other value turns them down. Either way the application
// is removed, and the reply lists those that remain.
Record handleApplication(Call& call) {
    Guild& guild = ownGuild(call);
    requireRank(guild, call.player, OFFICER);
    const int id = call.number("apply_id");
    const auto application = std::ranges::find(guild.applications, id, &GuildApplication::id);
    require(application != guild.applications.end(), "That application has been answered already.");
    // Copied out because the erase below invalidates the iterator, while the uid is still needed
    // to find the applicant and to clear their other applications.
    const int uid = application->uid;
    guild.applications.erase(application);
    Player& applicant = call.world.player(uid);
    if (call.number("type") == 1) {
        require(membership(applicant).guildId == 0, "That player has joined another guild.");
        require(std::ssize(guild.members) < GUILD_MEMBER_LIMIT, "Your guild is full.");
        join(guild, applicant, MEMBER, call.world.now);
        for (auto& [gid, other] : guilds(call).byId) {
            std::erase_if(other.applications, [&](const auto& pending) { return pending.uid == uid; });
        }
    }
    return {{"apply_list", applicationList(call, guild)}};
}

// ---- Donations ----

Record grades(Call& call) {
    return {{"price", DONATION_GOLD},
            {"value", DONATION_BADGES},
            {"times", std::max(DAILY_DONATIONS - call.player.today["guild_donations"], 0)}};
}

/// Without a price it only shows the offer.
Record donate(Call& call) {
    Guild& guild = ownGuild(call);
    if (!call.has("stone")) return {{"grades", grades(call)}};
    // The client sends back the price it showed, in gold despite the parameter's name. If the
    // price has changed since, the donation is refused instead of taking a sum the player did not
    // see.
    require(call.number("stone") == DONATION_GOLD, "The price of a donation has changed.");
    require(call.player.today["guild_donations"] < DAILY_DONATIONS, "You have donated all you may today.");
    call.player.spend(Gain::gold(DONATION_GOLD));
    call.player.grant(Gain{GainType::GuildBadges, DONATION_BADGES});
    // Must come before grades builds the reply, which subtracts this count to show the donations
    // left today.
    call.player.count("guild_donations");
    addLog(guild, call.world.now,
           call.player.nickname + " donated " + std::to_string(DONATION_GOLD) + " gold to the guild.");
    return {{"grades", grades(call)}, {"user_info", call.userInfo()}};
}

// ---- The shop ----

GuildShopEntry stockEntry(Call& call, int slot) {
    GuildMember& member = membership(call.player);
    // The new id must differ from those on the shelf, as exchangeGoods finds an entry by id alone.
    // restock adds the entries one at a time, so this check sees the slots filled before.
    GuildShopEntry entry{.id = nextId(member.lastShopEntry, [&](int taken) {
                             return std::ranges::count(member.shop, taken, &GuildShopEntry::id) > 0;
                         })};
    const std::vector<int> cids = fighters(slot < 2 ? 3 : 2, slot < 2 ? 5 : 4);
    entry.cid = call.world.dice.pick(cids);
    const int stars = cardTemplate(entry.cid).stars;
    if (slot < 2) {
        entry.type = 1;
        entry.price = 100 * stars;
    } else {
        entry.type = slot % 2 == 0 ? 0 : 2;
        entry.count = entry.type == 0 ? 5 : 10;
        entry.price = 4 * entry.count * stars;
    }
    return entry;
}

// Replaces the whole shelf, including wares not yet bought. It charges nothing and counts nothing;
// refreshShop does both before calling it.
void restock(Call& call) {
    GuildMember& member = membership(call.player);
    member.shop.clear();
    for (int slot = 0; slot < SHOP_SIZE; ++slot) member.shop.push_back(stockEntry(call, slot));
}

Record shopEntryRecord(const GuildShopEntry& entry) {
    const CardTemplate& card = cardTemplate(entry.cid);
    // Type 1 is a whole card; types 0 and 2 are both pieces and are described alike, differing in
    // their count.
    const bool whole = entry.type == 1;
    return {{"id", entry.id},
            {"type", entry.type},
            {"name", whole ? std::string(card.name) : std::to_string(entry.count) + " pieces of " + card.name},
            {"desc", whole ? std::string(card.description) : "Collect them to make the card."},
            {"icon", card.icon()},
            {"quality", card.stars},
            {"price", entry.price},
            {"card", cardRecord(entry.cid)}};
}

Record shopData(Call& call) {
    GuildMember& member = membership(call.player);
    return {{"user",
             {{"refresh_num", std::max(SHOP_REFRESHES - member.shopRefreshes, 0)},
              {"refresh_diamond", REFRESH_DIAMONDS},
              {"diamond", call.player.diamonds}}},
            {"shop", listOf(member.shop, shopEntryRecord)}};
}

Record showShop(Call& call) {
    ownGuild(call);
    // A shop bought out stays empty until a paid refresh or the next day; only the very first visit stocks it free.
    if (membership(call.player).lastShopEntry == 0) restock(call);
    return shopData(call);
}

Record refreshShop(Call& call) {
    ownGuild(call);
    GuildMember& member = membership(call.player);
    require(member.shopRefreshes < SHOP_REFRESHES, "The shop has no more new wares today.");
    call.player.spend(Gain::diamonds(REFRESH_DIAMONDS));
    ++member.shopRefreshes;
    restock(call);
    return shopData(call).add({{"user_info", call.userInfo()}});
}

Record exchangeGoods(Call& call) {
    ownGuild(call);
    std::vector<GuildShopEntry>& shop = membership(call.player).shop;
    const auto entry = std::ranges::find(shop, call.number("shop_id"), &GuildShopEntry::id);
    require(entry != shop.end(), "That is no longer for sale.");
    // The price comes from the stored entry and not from the client, which sends only the id.
    call.player.spend(Gain{GainType::GuildBadges, entry->price});
    call.player.grant(entry->type == 1 ? Gain::card(entry->cid) : Gain::fragments(entry->cid, entry->count));
    // Comes last because price, card and count are read through this iterator. Removing the entry
    // means that it sells once.
    shop.erase(entry);
    return {{"user", Record{{"devote", badges(call.player)}}}, {"user_info", call.userInfo()}};
}

// ---- The boss ----

int bossCid() {
    // Takes the first dragon that fits, or the first fighter of any race if there is no such
    // dragon. fightBoss, bossHealth and showBoss all arrive here, so the picture and the fight
    // show the same card.
    const std::vector<int> dragons = fighters(5, 5, Race::Dragon);
    return dragons.empty() ? fighters(5, 5).front() : dragons.front();
}

Guild& bossGuild(Call& call) {
    Guild& guild = ownGuild(call);
    // The client names the guild it is showing. If the player has changed guilds since, the
    // request is refused instead of acting on the new guild's boss.
    require(call.number("gid") == guild.id, "That is not your guild's boss.");
    return guild;
}

std::string bossRule() {
    return "The guild's boss wakes every day. Any member may fight it as often as they like. Every fight, won or lost, "
           "earns a guild badge for each " +
           std::to_string(DAMAGE_PER_BADGE) + " points of damage dealt to it, and whoever slays it wins " +
           std::to_string(BOSS_SLAYER_BADGES) +
           " badges more.\n\nA slain boss rests until a member brings it back with an energy stone.";
}

Record showBoss(Call& call) {
    const Guild& guild = bossGuild(call);
    return {{"gid", guild.id},
            {"title", "The Ancient Wyrm"},
            {"icon", cardTemplate(bossCid()).icon()},
            {"desc", guild.bossDown ? "Slain. Bring it back with an energy stone."
                                    : "Level " + std::to_string(BOSS_LEVEL) + ". Tap to fight it."},
            {"is_refresh", guild.bossDown ? 1 : 0},
            {"stone", call.player.owned({GainType::EnergyStones})},
            {"rule", bossRule()}};
}

// fightBoss and bossHealth both build the army here from the same guild id. Keep it the one place
// that shapes the boss, as the limit on reported damage is read from this army.
Army bossArmy(int guildId) {
    Army boss = Army::generate(BOSS_LEVEL, guildId, Race::Dragon);
    boss.king = {.cid = bossCid(), .color = 2};
    return boss;
}

/// The damage that a fight can deal: the boss's king has no more hit points than this.
int bossHealth(int guildId) {
    // Entry 0 of the army's record is the king. If no whole number can be read there the result is
    // 0, and bossFought then pays no badges for damage.
    return wholeNumber(bossArmy(guildId).record()[0]["hp"]).value_or(0);
}

Record fightBoss(Call& call) {
    const Guild& guild = bossGuild(call);
    require(!guild.bossDown, "The boss has been slain. Bring it back first.");
    const Army boss = bossArmy(guild.id);
    // The stakes hold only the fixed prizes. Badges for damage are not known until the fight ends,
    // so bossFought adds them. The memo carries the guild id over to that call.
    const Stakes stakes{
        .type = BattleType::GuildBoss,
        .wins = {Gain{GainType::GuildBadges, BOSS_SLAYER_BADGES}, Gain::gold(800), Gain::experience(30)},
        .losses = {Gain::gold(100)},
        .memo = {{"guild", guild.id}}};
    return openBattle(call, stakes, boss).add({{"battle_devote_bfb", BOSS_DAMAGE_SHARE}, {"gid", guild.id}});
}

/// Worked out as the battle report does, in single precision and truncated, so that the report's figure is paid.
int badgesForDamage(int damage) {
    // A damage of 37 gives 37 * 0.2 = 7.4 and pays 7 badges; 4 or less pays none. Changing to
    // double or to rounding could make the payment differ from the report by one.
    return static_cast<int>(static_cast<float>(std::max(damage, 0)) * static_cast<float>(BOSS_DAMAGE_SHARE));
}

void bossFought(Call& call, BattleOutcome& outcome) {
    // The client reports the damage; it is held to what the fight could deal, so that a report cannot mint badges.
    const int guildId = wholeNumber(outcome.memo["guild"]).value_or(0);
    // A negative report counts as 0, and a report above the king's hit points counts as those hit
    // points.
    const int dealt = std::clamp(call.number("hurt_hp"), 0, bossHealth(guildId));
    // The share goes into the list that matches the result, so a lost fight earns it too. This
    // happens before the guild is looked up, so the badges do not depend on the guild still
    // existing.
    if (const int share = badgesForDamage(dealt); share > 0) {
        (outcome.won ? outcome.wins : outcome.losses).push_back(Gain{GainType::GuildBadges, share});
    }
    Guild* guild = guilds(call).find(guildId);
    // The battle may end after the guild has dissolved or another member has slain the boss. Then
    // there is nothing left to mark or log, and the outcome stays as it is.
    if (!outcome.won || !guild || guild->bossDown) return;
    guild->bossDown = true;
    addLog(*guild, call.world.now, call.player.nickname + " slew the Ancient Wyrm.");
}

// Any member may do this, whatever their rank. The check that the boss is down comes before the
// stone is spent, so reviving a boss that is awake costs nothing.
Record reviveBoss(Call& call) {
    Guild& guild = bossGuild(call);
    require(guild.bossDown, "The boss is awake already.");
    call.player.spend(Gain{GainType::EnergyStones, 1});
    guild.bossDown = false;
    addLog(guild, call.world.now, call.player.nickname + " brought the Ancient Wyrm back.");
    return {{"stone", call.player.owned({GainType::EnergyStones})}, {"user_info", call.userInfo()}};
}

// ---- Days and players ----

/// Computers in no guild ask, once a day, to join a guild that the player runs, so that its officers have someone to
/// answer.
void askToJoin(Call& call, Guild& guild) {
    // Only a player who can answer applications gets new ones; for a plain member nothing happens.
    if (guild.rankOf(call.player.uid) > OFFICER) return;
    Guilds& all = guilds(call);
    const auto asked = [&](int uid) {
        return std::ranges::any_of(all.byId, [uid](const auto& entry) {
            return std::ranges::any_of(entry.second.applications,
                                       [uid](const auto& pending) { return pending.uid == uid; });
        });
    };
    for (Player* computer : call.world.computers()) {
        // Pending applications count as seats already taken, so the computers never ask for more
        // places than the guild has left. The test is repeated for each computer because the list
        // grows within the loop.
        if (std::ssize(guild.members) + std::ssize(guild.applications) >= GUILD_MEMBER_LIMIT) return;
        // A computer waiting for an answer from any guild is skipped, so it does not ask twice.
        if (membership(*computer).guildId != 0 || asked(computer->uid)) continue;
        guild.applications.push_back({newApplicationId(all), computer->uid});
    }
}

void startDay(Call& call) {
    membership(call.player).shopRefreshes = 0;
    if (Guild* guild = guilds(call).find(membership(call.player).guildId)) {
        // A player who has never opened the shop is left out, as showShop stocks it on the first
        // visit. Everyone else gets new wares, even if the shop was bought out or was emptied by
        // leave.
        if (membership(call.player).lastShopEntry != 0) restock(call);
        guild->bossDown = false;
        askToJoin(call, *guild);
    }
}

void equipVeteran(Call& call) {
    call.player.grant(Gain{GainType::EnergyStones, 5});
    call.player.grant(Gain{GainType::GuildBadges, 2000});
}

// Adds the player's guild to the user info, with 0 for none. exitGuild builds its reply after
// leave, so that reply already shows 0.
Record guildInfo(Call& call) {
    return {{"user_guild_id", membership(call.player).guildId}};
}

// The battle type given to battleEnded must be the one that fightBoss puts into its stakes;
// otherwise the end of a boss fight would not reach bossFought, and neither the badges for damage
// nor the slaying would be recorded.
const Feature FEATURE = Feature()
                            .command("guild/index", showGuild)
                            .command("guild/guilds", searchGuilds)
                            .command("guild/apply", applyToGuild)
                            .command("guild/create", createGuild)
                            .command("guild/modify_guild", modifyNotice)
                            .command("guild/exit_guild", exitGuild)
                            .command("guild/remove_member", removeMember)
                            .command("guild/set_member_level", setMemberLevel)
                            .command("guild/apply_list", showApplications)
                            .command("guild/handle_apply", handleApplication)
                            .command("guild/donate", donate)
                            .command("guildShop/shop_list", showShop)
                            .command("guildShop/manually_refresh", refreshShop)
                            .command("guildShop/exchange_goods", exchangeGoods)
                            .command("guildBoss/index", showBoss)
                            .command("guildBoss/battle_boss", fightBoss)
                            .command("guildBoss/boss_refresh", reviveBoss)
                            .battleEnded(BattleType::GuildBoss, bossFought)
                            .userInfo(guildInfo)
                            .newDay(startDay)
                            .veteran(equipVeteran);

}  // namespace
}  // namespace practice
