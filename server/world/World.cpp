/*
 * Keeps the players by uid, finds them, and checks and archives the whole world. Everything that
 * lists or searches players walks the map in rising uid order.
 */
#include "server/world/World.h"

#include "server/Refusal.h"
#include "server/world/Ids.h"

namespace practice {
namespace {

constexpr int FIRST_UID = 1001;

}  // namespace

Player& World::addPlayer() {
    // The map is sorted, so its last key is the highest uid in use. An empty world starts from
    // 1000, one below the first uid.
    int last = players_.empty() ? FIRST_UID - 1 : players_.rbegin()->first;
    const int uid = nextId(
        last, [&](int taken) { return players_.contains(taken); }, FIRST_UID);
    Player& player = players_[uid];
    // The uid is stored in the player as well as in the key, and check refuses a world where the
    // two differ.
    player.uid = uid;
    player.createdAt = player.lastSeen = now;
    return player;
}

Player* World::findPlayer(int uid) {
    const auto found = players_.find(uid);
    return found == players_.end() ? nullptr : &found->second;
}

Player* World::findPlayer(const std::string& nickname) {
    for (auto& [uid, player] : players_) {
        // The match is exact, and if two players share a nickname the lower uid wins.
        if (player.nickname == nickname) return &player;
    }
    return nullptr;
}

Player& World::player(int uid) {
    Player* found = findPlayer(uid);
    require(found, "There is no such player.");
    return *found;
}

std::vector<Player*> World::select(bool computers) {
    std::vector<Player*> selected;
    for (auto& [uid, player] : players_) {
        if (player.isComputer == computers) selected.push_back(&player);
    }
    return selected;
}

void World::check() const {
    using Misfit = Archive::Misfit;
    bool hasComputers = false;
    for (const auto& [uid, player] : players_) {
        // The path names the player at fault in whatever the checks inside throw.
        Archive::within("players/" + std::to_string(uid), [&] {
            if (player.uid != uid) throw Misfit("the player's uid is " + std::to_string(player.uid), "uid");
            if (uid < 1) throw Misfit("a uid is a positive number");
            player.check();
        });
        hasComputers = hasComputers || player.isComputer;
    }
    // They are the opponents, friends and guild mates of every player.
    if (!hasComputers) throw Misfit("there are no computer players", "players");
    Archive::within("features", [&] { states_.check<World>(); });
}

void World::fields(Archive& archive) {
    archive("players", players_)("dice", dice.state);
    states_.archiveAs("features", archive);
}

}  // namespace practice
