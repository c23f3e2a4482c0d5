/*
 * Builds the one shared, changeable set of addresses on first use, from the build's macros and a
 * fixed match port.
 */
#include "Helper/ServerAddresses.h"

namespace tarnox {

constexpr int ONLINE_SERVER_PORT = 9501;

ServerAddresses& ServerAddresses::current() {
    static ServerAddresses instance{TARNOX_GAME_URL, TARNOX_ASSET_URL, TARNOX_CHAT_URL, TARNOX_MATCH_HOST,
                                    ONLINE_SERVER_PORT};
    return instance;
}

}  // namespace tarnox
