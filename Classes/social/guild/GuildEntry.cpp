/*
 * Tells the two cases apart by whether the data has a `guild_list` key.
 */
#include "social/guild/GuildEntry.h"

#include "social/guild/GuildHallLayer.h"
#include "social/guild/GuildLayer.h"

namespace tarnox {

Scene* guildScene(Dictionary data) {
    return data.has("guild_list") ? GuildLayer::scene(data, true) : GuildHallLayer::scene(data);
}

}  // namespace tarnox
