#include "server/features/MatchService.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <list>
#include <thread>

#include "server/Game.h"
#include "server/features/MatchStream.h"
#include "server/features/Matches.h"
#include "server/features/Realms.h"

namespace practice {
namespace {

constexpr int FIGHT_POWER = 6;
/// Bytes waiting for a client that reads nothing; past them it is dropped.
constexpr std::size_t MOST_UNSENT = 1 << 20;
constexpr int POLL_MILLISECONDS = 50;
/// Phrases relayed from one connection: a burst of this many, then one for each interval. The rest are dropped, so
/// that a flood cannot bury a move behind it.
constexpr double PHRASE_BURST = 3;
constexpr std::chrono::milliseconds PHRASE_INTERVAL{400};

enum ServerCmd { MATCH = 1, FIGHT = 2, GIVE_UP = 3, SAY = 4 };

void reportFault(const char* what, const std::exception& fault) {
    std::fprintf(stderr, "practice server: the match service %s: %s\n", what, fault.what());
}

using Moment = std::chrono::steady_clock::time_point;

/// Allows a few events at once, then one for each interval.
class Allowance {
public:
    bool take(Moment now) {
        tokens_ = std::min(PHRASE_BURST, tokens_ + std::chrono::duration<double>(now - last_) / PHRASE_INTERVAL);
        last_ = now;
        if (tokens_ < 1) return false;
        --tokens_;
        return true;
    }

private:
    double tokens_ = PHRASE_BURST;
    Moment last_{};
};

struct Client {
    int descriptor = -1;
    MatchStream stream;
    std::string unsent;
    /// Set by its "ONLINE"; every later message must name the same player, and only this connection speaks for it.
    int uid = 0;
    int fightUid = 0;
    Client* opponent = nullptr;
    bool waiting = false;
    /// Its player's move is the next of the match: one a half-turn, the two sides in turn.
    bool toMove = false;
    /// The result of the match on this connection has been taken.
    bool reported = false;
    bool closing = false;
    Allowance phrases;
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
    /// Whatever one connection's bytes make go wrong ends that connection and no other, and the service goes on.
    void serve() {
        while (!stopping_) {
            try {
                serveOnce();
            } catch (const std::exception& fault) {
                reportFault("stumbled", fault);
            }
        }
    }

    void serveOnce() {
        std::vector<pollfd> watched{{listener_, POLLIN, 0}};
        for (const Client& client : clients_) {
            watched.push_back(
                {client.descriptor, static_cast<short>(POLLIN | (client.unsent.empty() ? 0 : POLLOUT)), 0});
        }
        if (poll(watched.data(), watched.size(), POLL_MILLISECONDS) > 0) {
            if (watched[0].revents & POLLIN) accept();
            auto next = watched.begin() + 1;
            for (Client& client : clients_) {
                if (next == watched.end()) break;
                const short events = (next++)->revents;
                try {
                    if (events & (POLLIN | POLLHUP | POLLERR)) read(client);
                    if (events & POLLOUT) write(client);
                } catch (const std::exception& fault) {
                    reportFault("dropped a connection", fault);
                    client.closing = true;
                }
            }
        }
        dropClosed();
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
            // The server's reader refuses what is nested too deep rather than throwing.
            const std::optional<Value> message = parseJson(text);
            if (message && message->isObject()) handle(client, *message);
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
        if (command == "ONLINE") return enlist(client, uid);

        // The rest belongs to a match found on this connection, and to the player who joined it here. The uid of a
        // message is public, so it proves nothing by itself.
        if (uid == 0 || uid != client.uid || !client.fightUid) return;
        if (command == "WINLOST") {
            if (!std::exchange(client.reported, true)) report(uid, intOf(message, "result") == 1);
            return;
        }
        if (intOf(message, "fight_uid") != client.fightUid) return;
        if (command == "FIGHT") {
            if (!std::exchange(client.toMove, false)) return;
            if (client.opponent) client.opponent->toMove = true;
            Value relayed = Record{{"cmd", FIGHT}};
            relayed["fight"] = message.isMember("fight") ? message["fight"] : list();
            deliver(client.opponent, relayed);
        } else if (command == "SAY" && message["say"].isString() &&
                   client.phrases.take(std::chrono::steady_clock::now())) {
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
        // A player searches or plays on one connection at a time; another may not take its place meanwhile.
        const bool bound = std::ranges::any_of(
            clients_, [&](const Client& other) { return &other != &client && !other.closing && other.uid == uid; });
        if (client.uid || bound || !mayFight(uid)) return;
        client.uid = uid;
        const auto partner = std::ranges::find_if(
            clients_, [&](const Client& other) { return other.waiting && !other.closing && other.uid != uid; });
        if (partner == clients_.end()) {
            client.waiting = true;
            return;
        }
        partner->waiting = false;
        try {
            pair(*partner, client);
        } catch (const std::exception& fault) {
            // The match could not be set up: the newcomer is let go, and the partner goes on searching.
            reportFault("could not pair two players", fault);
            partner->waiting = true;
            client.closing = true;
        }
    }

    void pair(Client& first, Client& second) {
        const int fightUid = ++lastFightUid_;
        bool firstMoves = true;
        Value setups[2];
        // One change for both players: a match that cannot be set up charges neither of them.
        game_.withWorld([&](World& world) {
            Army armies[2];
            int side = 0;
            for (const Client* client : {&first, &second}) {
                Army& army = armies[side++] = Army::of(world.player(client->uid)).shuffle(world.dice);
                // One wave, so that each client's rules treat the other's deck as its own.
                for (Fighter& card : army.cards) card.wave = 1;
                army.king.wave = 1;
            }
            firstMoves = world.dice.chance(50);
            setups[0] = setupFor(first.uid, second.uid, armies[0], armies[1], firstMoves, fightUid);
            setups[1] = setupFor(second.uid, first.uid, armies[1], armies[0], !firstMoves, fightUid);
        });
        first.opponent = &second;
        second.opponent = &first;
        first.fightUid = second.fightUid = fightUid;
        first.toMove = firstMoves;
        second.toMove = !firstMoves;
        deliver(&first, setups[0]);
        deliver(&second, setups[1]);
    }

    Value setupFor(int uid, int opponentUid, const Army& own, const Army& enemy, bool first, int fightUid) {
        Value setup;
        game_.asPlayer(uid, [&](Call& call) {
            Player& opponent = call.world.player(opponentUid);
            const int realm = opponent.state<Realm>().server;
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
                                         {"user_server", realm},
                                         {"user_servername", realmName(realm)}};
        });
        return setup;
    }

    /// The client's own word decides the match: the word of the connection that played it, once.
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
        } catch (const std::exception& fault) {
            reportFault("could not record a result", fault);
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

}  // namespace

std::unique_ptr<Service> startMatchService(int port, Game& game) {
    return std::make_unique<MatchService>(port, game);
}

}  // namespace practice
