/*
 * Turns one finger's touch into button events. touchBegan claims the touch by its id, and letGo
 * gives it up when the touch ends or is cancelled, when the button is disabled or stops taking
 * touches, and on exit. Changes of state end in refresh, which works out from the flags which
 * background and which title to show. Actions are kept with the event code they answer to, and
 * send calls the ones that match.
 */
#include "engine/ui/ControlButton.h"

#include <algorithm>

#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/NineSliceSprite.h"

namespace engine {
namespace {

constexpr float PRESSED_ZOOM = 1.1f;
constexpr int BACKGROUND_Z = -1;

}  // namespace

ControlButton* ControlButton::create(std::string_view image, ControlAction tapped, Zoom zoom) {
    return create(NineSliceSprite::create(image), std::move(tapped), zoom);
}

ControlButton* ControlButton::create(NineSliceSprite* background, ControlAction tapped, Zoom zoom) {
    return make<ControlButton>(background, std::move(tapped), zoom);
}

ControlButton::ControlButton(NineSliceSprite* background, ControlAction tapped, Zoom zoom) : zoom_(zoom) {
    setAnchorPoint(anchors::CENTER);
    setBackground(ControlState::Normal, background);
    addAction(std::move(tapped));
    listenForTouches(DEFAULT_PRIORITY, true);
}

void ControlButton::addAction(ControlAction action, int event) {
    const auto same = [&](const Binding& binding) { return binding.event == event && binding.action == action; };
    // An empty action is dropped here, so a button can be created without one and send never calls
    // an empty binding.
    if (action && std::ranges::none_of(bindings_, same)) bindings_.push_back({std::move(action), event});
}

NineSliceSprite* ControlButton::setBackground(ControlState state, std::string_view image) {
    return setBackground(state, NineSliceSprite::create(image));
}

NineSliceSprite* ControlButton::setBackground(ControlState state, NineSliceSprite* background) {
    if (Node* old = look(state).background) removeChild(old);
    look(state).background = addChild(background, BACKGROUND_Z);
    background->setAnchorPoint(anchors::CENTER);
    // White is passed over so that a background tinted beforehand keeps its colour while the
    // button has no tint of its own.
    if (getColor() != colors::WHITE) background->setColor(getColor());
    // Calls Node's version because the override would set stretched_, and later normal backgrounds
    // would then no longer give the button their size.
    if (state == ControlState::Normal && !stretched_) Node::setContentSize(background->getContentSize());
    refresh();
    return background;
}

NineSliceSprite* ControlButton::getBackground(ControlState state) const {
    return look(state).background;
}

Label* ControlButton::setTitle(std::string_view text, std::string_view font, float fontSize) {
    if (titleLabel_) removeChild(titleLabel_);
    titleLabel_ = addChild(Label::create(text, font, fontSize));
    // The text must also be stored as the normal title, because refresh takes the label's string
    // from the looks and would overwrite a text known only to the label.
    setTitleText(text);
    return titleLabel_;
}

void ControlButton::setTitleText(std::string_view text, ControlState state) {
    look(state).title = text;
    refresh();
}

void ControlButton::setEnabled(bool enabled) {
    enabled_ = enabled;
    // This clears touchId_, so when the finger lifts later its id matches nothing and no event is
    // sent.
    if (!enabled) letGo();
    refresh();
}

void ControlButton::setHighlighted(bool highlighted) {
    highlighted_ = highlighted;
    refresh();
}

ControlState ControlButton::getState() const {
    // A disabled button that is highlighted but has no disabled background falls through to
    // Highlighted, and so keeps that look instead of the normal one.
    if (!enabled_ && (!highlighted_ || look(ControlState::Disabled).background)) return ControlState::Disabled;
    return highlighted_ || pressed_ ? ControlState::Highlighted : ControlState::Normal;
}

void ControlButton::setContentSize(Size size) {
    Node::setContentSize(size);
    stretched_ = true;
    refresh();
}

void ControlButton::setColor(Color color) {
    Node::setColor(color);
    // All states are tinted, not just the one on show, and this replaces any colour given to a
    // single background.
    for (const Look& each : looks_) {
        if (each.background) each.background->setColor(color);
    }
}

void ControlButton::setOpacity(int opacity) {
    Node::setOpacity(opacity);
    refresh();
}

void ControlButton::refresh() {
    const Look& current = look(getState());
    const Look& normal = look(ControlState::Normal);
    const NineSliceSprite* shown = current.background ? current.background : normal.background;
    for (const Look& each : looks_) {
        if (!each.background) continue;
        if (stretched_) each.background->setContentSize(getContentSize());
        each.background->setPosition(center());
        each.background->setOpacity(getOpacity());
        each.background->setVisible(each.background == shown);
    }
    if (!titleLabel_) return;
    // An empty text set for a state counts as its own title and shows nothing; only a state whose
    // title was never set falls back to the normal one.
    const std::string title = current.title.value_or(normal.title.value_or(""));
    if (title != titleLabel_->getString()) titleLabel_->setString(title);
    titleLabel_->setPosition(center());
    titleLabel_->setOpacity(getOpacity());
}

void ControlButton::setTouchEnabled(bool enabled) {
    Node::setTouchEnabled(enabled);
    if (!enabled) letGo();
}

bool ControlButton::touchBegan(const Touch& touch) {
    const Point point = touch.getLocation();
    // While one finger holds the button, a touch with another id is turned down.
    if (touchId_ && touchId_ != touch.getId()) return false;
    if (!enabled_ || !isTouchEnabled() || !isVisibleInTree() || getScaleX() == 0 || getScaleY() == 0) return false;
    if (!containsWorldPoint(point) || isClippedAt(point)) return false;
    touchId_ = touch.getId();
    pressed_ = true;
    refresh();
    send(TOUCH_DOWN);
    return true;
}

void ControlButton::touchMoved(const Touch& touch) {
    if (touchId_ != touch.getId()) return;
    // Sliding off drops the pressed look but keeps the touch, so sliding back in presses the
    // button again.
    pressed_ = containsWorldPoint(touch.getLocation());
    refresh();
}

void ControlButton::touchEnded(const Touch& touch) {
    if (touchId_ != touch.getId()) return;
    // The touch is let go before the actions run, so an action finds the button already released.
    // Visibility is asked again because the button may have been hidden during the press.
    letGo();
    if (isVisibleInTree() && containsWorldPoint(touch.getLocation())) send(TOUCH_UP_INSIDE);
}

void ControlButton::touchCancelled(const Touch& touch) {
    if (touchId_ == touch.getId()) letGo();
}

void ControlButton::onExit() {
    letGo();
}

void ControlButton::letGo() {
    touchId_.reset();
    pressed_ = false;
    refresh();
}

void ControlButton::send(int event) {
    // A copy, because an action may add others.
    for (const Binding& binding : std::vector(bindings_)) {
        if (binding.event == event) binding.action(this, event);
    }
}

void ControlButton::drawTree(Renderer& renderer, const Transform& toWorld) {
    if (!pressed_ || zoom_ == Zoom::Off) return Node::drawTree(renderer, toWorld);
    // Scaling about the origin would move the centre, and the shift brings it back. For a button
    // 100 wide the centre is at 50 and the shift is 50 * (1 - 1.1) = -5, so the centre lands on 50
    // * 1.1 - 5 = 50.
    const Point shift = center() * (1 - PRESSED_ZOOM);
    Node::drawTree(renderer, toWorld * Transform{PRESSED_ZOOM, 0, 0, PRESSED_ZOOM, shift.x, shift.y});
}

}  // namespace engine
