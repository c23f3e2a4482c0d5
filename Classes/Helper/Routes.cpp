/*
 * Holds the two halves of a route: the maker of its screen, registered at run time through `add`,
 * and the request for its data, fixed in a switch. Either half can be absent, so a caller has to
 * check both results.
 */
#include "Helper/Routes.h"

#include <map>

#include "Helper/NativeCache.h"

namespace tarnox {
namespace {

// A static inside the function is built on first use, so `add` works even when called while other
// globals are still being initialised.
std::map<TARGETSCENES, Routes::SceneMaker>& makers() {
    static std::map<TARGETSCENES, Routes::SceneMaker> instance;
    return instance;
}

}  // namespace

void Routes::add(TARGETSCENES route, SceneMaker maker) {
    // A second maker for the same route replaces the first.
    makers()[route] = maker;
}

Routes::SceneMaker Routes::makerOf(TARGETSCENES route) {
    // Looking up with `find` keeps an unknown route from being entered with a null maker.
    const auto found = makers().find(route);
    return found == makers().end() ? nullptr : found->second;
}

std::optional<ApiRequest> Routes::requestOf(TARGETSCENES route) {
    switch (route) {
        case TARGET_MAIN: return apiRequest("user", "main");
        case TARGET_MAP: return apiRequest("pushMap", "push_map_list");
        case TARGET_STRENG: return apiRequest("card", "user_card_strengthen");
        case TARGET_SNATCH: return apiRequest("artifact", "artifact_list");
        case TARGET_ARENA: return apiRequest("arena", "arena_main");
        case TARGET_CARD: return apiRequest("card", "user_card_group");
        case TARGET_ITEMS: return apiRequest("bag", "user_item_list");
        case TARGET_MAIL: return apiRequest("mail", "mail_list");
        case TARGET_ACHIEVEMENT: return apiRequest("task", "task_list");
        case TARGET_UNFIGHT: return apiRequest("team", "team_main");
        case TARGET_FRIENDS: return apiRequest("friend", "list_friend");
        case TARGET_ACTIVITIES: return apiRequest("activity", "index");
        case TARGET_SACRIFICE: return apiRequest("sacrifice", "index");
        case TARGET_GUILD: return apiRequest("guild", "index");
        case TARGET_LOGIN_GIFT: return apiRequest("prize", "user_gift_list", {{"gift_type", "0"}});
        // Routes that share a request can still lead to different screens, as makers are kept per
        // route.
        case TARGET_LEVEL_GIFT:
        case TARGET_VIP_GIFT: return apiRequest("prize", "user_gift_list", {{"gift_type", "1"}});
        case TARGET_MALL:
        case TARGET_DIAMOND_STORE:
        case TARGET_MALL_MYSTERY:
            return apiRequest("mall", "mall_list",
                              {{"platform_type", playerState().getPlatform()}, {"clientid", "10015"}});
        // Has no request, so `PushScene` treats this route as one without a screen.
        case TARGET_SYSTEM: break;
    }
    return std::nullopt;
}

}  // namespace tarnox
