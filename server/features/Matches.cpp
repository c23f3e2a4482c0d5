// Live matches: the match service that pairs two clients and relays their moves, and the lobby's commands.

#include "server/features/Matches.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <json/reader.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <list>
#include <mutex>
#include <ranges>
#include <set>
#include <thread>

#include "server/Feature.h"
#include "server/Game.h"
#include "server/features/Mail.h"
#include "server/features/MatchStream.h"

namespace practice {
namespace {

constexpr int FIGHT_POWER = 6;
constexpr int CHEERS_PER_WEEK = 3;
constexpr int RANKING_ROWS = 20;
constexpr int SERVER_NUMBER = 1;
constexpr const char* SERVER_NAME = "Practice";
/// Bytes waiting for a client that reads nothing; past them it is dropped.
constexpr std::size_t MOST_UNSENT = 1 << 20;
constexpr int POLL_MILLISECONDS = 50;

enum ServerCmd { MATCH = 1, FIGHT = 2, GIVE_UP = 3, SAY = 4 };

/// What each place of the week earns. The last row holds for every place below it.
struct RankReward {
    const char* name;
    int lastPlace;
    Gains gains;
};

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
    const int count = player.level() / 2 + 1;
    return {&player, count * (player.uid % 5 + 3) / 8, count};
}

void rank(std::vector<Standing>& all) {
    std::ranges::stable_sort(all, [](const Standing& one, const Standing& other) {
        return std::pair(one.weekWins, -one.weekCount) > std::pair(other.weekWins, -other.weekCount);
    });
}

/// The standings of a week as its players' records still hold them.
std::vector<Standing> standingsOfWeek(World& world, int week) {
    std::vector<Standing> all;
    for (Player* player : world.humans()) {
        const Matches& matches = player->state<Matches>();
        if (matches.week == week) all.push_back({player, matches.weekWins, matches.weekCount});
    }
    for (Player* player : world.computers()) all.push_back(computerStanding(*player));
    rank(all);
    return all;
}

const Gains& prizesOf(int place) {
    return std::ranges::find_if(rankRewards(), [place](const RankReward& reward) { return place <= reward.lastPlace; })
        ->gains;
}

/// Gives every player who played in a week that has ended the place that the week's standings give it, before any
/// record starts the new week and forgets its counts.
void settleWeeks(World& world) {
    MatchWeeks& weeks = world.state<MatchWeeks>();
    const int thisWeek = weekOf(world.now);
    if (weeks.unsettled >= thisWeek) return;
    std::set<int> ended;
    for (Player* player : world.humans()) {
        const Matches& matches = player->state<Matches>();
        if (matches.weekCount > 0 && matches.week >= weeks.unsettled && matches.week < thisWeek) {
            ended.insert(matches.week);
        }
    }
    for (const int week : ended) {
        const std::vector<Standing> all = standingsOfWeek(world, week);
        for (std::size_t place = 0; place < all.size(); ++place) {
            if (all[place].player->isComputer || all[place].weekCount == 0) continue;
            Matches& matches = all[place].player->state<Matches>();
            matches.prizePlace = static_cast<int>(place) + 1;
        }
    }
    weeks.unsettled = thisWeek;
}

std::string ordinal(int place) {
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
    matches.prizePlace = 0;
}

Matches& matchesOf(Call& call) {
    settleWeeks(call.world);
    Matches& matches = call.player.state<Matches>();
    matches.startWeek(call.world.now);
    payPrizes(call, matches);
    return matches;
}

Standing standingOf(Call& call, Player& player) {
    if (player.isComputer) return computerStanding(player);
    Matches& matches = player.state<Matches>();
    matches.startWeek(call.world.now);
    return {&player, matches.weekWins, matches.weekCount};
}

std::vector<Standing> standings(Call& call) {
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
    const Matches& own = matchesOf(call);
    Value rows = list();
    const std::vector<Standing> all = standings(call);
    for (const Standing& standing : all | std::views::take(RANKING_ROWS)) {
        const Player& player = *standing.player;
        rows.append(Record{{"uid", player.uid},
                           {"icon", player.king().kind().icon()},
                           {"nickname", player.nickname},
                           {"quality", player.king().kind().stars},
                           {"sid", SERVER_NUMBER},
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
    const auto ranked = std::ranges::find_if(all | std::views::take(RANKING_ROWS),
                                             [uid](const Standing& standing) { return standing.player->uid == uid; });
    require(ranked != std::ranges::end(all | std::views::take(RANKING_ROWS)), "That player is not in the ranking.");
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
        if (own.empty() && rank <= reward.lastPlace) own = reward.gains;
    }
    return {{"user_reward", own}, {"pvp_rank_reward", rows}};
}

// ---- The match service ----

struct Client {
    int descriptor = -1;
    MatchStream stream;
    std::string unsent;
    /// Set by its "ONLINE"; every later message must name the same player.
    int uid = 0;
    int fightUid = 0;
    Client* opponent = nullptr;
    bool waiting = false;
    bool closing = false;
};

/// One thread that polls the listener and every client. A client's messages are relayed to its opponent as frames.
class MatchService : public Service {
public:
    MatchService(int port, Game& game) : game_(game) {
        listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        const int on = 1;
        setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            listen(listener_, SOMAXCONN) != 0) {
            if (listener_ >= 0) close(listener_);
            throw std::runtime_error("cannot listen for matches on port " + std::to_string(port));
        }
        socklen_t length = sizeof address;
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { serve(); });
    }

    ~MatchService() override {
        stopping_ = true;
        thread_.join();
        for (Client& client : clients_) close(client.descriptor);
        close(listener_);
    }

    int port() const override { return port_; }

private:
    void serve() {
        while (!stopping_) {
            std::vector<pollfd> watched{{listener_, POLLIN, 0}};
            for (const Client& client : clients_) {
                watched.push_back(
                    {client.descriptor, static_cast<short>(POLLIN | (client.unsent.empty() ? 0 : POLLOUT)), 0});
            }
            if (poll(watched.data(), watched.size(), POLL_MILLISECONDS) <= 0) continue;
            if (watched[0].revents & POLLIN) accept();
            auto next = watched.begin() + 1;
            for (Client& client : clients_) {
                if (next == watched.end()) break;
                const short events = (next++)->revents;
                if (events & (POLLIN | POLLHUP | POLLERR)) read(client);
                if (events & POLLOUT) write(client);
            }
            dropClosed();
        }
    }

    void accept() {
        const int descriptor = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (descriptor < 0) return;
        const int on = 1;
        setsockopt(descriptor, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        clients_.push_back({.descriptor = descriptor});
    }

    void read(Client& client) {
        char bytes[4096];
        const ssize_t got = recv(client.descriptor, bytes, sizeof bytes, 0);
        if (got <= 0) {
            if (got == 0 || (errno != EAGAIN && errno != EINTR)) client.closing = true;
            return;
        }
        const auto messages = client.stream.feed({bytes, static_cast<std::size_t>(got)});
        if (!messages) {
            client.closing = true;
            return;
        }
        for (const std::string& text : *messages) {
            Json::Value message;
            Json::Reader reader;
            if (reader.parse(text, message, false) && message.isObject()) handle(client, message);
        }
    }

    void write(Client& client) {
        while (!client.unsent.empty()) {
            const ssize_t sent = send(client.descriptor, client.unsent.data(), client.unsent.size(), MSG_NOSIGNAL);
            if (sent <= 0) {
                if (sent < 0 && errno != EAGAIN && errno != EINTR) client.closing = true;
                return;
            }
            client.unsent.erase(0, static_cast<std::size_t>(sent));
        }
    }

    void deliver(Client* client, const Value& message) {
        if (!client || client->closing) return;
        Json::StreamWriterBuilder compact;
        compact["indentation"] = "";
        client->unsent += framed(Json::writeString(compact, message));
        if (client->unsent.size() > MOST_UNSENT) client->closing = true;
        write(*client);
    }

    void dropClosed() {
        for (auto client = clients_.begin(); client != clients_.end();) {
            if (!client->closing) {
                ++client;
                continue;
            }
            // The opponent hears nothing: to its client the player has fallen silent.
            if (client->opponent) client->opponent->opponent = nullptr;
            close(client->descriptor);
            client = clients_.erase(client);
        }
    }

    static int intOf(const Value& message, const char* key) {
        const Value& member = message[key];
        return member.isInt() ? member.asInt() : 0;
    }

    void handle(Client& client, const Value& message) {
        const Value& cmd = message["cmd"];
        if (!cmd.isString()) return;
        const std::string command = cmd.asString();
        const int uid = intOf(message, "uid");
        if (command == "WINLOST") return report(uid, intOf(message, "result") == 1);
        if (command == "ONLINE") return enlist(client, uid);

        // The rest belongs to a running match, and to the player who joined it on this connection.
        if (uid == 0 || uid != client.uid || !client.fightUid || intOf(message, "fight_uid") != client.fightUid) return;
        if (command == "FIGHT") {
            Value relayed = Record{{"cmd", FIGHT}};
            relayed["fight"] = message.isMember("fight") ? message["fight"] : list();
            deliver(client.opponent, relayed);
        } else if (command == "SAY" && message["say"].isString()) {
            deliver(client.opponent, Record{{"cmd", SAY}, {"say", message["say"].asString()}});
        } else if (command == "GIVEUP") {
            deliver(client.opponent, Record{{"cmd", GIVE_UP}});
            leaveMatch(client);
        }
    }

    static void leaveMatch(Client& client) {
        if (client.opponent) client.opponent->opponent = nullptr;
        client.opponent = nullptr;
    }

    bool mayFight(int uid) {
        bool may = false;
        try {
            game_.asPlayer(uid, [&](Call& call) {
                may = !call.player.isComputer && call.player.isOpen(Unlock::Arena) && call.player.power >= FIGHT_POWER;
            });
        } catch (const std::exception&) {
        }
        return may;
    }

    void enlist(Client& client, int uid) {
        if (client.uid || !mayFight(uid)) return;
        client.uid = uid;
        const auto partner = std::ranges::find_if(
            clients_, [&](const Client& other) { return other.waiting && !other.closing && other.uid != uid; });
        if (partner == clients_.end()) {
            client.waiting = true;
            return;
        }
        partner->waiting = false;
        pair(*partner, client);
    }

    void pair(Client& first, Client& second) {
        const int fightUid = ++lastFightUid_;
        Army armies[2];
        bool firstMoves = true;
        game_.withWorld([&](World& world) {
            int side = 0;
            for (const Client* client : {&first, &second}) {
                Army& army = armies[side++] = Army::of(world.player(client->uid)).shuffle(world.dice);
                // One wave, so that each client's rules treat the other's deck as its own.
                for (Fighter& card : army.cards) card.wave = 1;
                army.king.wave = 1;
            }
            firstMoves = world.dice.chance(50);
        });
        const Value setups[2] = {setupFor(first.uid, second.uid, armies[0], armies[1], firstMoves, fightUid),
                                 setupFor(second.uid, first.uid, armies[1], armies[0], !firstMoves, fightUid)};
        first.opponent = &second;
        second.opponent = &first;
        first.fightUid = second.fightUid = fightUid;
        deliver(&first, setups[0]);
        deliver(&second, setups[1]);
    }

    Value setupFor(int uid, int opponentUid, const Army& own, const Army& enemy, bool first, int fightUid) {
        Value setup;
        game_.asPlayer(uid, [&](Call& call) {
            const Player& opponent = call.world.player(opponentUid);
            call.player.power -= FIGHT_POWER;
            ++call.player.state<Matches>().unreported;
            const Stakes stakes{.type = BattleType::Online,
                                .wins = {Gain::gold(1000), Gain::experience(60)},
                                .losses = {Gain::gold(300), Gain::experience(20)}};
            setup = openBattle(call, stakes, enemy, own);
            setup["cmd"] = MATCH;
            setup["first"] = first;
            setup["fight_uid"] = fightUid;
            setup["other_data"] = Record{{"user_icon", opponent.king().kind().icon()},
                                         {"user_nickname", opponent.nickname},
                                         {"user_level", opponent.level()},
                                         {"user_server", SERVER_NUMBER},
                                         {"user_servername", SERVER_NAME}};
        });
        return setup;
    }

    /// The client's own word decides the match. A result is taken once for each match that was found.
    void report(int uid, bool won) {
        try {
            game_.asPlayer(uid, [&](Call& call) {
                Matches& matches = matchesOf(call);
                if (matches.unreported <= 0) return;
                --matches.unreported;
                ++matches.count;
                ++matches.weekCount;
                if (won) ++matches.wins, ++matches.weekWins;
                if (!call.player.battle || call.player.battle->type != BattleType::Online) return;
                BattleOutcome outcome{*std::exchange(call.player.battle, std::nullopt), won};
                settleBattle(call, outcome);
            });
        } catch (const std::exception&) {
        }
    }

    Game& game_;
    int listener_ = -1;
    int port_ = 0;
    std::list<Client> clients_;
    int lastFightUid_ = 0;
    std::atomic<bool> stopping_ = false;
    std::thread thread_;
};

const Feature MATCHES = Feature()
                            .command("battle/pvp_record", showRecord)
                            .command("battle/pvp_rank", showRanking)
                            .command("battle/pvp_cheer", cheer)
                            .command("battle/pvp_reward_view", showRewards)
                            .newDay([](Call& call) { matchesOf(call); })
                            .service("match", [](int port, Game& game) -> std::unique_ptr<Service> {
                                return std::make_unique<MatchService>(port, game);
                            });

}  // namespace

}  // namespace practice
