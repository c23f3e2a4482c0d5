#pragma once

#include "Helper/Prelude.h"
#include "engine/data/Dictionary.h"
#include "engine/scene/Layer.h"

namespace tarnox {

/// The guilds in the order of the stars that they won in wars, as the server ranks them.
class GuildRankingLayer : public Layer {
public:
    /// `data` is that of guild/guild_war_ranking.
    static Scene* scene(Dictionary data);
    static GuildRankingLayer* create(Dictionary data);
    bool init(Dictionary data);
};

}  // namespace tarnox
