#pragma once

#include <optional>

#include "Helper/Prelude.h"
#include "engine/scene/Layer.h"

namespace tarnox {

class PageScrollLayer;

class PageScrollLayerDelegate {
public:
    virtual ~PageScrollLayerDelegate() = default;

    /// Asked as a finger goes down, because the pager hears of touches before popups and other covers do.
    virtual bool scrollLayerMayScroll(PageScrollLayer*) { return true; }

    virtual void scrollLayerScrollingStarted(PageScrollLayer*) {}

    /// A move to a page has finished.
    virtual void scrollLayerScrolledToPageNumber(PageScrollLayer*, int /*page*/) {}
};

/// A row of window-sized pages that the player swipes through. Once a swipe has begun it takes the touch away from the
/// buttons on the page. It listens at priority -129, whatever it is told, and does not swallow.
class PageScrollLayer : public Layer {
public:
    /// The pages lie the window's width less `widthOffset` apart.
    static PageScrollLayer* nodeWithLayers(const std::vector<Node*>& pages, int widthOffset);
    PageScrollLayer(const std::vector<Node*>& pages, int widthOffset);

    /// Slides to a page, which counts as the current one at once. A page that does not exist changes nothing.
    void moveToPage(int page);
    void moveToLeftPage();
    void moveToRightPage();

    /// Jumps to a page without telling the delegate.
    void selectPage(int page);

    /// Adding and removing end with a move to the current page; replacing moves nothing.
    void addPage(Node* page, int index);
    void removePage(Node* page);
    void removePageWithNumber(int index);
    void replacePageAtIndex(int index, Node* page);

    const std::vector<Ref<Node>>& getPages() const { return pages_; }
    int getTotalScreens() const { return static_cast<int>(pages_.size()); }
    int getCurrentScreen() const { return currentScreen_; }

    Point positionForPageWithNumber(int page) const;

    /// The page nearest to this position of the layer.
    int pageNumberForPosition(Point position) const;

    PageScrollLayerDelegate* getDelegate() const { return delegate_; }
    void setDelegate(WeakRef<PageScrollLayerDelegate> delegate) { delegate_ = std::move(delegate); }

    float getMinimumTouchLengthToSlide() const { return lengthToSlide_; }
    void setMinimumTouchLengthToSlide(float length) { lengthToSlide_ = length; }
    float getMinimumTouchLengthToChangePage() const { return lengthToChangePage_; }
    void setMinimumTouchLengthToChangePage(float length) { lengthToChangePage_ = length; }
    bool getStealTouches() const { return stealsTouches_; }
    void setStealTouches(bool steal) { stealsTouches_ = steal; }

    /// The dots stay in place while the pages move: their position is in the parent's coordinates.
    bool getShowPagesIndicator() const { return showsIndicator_; }
    void setShowPagesIndicator(bool show) { showsIndicator_ = show; }
    Point getPagesIndicatorPosition() const { return indicatorPosition_; }
    void setPagesIndicatorPosition(Point position) { indicatorPosition_ = position; }

    float getPagesWidthOffset() const { return pagesWidthOffset_; }
    void setPagesWidthOffset(float offset) { pagesWidthOffset_ = offset; }

    /// How far a drag across the whole window pulls the first or the last page away from its place.
    float getMarginOffset() const { return marginOffset_; }
    void setMarginOffset(float offset) { marginOffset_ = offset; }

    void setTouchPriority(int priority) override;
    void setTouchEnabled(bool enabled) override;
    bool touchBegan(const Touch& touch) override;
    void touchMoved(const Touch& touch) override;
    void touchEnded(const Touch& touch) override;
    void touchCancelled(const Touch& touch) override;

protected:
    void onExit() override;
    void drawTree(Renderer& renderer, const Transform& toWorld) override;

private:
    bool hasPage(int page) const { return page >= 0 && page < getTotalScreens(); }
    int lastPage() const { return getTotalScreens() - 1; }
    float pageWidth() const { return width() - pagesWidthOffset_; }
    void updatePages();
    void moveToPageEnded();
    void startSliding(const Touch& touch);
    void followFinger(float x);

    std::vector<Ref<Node>> pages_;
    WeakRef<PageScrollLayerDelegate> delegate_;
    Ref<DrawNode> dots_;
    std::optional<int> scrollTouch_;
    Point indicatorPosition_;
    float lengthToSlide_ = 30;
    float lengthToChangePage_ = 30;
    float pagesWidthOffset_;
    float marginOffset_;
    float startSwipe_ = 0;
    int currentScreen_ = 0;
    bool stealsTouches_ = true;
    bool showsIndicator_ = true;
    bool sliding_ = false;
};

}  // namespace tarnox
