/*
 * Shows the open maps as pages to swipe or to step through with two arrows. Just the current page
 * and its neighbours are built; the rest are placeholders, which buildPagesAround trades as the
 * pager moves. When a move ends, scrollLayerScrolledToPageNumber makes the page the selected map
 * and refreshes the top bar. takesTouches_ remembers whether input is allowed, so that the arrows
 * can return to that state after a move.
 */
#include "adventure/map/SlideStageLayer.h"

#include <algorithm>

#include "adventure/map/MapScene.h"
#include "adventure/map/MapTopBarLayer.h"
#include "adventure/map/StageLayer.h"
#include "widget/Kit.h"

namespace tarnox {
namespace {

constexpr int PLACEHOLDER_TAG = 999;
constexpr int LEFT_ARROW_TAG = 7001;
constexpr int RIGHT_ARROW_TAG = 7002;
constexpr int ARROW_PRIORITY = -6;
constexpr float MAP_PICTURE_WIDTH = 1152;
constexpr int LAST_MAP_WITH_ARROW = 14;
/// With this many open maps there is no further one to wait for.
constexpr int FULL_MAP_COUNT = 16;

Node* makePlaceholder() {
    Node* page = Layer::create();
    page->setTag(PLACEHOLDER_TAG);
    return page;
}

// A star goes before coins: an outcome with both gives PAGE_STAR.
StagePageMode modeFor(const StageOutcome& outcome) {
    if (outcome.star > 0) return PAGE_STAR;
    return outcome.coins ? PAGE_COINS : PAGE_PLAIN;
}

/// Popups and dialogues lie on the scene, and keep touches from the arrows but not from the pager.
bool isModal(const Node* node) {
    return node->isTouchEnabled() && node->swallowsTouches() && node->getTouchPriority() < ARROW_PRIORITY;
}

}  // namespace

SlideStageLayer* SlideStageLayer::create(int mapIndex, const StageOutcome& outcome) {
    return make<SlideStageLayer>(mapIndex, outcome);
}

bool SlideStageLayer::init(int mapIndex, const StageOutcome& outcome) {
    map_ = MapScene::getInstance();
    // Without an open map there is nothing to page, and pager_ and the arrows stay null; hence the
    // checks of pager_ below.
    if (mapIndex < 1) return true;

    std::vector<Node*> pages;
    for (int index = 1; index <= map_->getMaxOpenMapID(); ++index) {
        // The outcome goes to the selected map's page alone. buildPagesAround finds that page
        // built and leaves it, so no plain one takes its place.
        pages.push_back(index == mapIndex ? StageLayer::create(modeFor(outcome), index, outcome) : makePlaceholder());
    }
    // At a visible width of 1280 this is 64 - 80 = -16; at 1152 it is -80.
    const int widthOffset = static_cast<int>((visibleSize().width - MAP_PICTURE_WIDTH) * 0.5 - 80);
    pager_ = addChild(PageScrollLayer::nodeWithLayers(pages, widthOffset));
    pager_->setShowPagesIndicator(false);
    pager_->setDelegate(this);
    pager_->selectPage(mapIndex - 1);
    buildPagesAround(mapIndex - 1);

    leftArrow_ = addArrow("Res/map/map_change_left_btn.png", LEFT_ARROW_TAG);
    rightArrow_ = addArrow("Res/map/map_change_right_btn.png", RIGHT_ARROW_TAG);
    return true;
}

ControlButton* SlideStageLayer::addArrow(std::string_view image, int tag) {
    ControlButton* arrow =
        addImageButton(*this, image, {this, &SlideStageLayer::mapChange}, ARROW_PRIORITY, {.tag = tag});
    const Point inset(0.6 * arrow->width(), 0);
    arrow->setPosition(tag == LEFT_ARROW_TAG ? onScreen(0, 0.5) + inset : onScreen(1, 0.5) - inset);
    arrow->runAction(act::repeatForever(act::sequence({act::moveBy(0.8f, {-8, 0}), act::moveBy(0.8f, {8, 0})})));
    return arrow;
}

// Pages already in the right form are skipped, so their content survives. Going from page 3 to
// page 4 builds 5 and turns 2 back into a placeholder, while 3 and 4 stay.
void SlideStageLayer::buildPagesAround(int page) {
    for (int index = 0; index < pager_->getTotalScreens(); ++index) {
        const bool isNear = std::abs(index - page) <= 1;
        const bool isBuilt = pager_->getPages()[index]->getTag() != PLACEHOLDER_TAG;
        if (isNear == isBuilt) continue;
        pager_->replacePageAtIndex(index, isNear ? StageLayer::create(PAGE_PLAIN, index + 1) : makePlaceholder());
    }
}

void SlideStageLayer::addNewPages() {
    if (!pager_) return;
    while (pager_->getTotalScreens() < map_->getMaxOpenMapID()) {
        pager_->addPage(makePlaceholder(), pager_->getTotalScreens());
    }
    // The new map is a neighbour of the one shown, and is drawn before the arrow turns to it.
    buildPagesAround(pager_->getCurrentScreen());
}

void SlideStageLayer::onEnter() {
    if (Seams::isGuide()) setLayerTouchEnable(false);
    mapChangeBtnShow();
}

void SlideStageLayer::setLayerTouchEnable(bool enabled) {
    takesTouches_ = enabled;
    enableArrows(enabled);
}

void SlideStageLayer::enableArrows(bool enabled) {
    if (!pager_) return;
    leftArrow_->setEnabled(enabled);
    rightArrow_->setEnabled(enabled);
}

void SlideStageLayer::mapChangeBtnShow() {
    if (!pager_) return;
    leftArrow_->setVisible(map_->getSelectMapIndex() > 1);
    rightArrow_->setVisible(map_->isBossOpen() && map_->getSelectMapIndex() <= LAST_MAP_WITH_ARROW);
}

void SlideStageLayer::mapChange(Node* arrow) {
    const int openMaps = map_->getMaxOpenMapID();
    // On the last open map, say 5 of 5, the arrow warns instead of scrolling, and both arrows stay
    // as they are.
    if (arrow == rightArrow_ && openMaps < FULL_MAP_COUNT && map_->getSelectMapIndex() == openMaps) {
        return CUWarning::create(tr("Map_unopenmap"));
    }
    // Off until the pager reports its new page, so a second tap cannot start another move
    // meanwhile.
    enableArrows(false);
    if (arrow == leftArrow_) {
        pager_->moveToLeftPage();
    } else {
        pager_->moveToRightPage();
    }
}

bool SlideStageLayer::scrollLayerMayScroll(PageScrollLayer*) {
    return takesTouches_ && std::ranges::none_of(runningScene()->getChildren(), isModal);
}

void SlideStageLayer::scrollLayerScrolledToPageNumber(PageScrollLayer*, int page) {
    // Pages count from 0 and maps from 1. The selection changes first, because the top bar and the
    // arrows' visibility are derived from it.
    map_->setSelectMapIndex(page + 1);
    map_->getTopBar().fillData();
    buildPagesAround(page);
    mapChangeBtnShow();
    // Ends the pause begun in mapChange, unless touches have been switched off.
    enableArrows(takesTouches_);
}

}  // namespace tarnox
