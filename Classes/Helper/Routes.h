#pragma once

#include <optional>

#include "Helper/ApiRequest.h"

namespace tarnox {

/// The screens that are opened through `NetConnect::pushScene`.
enum TARGETSCENES : int {
    TARGET_MAIN,
    TARGET_MAP,
    TARGET_STRENG,
    TARGET_SNATCH,
    TARGET_ARENA,
    TARGET_CARD,
    TARGET_ITEMS,
    TARGET_MALL,
    TARGET_MAIL,
    TARGET_ACHIEVEMENT,
    TARGET_LOGIN_GIFT,
    TARGET_UNFIGHT,
    TARGET_LEVEL_GIFT,
    TARGET_FRIENDS,
    TARGET_DIAMOND_STORE,
    TARGET_VIP_GIFT,
    TARGET_SYSTEM,  ///< Needs no data, so it is never routed: see `Seams::systemScene`.
    TARGET_ACTIVITIES,
    TARGET_MALL_MYSTERY,
    TARGET_SACRIFICE,
    TARGET_GUILD,
};

/// What each route asks the server, and which screen it builds from the answer.
class Routes {
public:
    using SceneMaker = Scene* (*)(Dictionary data);

    /// `wireScreens` (Screens.cpp) adds every screen at launch.
    static void add(TARGETSCENES route, SceneMaker maker);
    /// Null for a route without a screen.
    static SceneMaker makerOf(TARGETSCENES route);
    static std::optional<ApiRequest> requestOf(TARGETSCENES route);
};

}  // namespace tarnox
