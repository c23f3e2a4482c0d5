#pragma once

#include <optional>

#include "engine/scene/Node.h"

namespace engine {

class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;

    virtual void scrollViewFingerLifted(ScrollView*) {}

    /// Follows every lifted finger, as the content comes to rest; at once when it was not flung.
    virtual void scrollViewAboutToStop(ScrollView*) {}
};

enum class ScrollDirection { Vertical, Horizontal };

/// A window on a larger node, its container, which the player drags and flings.
///
/// The node's own size is that of the window, and it is placed by its lower-left corner unless given an anchor. The
/// offset is the container's position: 0 shows its bottom and its left end. It takes touches at priority 0 and never
/// swallows them.
class ScrollView : public Node {
public:
    /// The container brings the content's size with it. Without one the view makes an empty one.
    static ScrollView* create(Size viewSize, Node* container = nullptr,
                              ScrollDirection direction = ScrollDirection::Vertical);
    ScrollView(Size viewSize, Node* container, ScrollDirection direction);

    /// What scrolls is added to the container, not to the view.
    Node* getContainer() const { return container_; }

    /// Replaces the container; the offset becomes 0.
    void setContainer(Node* container);

    Size getViewSize() const { return getContentSize(); }
    void setViewSize(Size size);

    /// Sizes the container. The window is sized with `setViewSize`.
    void setContentSize(Size size) override;

    /// Stops any motion. The offset is not clamped: the content only springs back after the next drag.
    void setContentOffset(Point offset);
    Point getContentOffset() const;

    /// The vertical offset that shows the top; it is positive when the content is lower than the view.
    float topOffset() const;
    void scrollToTop() { setContentOffset({0, topOffset()}); }

    /// The offset nearest to this one at which the content can rest.
    Point clampOffset(Point offset) const;

    /// True while the content moves by itself.
    bool isCoasting() const { return coasting_; }

    void setDelegate(WeakRef<ScrollViewDelegate> delegate) { delegate_ = std::move(delegate); }

    void setTouchEnabled(bool enabled) override;
    bool touchBegan(const Touch& touch) override;
    void touchMoved(const Touch& touch) override;
    void touchEnded(const Touch& touch) override;
    void touchCancelled(const Touch& touch) override;

protected:
    void onExit() override;

    /// The offset or the size of the window has changed.
    virtual void viewChanged() {}

    /// Moves the content without ending a drag or a fling.
    void shiftTo(Point offset);
    bool isMoving() const { return dragging_ || coasting_; }

private:
    float along(Point point) const;
    float overshoot() const;
    void moveBy(float distance);
    void measureSpeed(float seconds);
    void release();
    void coast(float seconds);
    void stopCoasting();
    void reportStop();

    Ref<Node> container_;
    WeakRef<ScrollViewDelegate> delegate_;
    ScrollDirection direction_;
    std::optional<int> touchId_;
    float speed_ = 0;
    float draggedThisFrame_ = 0;
    bool dragging_ = false;
    bool coasting_ = false;
};

}  // namespace engine
