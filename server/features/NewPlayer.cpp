#include <algorithm>
#include <string>

#include "server/Feature.h"

namespace practice {
namespace {

constexpr int IN_TUTORIAL = 1;
constexpr std::size_t LONGEST_NAME = 12;

/// A continuation byte that no lead byte announced counts as a character of its own, so that no text of any length
/// counts as short.
std::size_t characters(const std::string& text) {
    std::size_t count = 0;
    int continuations = 0;
    for (const char each : text) {
        const auto byte = static_cast<unsigned char>(each);
        if (continuations > 0 && (byte & 0xC0) == 0x80) {
            --continuations;
            continue;
        }
        continuations = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : byte >= 0xC0 ? 1 : 0;
        ++count;
    }
    return count;
}

bool isTaken(World& world, const Player& player, const std::string& name) {
    for (Player* other : world.humans()) {
        if (other != &player && other->nickname == name) return true;
    }
    return std::ranges::any_of(world.computers(), [&](const Player* other) { return other->nickname == name; });
}

/// The camp and the name are chosen together, once, and the tutorial starts on the story map.
Record chooseCamp(Call& call) {
    require(call.player.progress.process <= IN_TUTORIAL, "You have chosen your camp already.");
    const std::string name = call.text("user_nickname");
    require(name.find_first_not_of(" \t\r\n") != std::string::npos, "Choose a name first.");
    require(characters(name) <= LONGEST_NAME, "That name is too long: 12 letters at most.");
    require(!isTaken(call.world, call.player, name), "That name is taken. Try another.");
    call.player.joinCamp(call.number("user_camp"));
    call.player.nickname = name;
    call.player.progress.process = IN_TUTORIAL;
    return call.mapData();
}

const Feature NEW_PLAYER = Feature().command("user/choose_camp", chooseCamp);

}  // namespace
}  // namespace practice
