#pragma once

#include "Helper/Prelude.h"
#include "engine/data/Dictionary.h"

namespace tarnox {

/// The guild route's screen: the hall for a member, else the list of guilds to apply to or to found one beside.
Scene* guildScene(Dictionary data);

}  // namespace tarnox
