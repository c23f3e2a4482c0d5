/*
 * Assembles the player and map data of a reply from a shared base and what the features register
 * in `Feature::all()`.
 */
#include "server/Call.h"

#include "server/Feature.h"
#include "server/world/UserInfo.h"

namespace practice {

Record Call::userInfo(Record more) {
    Record info = sharedUserInfo(player);
    for (const auto& addKeys : Feature::all().userInfo) info.add(addKeys(*this));
    info.add(std::move(more));
    return info;
}

Record Call::mapData() {
    Record data = Feature::all().mapData ? Feature::all().mapData(*this) : Record();
    // Built only when the map feature has not supplied it already.
    if (!data.isMember("user_info")) data["user_info"] = userInfo();
    return data;
}

}  // namespace practice
