/*
 * Holds the maze's latest server reply and shows one content layer at a time, either the
 * information panel or the board of a floor. Replies that change the maze are stored before a
 * layer is built, so getDic() already answers with the new state. A fight passes from battle()
 * through a pushed battle scene to the BATTLE_CALLBACK notification, and a win then fetches the
 * maze's state again.
 */
#include "adventure/maze/MazeScene.h"

#include "adventure/maze/Maze.h"
#include "adventure/maze/MazeLayer.h"
#include "adventure/maze/MazeTile.h"
#include "battle/BattleScene.h"
#include "widget/Kit.h"
#include "widget/LockNode.h"

namespace tarnox {
namespace {

constexpr int LAYER_Z = 1;
constexpr int LAYER_TAG = 5;

WeakRef<MazeScene> instance;

}  // namespace

MazeScene* MazeScene::create(Dictionary reply, int stageId) {
    return make<MazeScene>(reply, stageId);
}

MazeScene* MazeScene::getInstance() {
    return instance;
}

bool MazeScene::init(Dictionary reply, int stageId) {
    instance = this;
    reply_ = reply;
    stageId_ = stageId;
    Notifications::observe("BATTLE_CALLBACK", {this, &MazeScene::battleNotificationCallback});
    listenForTouches(PRIORITY, true);

    addSubPageBackground(*this);
    setCurrentLayer(MazeLayer::create());
    return true;
}

void MazeScene::onEnter() {
    instance = this;
    Seams::resumeGuide(this);
}

void MazeScene::onExit() {
    LockNode::unlock();
}

// The old layer goes first because both share LAYER_TAG, by which getCurrentLayer() finds the one
// on show.
void MazeScene::setCurrentLayer(Node* layer) {
    removeChildByTag(LAYER_TAG);
    addChild(layer, LAYER_Z, LAYER_TAG);
}

Node* MazeScene::getCurrentLayer() const {
    return getChildByTag(LAYER_TAG);
}

// ---- Floors ----

void MazeScene::enterMaze() {
    if (getDic().getBool("maze_is_pass")) return CUWarning::create(tr("Maze_already_pass"));
    setCurrentLayer(Maze::create());
}

void MazeScene::resetMaze() {
    NetConnect::requestLoading(this, &MazeScene::onResetCallback,
                               apiRequest("maze", "reset_maze", {{"stage_id", stageId_}}));
}

void MazeScene::onResetCallback(const Dictionary& reply) {
    setDic(reply);
    setCurrentLayer(MazeLayer::create());
}

void MazeScene::nextLayer(const ApiRequest& request) {
    NetConnect::requestLoading(this, &MazeScene::nextLayerCallback, request);
}

void MazeScene::nextLayerCallback(const Dictionary& reply) {
    // The strength counted so far belongs to the floor just left, so the next floor starts
    // counting from zero.
    strengthSpent_ = 0;
    setDic(reply);
    enterMaze();
}

// ---- Battles ----

void MazeScene::battle(std::string_view controller, std::string_view action, int tileId, int tileType) {
    // Kept until onCompletedCallback(), since the later replies are not asked what kind of tile
    // was fought on.
    battleTileType_ = tileType;
    NetConnect::requestLoading(
        this, &MazeScene::requestBattleCallback,
        apiRequest(controller, action,
                   {{"stage_id", stageId_}, {"stage_rid", tileId}, {"maze_strength", strengthSpent_}}));
}

void MazeScene::requestBattleCallback(const Dictionary& setup) {
    auto* board = dynamic_cast<Maze*>(getCurrentLayer());
    // The reply may come when the panel has replaced the board or the scene has stopped running;
    // then no strength is deducted and no battle starts.
    if (!board || !isRunning()) return;
    board->deductAp();
    board->exitSave();
    if (Scene* scene = BattleScene::scene(setup)) Director::shared().pushScene(scene);
}

void MazeScene::battleNotificationCallback(const Payload& result) {
    // The timer waits until the battle has left the stage, so that the spinner covers the maze.
    if (result.data.getBool("iswin", true)) scheduleOnce(&MazeScene::battleCallbackRequest, 0.01f);
}

void MazeScene::battleCallbackRequest() {
    NetConnect::requestLoading(this, &MazeScene::onCompletedCallback,
                               apiRequest("maze", "maze_battle", {{"stage_id", std::to_string(stageId_)}}));
}

void MazeScene::onCompletedCallback(const Dictionary& reply) {
    setDic(reply);
    // A beaten boss leads back to the panel, while after any other fight the board stays as it is.
    if (battleTileType_ == MazeTile::BOSS) setCurrentLayer(MazeLayer::create());
}

}  // namespace tarnox
