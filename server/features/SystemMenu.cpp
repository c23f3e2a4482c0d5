#include <array>

#include "server/Feature.h"
#include "server/features/Realms.h"

namespace practice {
namespace {

/// As the camp choice names them.
constexpr std::array<const char*, CAMP_COUNT> CAMP_NAMES = {"Guardians", "Sages", "Riders"};

const char* campName(int camp) {
    return camp >= 1 && camp <= CAMP_COUNT ? CAMP_NAMES[camp - 1] : "";
}

/// The profile page: the king is the avatar, and the bar shows how far the player is through the level.
Record showProfile(Call& call) {
    const Player& player = call.player;
    const int level = player.level();
    const int toNextLevel = level < MAX_LEVEL ? experienceThreshold(level + 1) - player.experience : 0;
    const Record info = call.userInfo();
    const OwnedCard& king = player.king();
    return {{"camp", player.camp},
            {"camp_name", campName(player.camp)},
            {"icon", king.kind().icon()},
            {"color", king.color},
            {"nickname", player.nickname},
            {"level", level},
            {"level_exp", toNextLevel},
            {"exp_percent", info["exp_percent"]},
            {"server_name", realmName(call.player.state<Realm>().server)},
            {"user_info", info}};
}

const Feature SYSTEM_MENU = Feature().command("user/player", showProfile);

}  // namespace
}  // namespace practice
