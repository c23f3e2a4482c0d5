#pragma once

#include "server/Call.h"

namespace practice {

/// A line of a guild's log, or of a war stage's.
struct GuildLog {
    std::string time;
    std::string content;
    void fields(Archive& archive) { archive("time", time)("content", content); }
};

struct GuildApplication {
    int id = 0;
    int uid = 0;
    void fields(Archive& archive) { archive("id", id)("uid", uid); }
};

enum GuildRank { LEADER = 1, OFFICER = 2, MEMBER = 3 };

/// A guild's war: it is signed up, waits an hour, is fought for a day and is then over for a day.
struct GuildWar {
    Time signedUpAt = 0;
    int opponent = 0;
    /// Stars taken from the opponent, by the defender's uid.
    std::map<int, int> stageStars;
    /// Stars by member.
    std::map<int, int> gained;
    std::map<int, int> lost;
    /// By the defender's uid, newest first.
    std::map<int, std::vector<GuildLog>> stageLogs;

    void fields(Archive& archive);
};

enum class WarState { SignUp = 0, SignedUp = 1, Fighting = 2, Ended = 3 };

struct Guild {
    /// More than the notice's box on the hall shows.
    static constexpr std::size_t NOTICE_MAX_BYTES = 300;

    int id = 0;
    std::string name;
    std::string notice;
    /// In the order in which they joined.
    std::vector<int> members;
    std::map<int, int> ranks;
    /// Newest first.
    std::vector<GuildLog> logs;
    std::vector<GuildApplication> applications;
    bool bossDown = false;
    GuildWar war;
    /// The stars of the wars before the last, for the ranking.
    int earlierStars = 0;

    int rankOf(int uid) const;
    bool has(int uid) const;
    WarState warState(Time now) const;
    void fields(Archive& archive);
};

struct Guilds {
    static constexpr const char* KEY = "guilds";
    void fields(Archive& archive);
    void seed(World& world);

    /// Refuses an unknown id.
    Guild& guild(int id);
    Guild* find(int id);

    std::map<int, Guild> byId;
    int lastGuildId = 0;
    int lastApplicationId = 0;
};

/// One thing for sale in the guild shop.
struct GuildShopEntry {
    int id = 0;
    /// 1 a card; 0 and 2 pieces of one.
    int type = 1;
    int cid = 0;
    int count = 1;
    int price = 0;
    void fields(Archive& archive) { archive("id", id)("type", type)("cid", cid)("count", count)("price", price); }
};

/// What belongs to a player of the guilds.
struct GuildMember {
    static constexpr const char* KEY = "guild";
    void fields(Archive& archive);

    int guildId = 0;
    /// The deck that defends the player's stage in a war; the battle deck until it is set.
    std::optional<Deck> guard;
    std::vector<GuildShopEntry> shop;
    int lastShopEntry = 0;
    int shopRefreshes = 0;
};

constexpr int GUILD_MEMBER_LIMIT = 20;
constexpr int SHOP_REFRESHES = 3;

/// The guild of the caller, or a refusal.
Guild& ownGuild(Call& call);
/// The text of a log line's time.
std::string logTime(Time now);
void addLog(Guild& guild, Time now, const std::string& content);

}  // namespace practice
