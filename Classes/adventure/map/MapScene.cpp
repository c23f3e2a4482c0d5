/*
 * Runs the story map: it holds the records of maps and stages, and swaps the layers that show
 * them. Layers are placed by their Child tag, and whatever already lies at a place is removed
 * before the next one is added. During a fade, fade_ holds what is to be swapped: fadeInOutMiddle
 * makes the swap and fadeInOutCallBack gives touches back. A won battle updates the records and
 * replaces the pager; after a first win over a boss, the end of the dialogue opens a further map.
 */
#include "adventure/map/MapScene.h"

#include <algorithm>

#include "Helper/SdkReport.h"
#include "adventure/map/BigMapLayer.h"
#include "adventure/map/ChapterIntroLayer.h"
#include "adventure/map/LayerColorExt.h"
#include "adventure/map/MapTopBarLayer.h"
#include "adventure/map/SlideStageLayer.h"
#include "adventure/map/StageBattle.h"
#include "engine/base/Numbers.h"
#include "engine/data/PropertyList.h"
#include "engine/render/TextureCache.h"
#include "widget/BottomBar.h"
#include "widget/Kit.h"

namespace tarnox {
namespace {

constexpr int BOTTOM_BAR_Z = 6;
constexpr int LAST_BIG_MAP = 2;
constexpr int REPORT_LOST = 1;
constexpr int REPORT_WON = 2;

WeakRef<MapScene> instance;

}  // namespace

Scene* MapScene::scene(Dictionary data) {
    return Scene::create(create(data));
}

MapScene* MapScene::create(Dictionary data) {
    return make<MapScene>(data);
}

MapScene* MapScene::getInstance() {
    return instance;
}

bool MapScene::init(Dictionary data) {
    // Set before the children are made, because their init fetches the map through getInstance.
    instance = this;
    addBattleCallBackObserver();
    Notifications::observe("DIALOGUEENDCALLBACK", {this, &MapScene::openNewMap});

    // The top bar picks the ball's picture from the map data in its init, and readyEnterMap uses
    // the top bar, so these steps keep this order.
    fillData(data);
    topBar_ = addChild(MapTopBarLayer::create(), TOP_BAR, TOP_BAR);
    readyEnterMap(nullptr);
    addChild(BottomBar::create({this, &MapScene::onBack}), BOTTOM_BAR_Z);
    return true;
}

void MapScene::onEnter() {
    // A second map may have come and gone above this one.
    instance = this;
}

void MapScene::onEnterTransitionDidFinish() {
    if (!Settings::getBool(INTRO_SETTING)) Seams::executeGuide(getParent());
    TextureCache::removeUnused();
}

// ---- Data ----

void MapScene::fillData(const Dictionary& data) {
    passConfig_ = data.getDictionary("pass_config");
    costData_ = data.getDictionary("cost_data");
    data_ = StoryMapData::read(data);
    // nearestOpenMap clamps to this count, so it comes before the selection.
    maxOpenMaps_ = data_.openMapCount();
    selectedMap_ = nearestOpenMap(playerState().getSelectedMap());
}

void MapScene::reLoadMap(const Dictionary& data) {
    for (const Child child : {FADE, CHAPTER_INTRO, SELECTOR, MAZE, STAGE_DETAIL, PAGER}) removeChildByTag(child);
    data_.maps = StoryMapData::readMaps(data);
    // A shorter list lowers the bound, so the selection cannot point past its end.
    maxOpenMaps_ = std::min(maxOpenMaps_, static_cast<int>(data_.maps.size()));
    selectedMap_ = nearestOpenMap(selectedMap_);
    addBattleCallBackObserver();
    readyEnterMap(nullptr);
}

// Clamps to 1..maxOpenMaps_: with 5 open maps, 0 gives 1 and 9 gives 5. With none open it gives 0,
// for which SlideStageLayer builds no pages.
int MapScene::nearestOpenMap(int index) const {
    return std::min(std::max(index, 1), maxOpenMaps_);
}

MapRecord* MapScene::mapAt(int mapIndex0) {
    return mapIndex0 >= 0 && mapIndex0 < std::ssize(data_.maps) ? &data_.maps[mapIndex0] : nullptr;
}

// Returns a copy, so a change to it reaches the map only when it is handed back through
// updateMapInfoById.
MapRecord MapScene::getMapData(int mapIndex0) const {
    return mapIndex0 >= 0 && mapIndex0 < std::ssize(data_.maps) ? data_.maps[mapIndex0] : MapRecord();
}

StageRecord MapScene::getStageInfo(int mapIndex0, int stageIndex) const {
    const MapRecord map = getMapData(mapIndex0);
    const StageRecord* stage = map.stageAt(stageIndex == SELECTED_STAGE ? selectedStage_ : stageIndex);
    return stage ? *stage : StageRecord();
}

void MapScene::updateMapInfoById(MapRecord map, int mapIndex0) {
    if (MapRecord* kept = mapAt(mapIndex0)) *kept = std::move(map);
}

void MapScene::updateStageInfoByMapIdIndexId(StageRecord stage, int mapIndex0, int stageIndex) {
    MapRecord* map = mapAt(mapIndex0);
    if (StageRecord* kept = map ? map->stageAt(stageIndex == SELECTED_STAGE ? selectedStage_ : stageIndex) : nullptr) {
        *kept = std::move(stage);
    }
}

void MapScene::setSelectMapIndex(int index) {
    selectedMap_ = nearestOpenMap(index);
    playerState().setSelectedMap(selectedMap_);
}

std::string MapScene::bigMapImage(std::string_view name) const {
    return format("Res/map/map-%d/%s", data_.bigMap, name);
}

PropertyList MapScene::bigMapAreas() const {
    return PropertyList::load(format("Configure/bigMapArea-%d.plist", data_.bigMap));
}

// ---- Layers ----

void MapScene::coverPages(Node* layer, Child place) {
    removeChildByTag(place);
    addChild(layer, place, place);
    setMapSceneSlideStageLayerTouchEnable(false);
}

void MapScene::uncoverPages(Child place) {
    // The child has to go first: arePagesCovered would still find it and keep the pager off.
    removeChildByTag(place);
    topBar_->reveal(true);
    setMapSceneSlideStageLayerTouchEnable(true);
}

bool MapScene::arePagesCovered() const {
    return std::ranges::any_of(std::array{STAGE_DETAIL, MAZE, SELECTOR, CHAPTER_INTRO},
                               [this](Child child) { return getChildByTag(child) != nullptr; });
}

void MapScene::setMapSceneSlideStageLayerTouchEnable(bool enabled) {
    if (auto* pager = getChildByTag<SlideStageLayer>(PAGER)) pager->setLayerTouchEnable(enabled && !arePagesCovered());
}

void MapScene::onBack() {
    if (getChildByTag(STAGE_DETAIL)) {
        uncoverPages(STAGE_DETAIL);
    } else if (getChildByTag(MAZE)) {
        uncoverPages(MAZE);
        // Listens again, in case the observer was removed while the maze was up.
        addBattleCallBackObserver();
    } else {
        Director::shared().popScene();
    }
}

void MapScene::readyEnterMap(Node* from) {
    // If chapter 3 was the last one shown, map 4 gets its intro, while map 2 goes straight to the
    // pager. The new number is stored when the intro starts, so an intro left halfway counts as
    // seen.
    const bool isNewChapter = playerState().getShowChapter() < selectedMap_;
    Settings::setBool(INTRO_SETTING, isNewChapter);
    if (isNewChapter) {
        playerState().setShowChapter(selectedMap_);
        pushLayerByFadeInOut(FADE_SECONDS, from, ChapterIntroLayer::create(), CHAPTER_INTRO);
    } else {
        pushLayerByFadeInOut(FADE_SECONDS, from, SlideStageLayer::create(selectedMap_), PAGER);
    }
}

// With `from`, the veil darkens for `seconds`, the layers are swapped in the dark, and it clears
// for as long again: 2 seconds in all at FADE_SECONDS. Without it, the layer is added before this
// returns and just the clearing half runs.
void MapScene::pushLayerByFadeInOut(float seconds, Node* from, Node* layer, Child place, Callback<> extra) {
    fade_ = {from, layer, place, std::move(extra)};
    removeChildByTag(FADE);
    setMapSceneSlideStageLayerTouchEnable(false);

    Node* veil = addChild(LayerColorExt::create({0, 0, 0, 0}), FADE, FADE);
    Action* reveal = act::sequence({act::fadeOut(seconds), act::call(this, &MapScene::fadeInOutCallBack)});
    if (from) {
        veil->runAction(act::sequence({act::fadeIn(seconds), act::call(this, &MapScene::fadeInOutMiddle), reveal}));
    } else {
        fadeInOutMiddle();
        veil->setOpacity(255);
        veil->runAction(reveal);
    }
}

void MapScene::fadeInOutMiddle() {
    // `from` may itself lie at this place; the Ref in fade_ keeps it alive for the call below.
    removeChildByTag(fade_.place);
    addChild(fade_.layer, fade_.place, fade_.place);
    if (fade_.from) {
        fade_.from->removeFromParent();
        // A new chapter's intro takes taps as soon as it is shown, under a tutorial too.
        if (auto* intro = getChildByTag<ChapterIntroLayer>(CHAPTER_INTRO)) intro->setIsTouch(true);
    }
    // The layer just added may be a pager, which has to stay off until the veil is gone.
    setMapSceneSlideStageLayerTouchEnable(false);
    topBar_->fillData();
}

void MapScene::fadeInOutCallBack() {
    // Emptied before `extra` runs, so that a fade started by `extra` keeps its own entry, while
    // the local copy holds the layers to the end of this call.
    const PendingFade fade = std::exchange(fade_, {});
    removeChildByTag(FADE);
    // While a tutorial leads, the intro runs out on its own timer rather than being tapped away.
    const bool isGuided = Seams::isGuide();
    setMapSceneSlideStageLayerTouchEnable(!isGuided);
    auto* intro = getChildByTag<ChapterIntroLayer>(CHAPTER_INTRO);
    if (intro && !isGuided) intro->setIsTouch(true);
    fade.extra();
}

// ---- Battles ----

void MapScene::addBattleCallBackObserver() {
    Notifications::observe("BATTLE_CALLBACK", {this, &MapScene::battleCallBack});
}

void MapScene::removeBattleCallBackObserver() {
    Notifications::remove(this, "BATTLE_CALLBACK");
}

void MapScene::enterStageOneBattle() {
    const StageRecord stage = getStageInfo(0, 0);
    const int remainder = subtractSaturating(playerState().getStrength(), stage.cost);
    playerState().setStrength(remainder);
    if (remainder < 0) return;
    NetConnect::requestLoading(this, pushFirstTutorialBattle, stageBattleRequest(stage.id));
}

void MapScene::battleCallBack(const Payload& result) {
    // The battle belongs to the uppermost map.
    if (instance != this) return;
    // No stage was chosen, as when enterStageOneBattle starts a battle without selecting one. The
    // result then counts for the first stage of the selected map.
    if (selectedStage_ == SELECTED_STAGE) selectedStage_ = 0;
    if (!result.data.getBool("iswin", true)) return SdkReport(SdkReport::STAGE, REPORT_LOST).send();
    if (!result.data.getBool("ispass", true)) return;
    SdkReport(SdkReport::STAGE, REPORT_WON).send();

    MapRecord* map = mapAt(selectedMap_ - 1);
    StageRecord* stage = map ? map->stageAt(selectedStage_) : nullptr;
    if (!stage) return;
    // Read before winStage, which works on the map that holds this stage.
    const bool wasDemonBattle = stage->attacked;
    StageOutcome outcome = map->winStage(selectedStage_);
    // Other battles leave coins_ alone, so their outcome carries the value of the last demon
    // battle.
    if (wasDemonBattle) coins_ = outcome.coins;
    outcome.coins = coins_;
    if (outcome.star == STAGE_LEVELS && threeStarData_) stage->updateThreeStarStageData(*threeStarData_);
    bossJustBeaten_ = stage->type == STAGE_BOSS && outcome.star == 1;

    removeChildByTag(PAGER);
    removeChildByTag(STAGE_DETAIL);
    // Lets the next onEnterTransitionDidFinish attach the guide.
    Settings::setBool(INTRO_SETTING, false);
    addChild(SlideStageLayer::create(selectedMap_, outcome), PAGER, PAGER);
    topBar_->fillData();
}

void MapScene::openNewMap() {
    // Clears the flag, so later dialogues open nothing until another boss falls for the first
    // time.
    if (!std::exchange(bossJustBeaten_, false)) return;
    // selectedMap_ counts from 1 and mapAt from 0, so this is the next map: with map 3 selected,
    // index 3 is the fourth.
    if (MapRecord* next = mapAt(selectedMap_)) {
        next->open = true;
        if (StageRecord* first = next->stageAt(0)) first->open = true;
        // Has to be brought up to date before addNewPages, which adds pages up to this count.
        maxOpenMaps_ = data_.openMapCount();
        if (auto* pager = getChildByTag<SlideStageLayer>(PAGER)) pager->addNewPages();
        coverPages(BigMapLayer::create(true), SELECTOR);
    } else if (data_.bigMap != LAST_BIG_MAP) {
        // The selected map was the last in the list, so a further big map opens, unless the one
        // shown is already LAST_BIG_MAP.
        data_.openBigMaps = addSaturating(data_.openBigMaps, 1);
        coverPages(BigMapLayer::create(false), SELECTOR);
    }
}

}  // namespace tarnox
