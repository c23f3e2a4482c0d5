#pragma once

#include "server/Archive.h"

namespace practice {

/// The entry of the server list that the player logged in on last, so that the profile names the same server.
struct Realm {
    static constexpr const char* KEY = "realm";
    void fields(Archive& archive) { archive("server", server); }
    int server = 1;
};

/// The name that the server list gives this entry; empty for one that it does not hold.
const char* realmName(int id);

}  // namespace practice
