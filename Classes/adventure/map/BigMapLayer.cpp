/*
 * Slides a picture of the selected big map over the story map, with an entrance for each listed
 * open map and a row of buttons for changing to another big map. `MapScene` owns the data: this
 * layer reads areas, limits and selection from it and reports choices back. `busy_` blocks input
 * while the picture slides or a new area appears. Changing the big map goes through the server,
 * and its reply rebuilds the picture in place, whereas choosing an entrance slides the picture out
 * and removes the layer.
 */
#include "adventure/map/BigMapLayer.h"

#include "adventure/map/MapScene.h"
#include "adventure/map/MapTopBarLayer.h"
#include "adventure/map/StageButton.h"
#include "engine/data/PropertyList.h"
#include "widget/Kit.h"

namespace tarnox {
namespace {

constexpr int PRIORITY = -10;
constexpr int BUTTON_PRIORITY = -15;
constexpr int BIG_MAP_COUNT = 4;
constexpr int DIM_OPACITY = 100;
constexpr float SLIDE_SECONDS = 1;
constexpr float OPENING_SECONDS = 1.5f;
constexpr float BIG_MAP_BUTTON_SCALE = 0.8f;

/// An entrance's tag is its map's index; its area's is this much higher.
constexpr int AREA_TAGS = 1000;

}  // namespace

BigMapLayer* BigMapLayer::create(bool animate) {
    return make<BigMapLayer>(animate);
}

bool BigMapLayer::init(bool animate) {
    map_ = MapScene::getInstance();
    animatesOpening_ = animate;
    listenForTouches(PRIORITY, true);

    dim_ = addChild(ColorLayer::create({0, 0, 0, 0}));
    backGroundMaskAnimate(DIM_OPACITY);
    showBigMap(onScreen(0.5, 1));
    // Half its own height lifts the picture just above the screen. With a screen 960 high and a
    // picture 800 high, its centre starts at 1360, and the slide of 880 brings it to 480, the
    // middle.
    picture_->setPosition(picture_->getPosition() + picture_->at(0, 0.5));
    picture_->runAction(act::sequence({genMoveAnimate(false), act::call(this, &BigMapLayer::slidIn)}));
    return true;
}

void BigMapLayer::showBigMap(Point position) {
    // Areas, entrances and buttons are children of the picture, so they go with the old one.
    if (picture_) picture_->removeFromParent();
    picture_ = addSprite(*this, map_->bigMapImage("map_area_select.png"), {.at = position});
    const PropertyList areas = map_->bigMapAreas();
    // Map indexes count from 1 and the area list from 0. An empty entry is a map without an area
    // here, and is skipped.
    for (int mapIndex = 1; mapIndex <= map_->getMaxOpenMapID(); ++mapIndex) {
        if (!areas[mapIndex - 1].empty()) addArea(areas[mapIndex - 1], mapIndex);
    }
    // The buttons get a node of their own because their tags, 1 to 4, would clash with the
    // entrances' tags when `mapUnlockAnimate` searches the picture's children.
    Node* buttons = picture_->addChild(Node::create());
    for (int id = 1; id <= BIG_MAP_COUNT; ++id) addBigMapButton(*buttons, id);
}

void BigMapLayer::addArea(const PropertyList& area, int mapIndex) {
    const Point areaCorner = picture_->at(area.getFloat("pos_x"), area.getFloat("pos_y"));
    const Point entranceCorner = picture_->at(area.getFloat("lock_x"), area.getFloat("lock_y"));
    Node* land = addSprite(*picture_, map_->bigMapImage(area.getString("name")),
                           {.at = areaCorner, .anchor = anchors::BOTTOM_LEFT, .tag = AREA_TAGS + mapIndex});
    Node* entrance = addImageButton(*picture_, format("Res/map/%s", area.getString("lock_img")),
                                    {this, &BigMapLayer::gotoStage}, BUTTON_PRIORITY, {.tag = mapIndex});
    // The button is placed by its centre, so half its size is added to bring its lower left corner
    // to the listed point.
    entrance->setPosition(entranceCorner + entrance->center());
    if (map_->getMapData(mapIndex - 1).demon) {
        addSprite(*picture_, "Res/map/monster_icon.png",
                  {.at = entranceCorner, .anchor = anchors::BOTTOM_LEFT, .scale = 0.48});
    }
    // The newest area starts invisible, and `mapUnlockAnimate` reveals it after the slide.
    if (animatesOpening_ && mapIndex == map_->getMaxOpenMapID()) {
        land->setOpacity(0);
        entrance->setOpacity(0);
    }
}

void BigMapLayer::addBigMapButton(Node& row, int id) {
    const bool isOpen = id <= map_->getMaxOpenBigMapId();
    const char* look = id == map_->getSelectedBigMapId() ? "selected" : "unselected";
    // An open, unselected map 2 gives "Res/map/bigmap_2_unselected.png"; a closed map 3 gives
    // "Res/map/bigmap_3_unopen.png".
    ControlButton* button = addImageButton(row, format("Res/map/bigmap_%d_%s.png", id, isOpen ? look : "unopen"),
                                           {this, &BigMapLayer::changeBigMap}, BUTTON_PRIORITY,
                                           {.anchor = anchors::TOP_LEFT, .scale = BIG_MAP_BUTTON_SCALE, .tag = id});
    // The offset grows by 0.8 of a button's width per id: 0.8 for the first, 3.2 for the fourth.
    button->setPosition(picture_->at(0, 1) + button->at(id * BIG_MAP_BUTTON_SCALE, -0.35));
    button->setEnabled(isOpen);
}

// ---- Moving ----

Action* BigMapLayer::genMoveAnimate(bool reverse) {
    // Set as soon as the action is made, so the caller must run it and end the busy state
    // afterwards.
    busy_ = true;
    const float way = (visibleSize().height + picture_->height()) / 2;
    return act::moveBy(SLIDE_SECONDS, {0, reverse ? way : -way});
}

void BigMapLayer::backGroundMaskAnimate(int opacity) {
    dim_->runAction(act::fadeTo(SLIDE_SECONDS, opacity));
}

void BigMapLayer::slidIn() {
    map_->getTopBar().setupBtnEnable(true);
    busy_ = false;
    // Comes after `busy_` is cleared, since the opening sets it again. The exchange makes the
    // opening run once, and pictures built later show each area at full opacity.
    if (std::exchange(animatesOpening_, false)) mapUnlockAnimate();
}

void BigMapLayer::mapUnlockAnimate() {
    // For newest map 7 the land has tag 1007 and the entrance tag 7. Both are missing if that map
    // has no area, and then input stays free.
    Node* land = picture_->getChildByTag(AREA_TAGS + map_->getMaxOpenMapID());
    Node* entrance = picture_->getChildByTag(map_->getMaxOpenMapID());
    if (!land || !entrance) return;
    busy_ = true;
    entrance->runAction(landing(*entrance));
    land->runAction(act::sequence({act::fadeIn(OPENING_SECONDS), act::call(this, [this] { busy_ = false; })}));
}

void BigMapLayer::popBigMap() {
    if (busy_) return;
    // The fade and the slide both last `SLIDE_SECONDS`, so they end together, and the layer is
    // removed only then.
    backGroundMaskAnimate(0);
    const auto slidOut = [this] {
        removeFromParent();
        map_->setMapSceneSlideStageLayerTouchEnable(true);
    };
    picture_->runAction(act::sequence({genMoveAnimate(true), act::call(this, slidOut)}));
}

// ---- Choosing ----

void BigMapLayer::gotoStage(Node* entrance) {
    if (busy_) return;
    // Choosing the map that is already selected only closes the layer, without entering it again.
    if (entrance->getTag() != map_->getSelectMapIndex()) {
        map_->setSelectMapIndex(entrance->getTag());
        map_->readyEnterMap(this);
    }
    popBigMap();
}

void BigMapLayer::changeBigMap(Node* button) {
    // The current big map is ignored, so tapping it sends no request. Nothing changes on screen
    // until the reply comes.
    if (busy_ || button->getTag() == map_->getSelectedBigMapId()) return;
    NetConnect::requestLoading(this, &BigMapLayer::chooseBigMapCallBack,
                               apiRequest("pushMap", "choose_parent_map", {{"map_pid", button->getTag()}}));
}

void BigMapLayer::chooseBigMapCallBack(const Dictionary& reply) {
    // The reply may arrive after the layer has left the running scene, and is then dropped whole.
    if (!isRunning()) return;
    const Dictionary status = reply.getDictionary("user_status_values");
    playerState().setMapPid(status.getInt("parent_map"));
    playerState().setSelectedMap(status.getInt("selected_map", 1));
    playerState().setShowChapter(status.getInt("show_chapter"));

    // The scene takes the reply first, because `showBigMap` reads its images, areas and open maps
    // from `map_`.
    map_->fillData(reply);
    map_->getTopBar().setInitVecStarGradeStatus(true);
    // The new picture appears directly in the middle, without a slide, so `busy_` is not touched.
    showBigMap(screenCenter());
    map_->setSelectMapIndex(status.getInt("selected_map", 1));
    map_->readyEnterMap(this);
}

}  // namespace tarnox
