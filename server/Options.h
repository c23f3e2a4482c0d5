#pragma once

#include <map>
#include <string>

namespace practice {

/// How a practice server is started.
struct Options {
    /// The loopback port of the game and static services; 0 takes a free one.
    int port = 0;
    /// The chat has a port of its own, so that the client does not queue it with the game's requests.
    /// Both ports answer everything, so one address is enough for a client that knows no more.
    int chatPort = 0;
    /// Where the world is kept between runs; empty keeps it in memory only.
    std::string stateFile;
    /// New players start with the tutorial done and every feature open.
    bool veteran = false;
    /// The folder that resource updates are served from; empty offers none.
    std::string updateFolder;
    /// Ports of the features' own services by name, such as "match"; any other service takes a free one.
    std::map<std::string, int> servicePorts;

    std::string gameUrl() const { return "http://127.0.0.1:" + std::to_string(port); }
    std::string chatUrl() const { return "http://127.0.0.1:" + std::to_string(chatPort) + "/chat"; }
    std::string staticUrl() const { return gameUrl() + "/static"; }
};

}  // namespace practice
