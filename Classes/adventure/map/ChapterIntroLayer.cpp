/*
 * Plays a map's introduction as lines of text that drift up the screen, then hands over to the
 * pager. Its end comes by timer or by tap, and both go through actionCallBack, which has the map
 * fade to the pager. After that fade the map calls addNewIntroCallBack, which attaches the
 * tutorial's guide. The map needs its data and its top bar before this layer is created, because
 * init reads both.
 */
#include "adventure/map/ChapterIntroLayer.h"

#include <algorithm>

#include "adventure/map/MapScene.h"
#include "adventure/map/MapTopBarLayer.h"
#include "adventure/map/SlideStageLayer.h"
#include "engine/data/PropertyList.h"
#include "widget/Kit.h"

namespace tarnox {
namespace {

// A lower number is asked first: this comes before the pager's arrows at -6 but after the ball at
// -11, so init has to switch the ball off separately.
constexpr int PRIORITY = -10;
constexpr float COVER_HEIGHT = 640;
constexpr float SECONDS_BETWEEN_LINES = 2;
constexpr float SECONDS_PER_LINE = 4;

Action* rise(Action* fade) {
    return act::spawn({act::moveBy(6, onScreen(0, 0.2)), fade});
}

}  // namespace

ChapterIntroLayer* ChapterIntroLayer::create() {
    return make<ChapterIntroLayer>();
}

bool ChapterIntroLayer::init() {
    map_ = MapScene::getInstance();
    addScenery();
    // Line i starts at 2i seconds and makes two rises of 6 seconds. With five lines the last ends
    // at 20, and the timer fires at (5 + 2) * 4 = 28.
    scheduleOnce(&ChapterIntroLayer::actionCallBack, static_cast<float>(addLines() + 2) * SECONDS_PER_LINE);
    map_->getTopBar().reveal(false);
    listenForTouches(PRIORITY, true);
    return true;
}

void ChapterIntroLayer::addScenery() {
    addSprite(*this, "Res/map/map_chapter_intro_bg.png", {.at = screenCenter()});
    addSprite(*this, map_->bigMapImage(map_->getSelectedMapData().image), {.at = screenCenter()});
    addSprite(*this, "Res/map/map_chapter_intro_cover.png", {.at = screenCenter()})
        ->setScaleY(std::max(visibleSize().height / COVER_HEIGHT, 1.0f));
    addSprite(*this, "Res/map/map_chapter_intro_text_container.png",
              {.at = onScreen(0.5, 0), .anchor = anchors::BOTTOM});
}

int ChapterIntroLayer::addLines() {
    const PropertyList lines = map_->bigMapAreas()[map_->getSelectMapIndex() - 1]["intro"];
    Point start = onScreen(0.5, 0.05);
    for (int i = 0; i < lines.size(); ++i) {
        Label* line = makeLabel(lines[i].asString(), verdana(24));
        // Centres the first line; the others share its left edge.
        if (i == 0) start.x -= line->width() / 2;
        place(*this, line, {.at = start, .anchor = anchors::LEFT})->setOpacity(0);
        line->runAction(act::sequence(
            {act::delay(SECONDS_BETWEEN_LINES * static_cast<float>(i)), rise(act::fadeIn(5)), rise(act::fadeOut(5))}));
    }
    return lines.size();
}

bool ChapterIntroLayer::touchBegan(const Touch&) {
    if (takesTaps_ && !playerState().Lock()) actionCallBack();
    return true;
}

void ChapterIntroLayer::onExit() {
    playerState().unLock();
}

void ChapterIntroLayer::actionCallBack() {
    takesTaps_ = false;
    // After a tap the timer is still pending, and would start a second fade.
    unschedule(&ChapterIntroLayer::actionCallBack);
    map_->getTopBar().setupBtnEnable(true);
    map_->pushLayerByFadeInOut(MapScene::FADE_SECONDS, this, SlideStageLayer::create(map_->getSelectMapIndex()),
                               MapScene::PAGER, {this, &ChapterIntroLayer::addNewIntroCallBack});
}

void ChapterIntroLayer::addNewIntroCallBack() {
    Seams::executeGuide(map_);
    Settings::setBool(MapScene::INTRO_SETTING, true);
    // The map may have just switched the pager on, before the guide was attached above.
    if (Seams::isGuide()) map_->setMapSceneSlideStageLayerTouchEnable(false);
}

}  // namespace tarnox
