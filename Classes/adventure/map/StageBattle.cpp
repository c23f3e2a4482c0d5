/*
 * Picks the battle scene for a stage, builds the request for its set-up and pops up the notice of
 * a changed map, so that callers need only a stage record and the server's reply.
 */
#include "adventure/map/StageBattle.h"

#include "adventure/map/MapScene.h"
#include "battle/CBattleScene.h"
#include "widget/Kit.h"

namespace tarnox {
namespace {

Scene* battleSceneFor(const StageRecord& stage, const Dictionary& setup) {
    // Any star sends the stage to the default scene: id 2 with no star gives case 2, but with one
    // star the switch sees 0.
    switch (stage.star == 0 ? stage.id : 0) {
        case 1: return ABattleScene::scene(setup);
        case 2: return BBattleScene::scene(setup);
        case 3: return CBattleScene::scene(setup);
        default: return BattleScene::scene(setup);
    }
}

}  // namespace

ApiRequest stageBattleRequest(int stageId, std::optional<int> repeatedLevel) {
    Dictionary parameters{{"stage_id", stageId}};
    // Levels count from 0 here and from 1 in the request, so level 2 goes out as 3.
    if (repeatedLevel) parameters.set("stage_grade", *repeatedLevel + 1);
    return apiRequest("battle", "get_settings", parameters);
}

void pushStageBattle(const StageRecord& stage, const Dictionary& setup) {
    if (Scene* scene = battleSceneFor(stage, setup)) Director::shared().pushScene(scene);
}

void pushFirstTutorialBattle(const Dictionary& setup) {
    pushStageBattle({.id = 1}, setup);
}

void announceMapChange(std::string_view messageKey, const Dictionary& reply) {
    MapScene* map = MapScene::getInstance();
    Label* message = makeLabel(tr(messageKey), verdana(24, palette::YELLOW).boxed({300, 50}));
    CUPopupLayer::create("Res/pop/pop_icon_sure.png", tr("Map_activity_tips"), "", 0, message, POPUP_NOTICE, "",
                         {map, [map, reply] { map->reLoadMap(reply); }}, false);
}

}  // namespace tarnox
