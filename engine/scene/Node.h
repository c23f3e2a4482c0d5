#pragma once

#include <any>
#include <optional>
#include <string>
#include <vector>

#include "engine/Forward.h"
#include "engine/base/Callback.h"
#include "engine/base/Geometry.h"
#include "engine/base/Object.h"

namespace engine {

/// How a node with touches switched on takes part in a touch.
enum class TouchMode {
    Targeted,    ///< It is asked in the order of its priority, and follows the touches that it claims.
    AllTouches,  ///< It follows every touch that no targeted node swallowed; the answer of `touchBegan` is not used.
};

/// An element of the scene graph: it has a place in its parent, children, actions and timers, and may take touches.
///
/// A child is placed from its parent's lower-left corner. The hooks (`onEnter`, `touchBegan`, `draw` ...) are empty
/// here, so an override has no base to call.
class Node : public Object {
public:
    static constexpr int NO_TAG = -1;

    static Node* create();
    Node();
    ~Node() override;

    // ---- Place and size ----

    Point getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPosition(Point position) { position_ = position; }
    void setPosition(Number auto x, Number auto y) { position_ = {x, y}; }
    void setPositionX(float x) { position_.x = x; }
    void setPositionY(float y) { position_.y = y; }

    /// The point, as fractions of the size, that sits at the position and that scaling and turning keep in place.
    Point getAnchorPoint() const { return anchor_; }
    void setAnchorPoint(Point anchor) { anchor_ = anchor; }

    /// When set, the position is that of the lower-left corner; the anchor still is the centre of scaling and turning.
    void ignoreAnchorPointForPosition(bool ignore) { ignoresAnchor_ = ignore; }

    /// The size before scaling.
    Size getContentSize() const { return size_; }
    virtual void setContentSize(Size size);
    float width() const { return size_.width; }
    float height() const { return size_.height; }

    /// The point at these fractions of the content size, which is how most children are placed.
    Point at(double x, double y) const { return size_.at(x, y); }
    Point center() const { return size_.center(); }

    float getScale() const { return scale_.x; }
    float getScaleX() const { return scale_.x; }
    float getScaleY() const { return scale_.y; }
    void setScale(float scale) { scale_ = {scale, scale}; }
    void setScaleX(float scale) { scale_.x = scale; }
    void setScaleY(float scale) { scale_.y = scale; }

    /// Degrees, clockwise.
    float getRotation() const { return rotation_; }
    void setRotation(float degrees) { rotation_ = degrees; }

    /// Turns the picture about its upright axis like a card: 90 is edge-on, 180 mirrored. Only drawing sees it.
    void setOrbitAngle(float degrees) { orbitAngle_ = degrees; }

    /// The upright rectangle that the node covers in its parent, scale and rotation included.
    Rect boundingBox() const;
    Rect worldBoundingBox() const;

    Transform nodeToParentTransform() const;
    Transform nodeToWorldTransform() const;
    Point convertToNodeSpace(Point world) const;
    Point convertToWorldSpace(Point local) const;

    /// A screen point in the coordinates that the position and the bounding box use. Safe without a parent.
    Point convertToParentSpace(Point world) const;

    // ---- Looks ----

    bool isVisible() const { return visible_; }
    void setVisible(bool visible) { visible_ = visible; }

    /// True when neither the node nor any of its ancestors is hidden.
    bool isVisibleInTree() const;

    Color getColor() const { return color_; }
    virtual void setColor(Color color);

    /// 0 to 255. It applies to the node's own picture, and to its children only with `setCascadeOpacity`.
    int getOpacity() const { return opacity_; }
    virtual void setOpacity(int opacity);
    void setCascadeOpacity(bool cascade) { cascadesOpacity_ = cascade; }

    /// The colour and the opacity that the node is drawn with.
    Color4 displayedColor() const;

    /// Cuts the node and its children off outside the rectangle of this size at its lower-left corner.
    void setClipSize(std::optional<Size> size) {
        clipRect_ = size ? std::optional<Rect>(Rect({}, *size)) : std::nullopt;
    }
    /// The same with a rectangle anywhere in the node's space, such as a window less a strip that a bar covers.
    void setClipRect(std::optional<Rect> rect) { clipRect_ = rect; }

    /// True when the clip rectangle of the node or of an ancestor, such as a scroll view, hides this screen point.
    bool isClippedAt(Point world) const;

    /// The text and the image name that the node shows, if any; tools find things on the screen by them.
    virtual std::string shownText() const;
    virtual std::string shownImage() const;

    // ---- Tree ----

    /// Adds `child` and returns it. On the stage the child enters at once. Null is passed over, and a child that
    /// has another parent moves here with its actions and timers.
    template <class T>
    T* addChild(T* child, std::optional<int> z = {}, std::optional<int> tag = {}) {
        adopt(child, z, tag);
        return child;
    }
    template <class T>
    T* addChild(const Ref<T>& child, std::optional<int> z = {}, std::optional<int> tag = {}) {
        return addChild(child.get(), z, tag);
    }

    /// A removed node lives at least to the end of the frame. Clean-up ends its actions and timers, and its children's.
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);

    Node* getParent() const { return parent_; }

    /// In drawing order. Copy the list before a loop that adds or removes children.
    const std::vector<Ref<Node>>& getChildren() const { return children_; }

