/*
 * Shows one page at a time by moving the layer itself: the pages are children laid side by side,
 * and page n is in view when the layer stands n page widths to the left. A touch runs from
 * `touchBegan` through `touchMoved`, which starts a slide once the finger has gone far enough, to
 * `touchEnded`, which may choose a page for `moveToPage`. That slide ends in `moveToPageEnded`,
 * which takes touches again and tells the delegate. `scrollTouch_` holds the one finger being
 * followed, and `currentScreen_` is the page that drags are measured from.
 */
#include "Helper/PageScrollLayer.h"

#include <algorithm>
#include <cmath>

#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/DrawNode.h"

namespace tarnox {
namespace {

constexpr int TOUCH_PRIORITY = -129;
constexpr int MOVE_ACTION_TAG = 1;
constexpr float MOVE_SECONDS = 0.3f;

constexpr float DOT_SPACING = 16;
constexpr float DOT_RADIUS = 3;
constexpr Color4 DOT_COLOR{150, 150, 150, 255};
constexpr Color4 CURRENT_DOT_COLOR{255, 255, 255, 255};

}  // namespace

PageScrollLayer* PageScrollLayer::nodeWithLayers(const std::vector<Node*>& pages, int widthOffset) {
    return make<PageScrollLayer>(pages, widthOffset);
}

PageScrollLayer::PageScrollLayer(const std::vector<Node*>& pages, int widthOffset)
    : pages_(pages.begin(), pages.end()),
      dots_(DrawNode::create()),
      indicatorPosition_(width() / 2, std::ceil(height() / 8)),
      pagesWidthOffset_(static_cast<float>(widthOffset)),
      marginOffset_(visibleSize().width) {
    if (pages.empty()) log::warning("a pager was made without pages");
    listenForTouches(TOUCH_PRIORITY, false);
    updatePages();
}

void PageScrollLayer::updatePages() {
    int index = 0;
    for (Node* page : pages_) {
        page->setAnchorPoint(anchors::BOTTOM_LEFT);
        page->setContentSize(visibleSize());
        // The function gives the place of the layer, so a page lies at its negative: with pages
        // 600 apart, page 2 lies at 1200 and the layer goes to -1200 to show it.
        page->setPosition(-positionForPageWithNumber(index++));
        if (!page->getParent()) addChild(page);
    }
}

Point PageScrollLayer::positionForPageWithNumber(int page) const {
    return {-static_cast<float>(page) * pageWidth(), 0};
}

int PageScrollLayer::pageNumberForPosition(Point position) const {
    // Without pages the clamp below would have an upper bound of -1 under its lower bound of 0,
    // which is undefined; a width of 0 would divide by zero.
    if (pages_.empty() || pageWidth() <= 0) return 0;
    // Exactly half way counts as the lower page.
    const float nearest = std::ceil(-position.x / pageWidth() - 0.5f);
    // With pages 600 apart, x = -900 gives 1.5 - 0.5 = 1, so page 1, while x = -910 gives about
    // 1.02 and is rounded up to page 2.
    return static_cast<int>(std::clamp(nearest, 0.0f, static_cast<float>(lastPage())));
}

void PageScrollLayer::moveToPage(int page) {
    if (!hasPage(page)) return;
    currentScreen_ = page;
    setTouchEnabled(false);
    // Stopping an unfinished slide also drops the call at its end, so the delegate hears only of
    // the last move, whose own end switches touches on again.
    stopActionByTag(MOVE_ACTION_TAG);
    Action* slide = act::moveTo(MOVE_SECONDS, positionForPageWithNumber(page));
    runAction(act::sequence({slide, act::call(this, &PageScrollLayer::moveToPageEnded)})->setTag(MOVE_ACTION_TAG));
}

void PageScrollLayer::moveToPageEnded() {
    setTouchEnabled(true);
    if (const auto delegate = delegate_.lock()) delegate->scrollLayerScrolledToPageNumber(this, currentScreen_);
}

void PageScrollLayer::moveToLeftPage() {
    // On page 0 this still moves to page 0, which brings a dragged layer back into place.
    moveToPage(std::max(currentScreen_ - 1, 0));
}

void PageScrollLayer::moveToRightPage() {
    moveToPage(std::min(currentScreen_ + 1, lastPage()));
}

void PageScrollLayer::selectPage(int page) {
    if (!hasPage(page)) return;
    currentScreen_ = page;
    setPosition(positionForPageWithNumber(page));
}

void PageScrollLayer::addPage(Node* page, int index) {
    // An index out of range goes to the nearer end: with three pages, 9 appends and -2 inserts in
    // front.
    const int at = std::clamp(index, 0, getTotalScreens());
    pages_.insert(pages_.begin() + at, page);
    // `currentScreen_` keeps its number, not its page: with page 1 current, an insertion at 0
    // makes the former page 0 the current one.
    updatePages();
    // A page added behind the one shown leaves it in place, so there is no arrival to report.
    if (at <= currentScreen_) moveToPage(currentScreen_);
}

void PageScrollLayer::removePage(Node* page) {
    removeChild(page);
    std::erase(pages_, page);
    updatePages();
    // With page 2 of three current, a removal leaves 1 as the last page and the current one. With
    // no page left this gives 0, and `moveToPage` then does nothing.
    currentScreen_ = std::max(std::min(currentScreen_, lastPage()), 0);
    moveToPage(currentScreen_);
}

void PageScrollLayer::removePageWithNumber(int index) {
    if (hasPage(index)) removePage(pages_[static_cast<std::size_t>(index)]);
}

void PageScrollLayer::replacePageAtIndex(int index, Node* page) {
    if (!hasPage(index)) return addPage(page, index);
    // The exchange hands back the old reference, which holds the old page until it has been taken
    // out of the layer.
    removeChild(std::exchange(pages_[static_cast<std::size_t>(index)], page));
    updatePages();
}

void PageScrollLayer::setTouchPriority(int) {
    Layer::setTouchPriority(TOUCH_PRIORITY);
}

void PageScrollLayer::setTouchEnabled(bool enabled) {
    Layer::setTouchEnabled(enabled);
    // Forgetting the finger makes the rest of its touch count for nothing, even if touches are
    // enabled again before it lifts.
    if (!enabled) scrollTouch_.reset();
}

void PageScrollLayer::onExit() {
    // Leaving in the middle of a drag would strand the layer between two pages. `sliding_` stays
    // set after a touch has ended, so it means something only while a finger is being followed.
    if (std::exchange(scrollTouch_, std::nullopt) && sliding_) selectPage(currentScreen_);
}

bool PageScrollLayer::touchBegan(const Touch& touch) {
    if (scrollTouch_ || (delegate_ && !delegate_->scrollLayerMayScroll(this))) return false;
    scrollTouch_ = touch.getId();
    startSwipe_ = touch.getLocation().x;
    sliding_ = false;
    return true;
}

void PageScrollLayer::touchMoved(const Touch& touch) {
    if (scrollTouch_ != touch.getId()) return;
    const float x = touch.getLocation().x;
    if (!sliding_ && std::abs(x - startSwipe_) >= lengthToSlide_) startSliding(touch);
    if (sliding_) followFinger(x);
}

void PageScrollLayer::startSliding(const Touch& touch) {
    sliding_ = true;
    // Measuring anew from here keeps the layer from jumping by the distance that it took to start
    // the slide.
    startSwipe_ = touch.getLocation().x;
    if (stealsTouches_) Director::shared().getTouchDispatcher().steal(touch, *this);
    if (const auto delegate = delegate_.lock()) delegate->scrollLayerScrollingStarted(this);
}

void PageScrollLayer::followFinger(float x) {
    const float desired = positionForPageWithNumber(currentScreen_).x + x - startSwipe_;
    const int page = pageNumberForPosition({desired, 0});
    const float offset = desired - positionForPageWithNumber(page).x;
    const bool pastAnEnd = (page == 0 && offset > 0) || (page == lastPage() && offset < 0);
    // With a window 640 wide and a margin of 160, a pull of 320 past the end gives a resistance of
    // 320 - 80 = 240, so the page moves by 80. The initial margin, the window's width, gives no
    // resistance.
    const float resistance = pastAnEnd ? offset - marginOffset_ * offset / visibleSize().width : 0;
    setPosition(desired - resistance, 0);
}

void PageScrollLayer::touchEnded(const Touch& touch) {
    if (scrollTouch_ != touch.getId()) return;
    scrollTouch_.reset();
    const float delta = touch.getLocation().x - startSwipe_;
    if (std::abs(delta) < lengthToChangePage_) return;

    // A drag past half a page goes to the nearest page; a shorter one still turns one page its
    // way. From page 1 with pages 600 apart, a drag of -100 leaves page 1 nearest, so the sign of
    // `delta` leads to page 2.
    if (const int page = pageNumberForPosition(getPosition()); page != currentScreen_) {
        moveToPage(page);
    } else if (delta < 0) {
        moveToRightPage();
    } else {
        moveToLeftPage();
    }
}

void PageScrollLayer::touchCancelled(const Touch& touch) {
    if (scrollTouch_ != touch.getId()) return;
    scrollTouch_.reset();
    selectPage(currentScreen_);
}

void PageScrollLayer::drawTree(Renderer& renderer, const Transform& toWorld) {
    Layer::drawTree(renderer, toWorld);
    if (!showsIndicator_) return;
    dots_->clear();
    for (int page = 0; page <= lastPage(); ++page) {
        // Centres the row on the indicator's position: three pages put dots at -16, 0 and 16, four
        // at -24, -8, 8 and 24. Dividing by 2.0 keeps the half step of an even count.
        const Point place = indicatorPosition_ + Point{(page - lastPage() / 2.0) * DOT_SPACING, 0};
        dots_->drawDot(place, DOT_RADIUS, page == currentScreen_ ? CURRENT_DOT_COLOR : DOT_COLOR);
    }
    // The inverse cancels the layer's own transform, which changes with each scroll. Coming after
    // the base class's drawing, the dots lie over the pages.
    dots_->visit(renderer, toWorld * nodeToParentTransform().inverted());
}

}  // namespace tarnox
