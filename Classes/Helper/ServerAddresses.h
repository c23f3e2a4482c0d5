#pragma once

#include <string>

namespace tarnox {

/// Where the game's services are. The build gives the defaults, and a host may change them before the launch.
struct ServerAddresses {
    static ServerAddresses& current();

    /// The base URL of the server list, the version check and the web pages, and the game server until one is chosen.
    /// Like the next, it has no closing slash.
    std::string game;
    /// The base URL of the resource packages.
    std::string staticAssets;
    /// The URL that chat requests are posted to.
    std::string chat;
    std::string matchHost;
    int matchPort = 0;
};

}  // namespace tarnox