    /// The first direct child with this tag; null when there is none or it is no `T`.
    Node* getChildByTag(int tag) const;
    template <class T>
    T* getChildByTag(int tag) const {
        return dynamic_cast<T*>(getChildByTag(tag));
    }

    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    /// Children are drawn by z, then in the order in which they got it. A negative z lies behind the parent.
    int getZOrder() const { return zOrder_; }
    void setZOrder(int z);

    /// A value of the owner's choosing, such as the record that a row shows. It reads as `T{}` when it is no `T`.
    void setUserData(std::any data) { userData_ = std::move(data); }
    template <class T>
    T getUserData() const {
        const T* value = std::any_cast<T>(&userData_);
        return value ? *value : T{};
    }

    /// True while the node is on the stage: part of the running scene.
    bool isRunning() const { return running_; }

    // ---- Actions and timers: they wait while the node is off the stage, and end with its clean-up ----

    Action* runAction(Action* action);
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActions();
    int numberOfRunningActions() const { return static_cast<int>(actions_.size()); }

    /// Calls a member function of this node, or a lambda, every `interval` seconds (0: every frame). It may take the
    /// seconds since its last call. Scheduling it again keeps one timer.
    template <class F>
    void schedule(F function, float interval = 0) {
        addTimer(bind(function), interval, TimerKind::Repeating);
    }

    /// Calls it once. A member function that is already waiting keeps its one timer; each lambda gets its own.
    template <class F>
    void scheduleOnce(F function, float delay) {
        addTimer(bind(function), delay, std::is_member_function_pointer_v<F> ? TimerKind::Once : TimerKind::Separate);
    }

    template <class T, class Function>
    void unschedule(Function T::*method) {
        removeTimer(CallbackKey::of(method));
    }
    void unscheduleAll();

    // ---- Touches: a node with touches switched on is registered for as long as it is on the stage ----

    /// Switches touches on, at this priority. Lower priorities are asked first; among equals, the last registered.
    void listenForTouches(int priority, bool swallow);

    bool isTouchEnabled() const { return touchEnabled_; }
    virtual void setTouchEnabled(bool enabled);
    int getTouchPriority() const { return touchPriority_; }
    virtual void setTouchPriority(int priority);

    /// A swallowing node hides the touches that it claims from all later nodes. `touchBegan` may still switch it.
    bool swallowsTouches() const { return swallowsTouches_; }
    void setSwallowsTouches(bool swallow) { swallowsTouches_ = swallow; }

    TouchMode getTouchMode() const { return touchMode_; }
    void setTouchMode(TouchMode mode) { touchMode_ = mode; }

    /// True when this screen point lies inside the bounding box.
    bool containsWorldPoint(Point world) const;

    /// Returns true to claim the touch and get the rest of it. Hidden nodes are asked too.
    virtual bool touchBegan(const Touch& touch);
    virtual void touchMoved(const Touch& touch);
    virtual void touchEnded(const Touch& touch);
    virtual void touchCancelled(const Touch& touch);

    /// Draws the node and its children. `parentToWorld` maps the parent's coordinates to the screen's.
    void visit(Renderer& renderer, const Transform& parentToWorld);

protected:
    /// The node has come on the stage, after its children: added to it, or its scene is shown or uncovered.
    virtual void onEnter();

    /// Follows `onEnter`, once the scene's fade (if any) is over.
    virtual void onEnterTransitionDidFinish();

    /// The node has left the stage, after its children: removed, or its scene is covered, popped or replaced.
    virtual void onExit();

    /// Draws the node's own picture.
    virtual void draw(Renderer& renderer, const Transform& toWorld);

    /// Draws the children behind, the node itself and the children in front. Override it to draw around them.
    virtual void drawTree(Renderer& renderer, const Transform& toWorld);

private:
    friend class ActionRunner;
    friend class Director;

    enum class TimerKind { Repeating, Once, Separate };

    template <class T, class Function>
    Callback<float> bind(Function T::*method) {
        return {static_cast<T*>(this), method};
    }
    template <class F>
    Callback<float> bind(F lambda) {
        return {this, std::move(lambda)};
    }
    void addTimer(Callback<float> callback, float seconds, TimerKind kind);
    void removeTimer(const CallbackKey& key);

    void adopt(Node* child, std::optional<int> z, std::optional<int> tag);
    void insertInOrder(Ref<Node> child);
    void enter();
    void finishTransition();
    void exit();
    void cleanup();
    Transform transformWithScale(Point scale) const;

    Point position_;
    Point anchor_;
    Point scale_{1, 1};
    Size size_;
    float rotation_ = 0;
    float orbitAngle_ = 0;
    std::optional<Rect> clipRect_;
    Color color_;
    int opacity_ = 255;
    int zOrder_ = 0;
    int tag_ = NO_TAG;
    int touchPriority_ = 0;
    TouchMode touchMode_ = TouchMode::Targeted;

    Node* parent_ = nullptr;
    std::vector<Ref<Node>> children_;
    std::vector<Ref<Action>> actions_;
    std::any userData_;

    bool ignoresAnchor_ = false;
    bool visible_ = true;
    bool cascadesOpacity_ = false;
    bool touchEnabled_ = false;
    bool swallowsTouches_ = true;
    bool running_ = false;
    bool entered_ = false;
    bool transitionFinished_ = false;
    bool hasTimers_ = false;
    bool listedForActions_ = false;
};

}  // namespace engine
