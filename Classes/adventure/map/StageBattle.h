#pragma once

#include "Helper/ApiRequest.h"
#include "adventure/map/StoryMapData.h"

/// How the map's layers get into a stage's battle.
namespace tarnox {

/// Asks for the set-up of the stage's next level or, in a repeat play, of the chosen one.
ApiRequest stageBattleRequest(int stageId, std::optional<int> repeatedLevel = {});

/// The first plays of the tutorial's stages get their scripted screens.
void pushStageBattle(const StageRecord& stage, const Dictionary& setup);
void pushFirstTutorialBattle(const Dictionary& setup);

/// Tells the player that an event has changed the map, and then shows the maps of `reply`.
void announceMapChange(std::string_view messageKey, const Dictionary& reply);

}  // namespace tarnox
