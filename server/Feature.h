#pragma once

#include <functional>

#include "server/Call.h"
#include "server/Page.h"
#include "server/Refusal.h"
#include "server/world/Battles.h"
#include "server/world/CardRecord.h"

namespace practice {

class Game;

/// A listener of a feature's own, which serves from its construction to its destruction.
class Service {
public:
    virtual ~Service() = default;
    virtual int port() const = 0;
};

/// Plugs a feature into the server. Each file of features/ ends with one constant:
///
///     const Feature TOWER = Feature().command("team/team_main", showTower).veteran(climbTenFloors);
class Feature {
public:
    using Answer = std::function<Record(Call&)>;
    using Step = std::function<void(Call&)>;
    using EditReply = std::function<void(Call&, Record& data)>;
    using BattleEnded = std::function<void(Call&, BattleOutcome&)>;
    using MakePage = std::function<Page(const Request&, const Options&)>;
    using StartService = std::function<std::unique_ptr<Service>(int port, Game&)>;

    /// Everything that the features have registered.
    struct Table {
        std::map<std::string, Answer> commands;
        std::multimap<std::string, EditReply> afterCommand;
        std::vector<Answer> userInfo;
        std::vector<Step> newPlayer;
        std::vector<Step> veteran;
        std::vector<Step> newDay;
        std::multimap<BattleType, BattleEnded> battleEnded;
        Answer mapData;
        std::map<std::string, MakePage> pages;
        std::map<std::string, StartService> services;
    };

    static const Table& all() { return table(); }

    /// Answers "controller/action" with the reply's `data`.
    Feature& command(const std::string& name, Answer answer);
    /// Runs when another feature's command has succeeded, and may add to its reply.
    Feature& after(const std::string& command, EditReply edit);
    /// Gives the feature's keys of every `user_info`; they replace shared keys of the same name.
    Feature& userInfo(Answer keys);
    /// Runs once for every new human player.
    Feature& newPlayer(Step prepare);
    /// Runs after that when the player starts as a veteran.
    Feature& veteran(Step prepare);
    /// Runs before a player's first command of each later day (UTC).
    Feature& newDay(Step reset);
    /// Runs when a battle of this type is reported, before its rewards are granted.
    Feature& battleEnded(BattleType type, BattleEnded settle);
    /// Supplies `Call::mapData`.
    Feature& mapData(Answer data);
    /// Answers a GET of `path`, or of everything below it when it ends in "/".
    Feature& page(const std::string& path, MakePage make);
    /// Starts a service with the server, on the port that `Options::servicePorts` gives for `name`.
    Feature& service(const std::string& name, StartService start);

private:
    static Table& table();
};

}  // namespace practice
