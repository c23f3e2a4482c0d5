#pragma once

#include "Helper/Prelude.h"
#include "engine/data/Dictionary.h"
#include "engine/scene/Layer.h"

namespace tarnox {

/// The results of the guild's last war: the stars that each member won and lost. It leads to the guilds' ranking.
class GuildActionLayer : public Layer {
public:
    /// `data` is that of guild/guild_war_result.
    static Scene* scene(Dictionary data);
    static GuildActionLayer* create(Dictionary data);
    bool init(Dictionary data);

    /// The frame that the results and the ranking share.
    static void addWarPageFrame(Node& page, std::string_view titleImage);

private:
    void rankingClicked();
};

}  // namespace tarnox
