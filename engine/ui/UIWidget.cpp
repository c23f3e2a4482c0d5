/*
 * Wraps one scene node, the face, whose class decides what kind of widget this is: a setter casts
 * the face to the class it needs and does nothing when the cast fails. The widget copies the
 * face's size at the start and after each new image or text. A button is an image widget with a
 * second image name, and `showPressed` swaps between the two.
 */
#include "engine/ui/UIWidget.h"

#include <algorithm>

#include "engine/scene/Label.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"

namespace engine {

UIWidget* UIWidget::createPanel(Size size) {
    Node* area = Node::create();
    area->setContentSize(size);
    // A panel of 100 by 40 thus reaches 50 to each side of the widget's position and 20 above and
    // below it.
    area->setAnchorPoint(anchors::CENTER);
    return make<UIWidget>(area);
}

UIWidget* UIWidget::createImage(std::string_view image) {
    auto* widget = make<UIWidget>(Sprite::create(image));
    widget->image_ = image;
    return widget;
}

UIWidget* UIWidget::createButton(std::string_view image, std::string_view pressedImage) {
    UIWidget* widget = createImage(image);
    widget->pressedImage_ = pressedImage;
    widget->setTouchEnabled(true);
    return widget;
}

UIWidget* UIWidget::createLabel(std::string_view text, std::string_view font, float fontSize, Point anchor) {
    Label* label = Label::create(text, font, fontSize);
    label->setAnchorPoint(anchor);
    return make<UIWidget>(label);
}

UIWidget* UIWidget::createLoadingBar(std::string_view image) {
    ProgressTimer* bar = ProgressTimer::create(image, ProgressTimer::Type::Bar);
    // With the midpoint at the left and change along x only, 25 percent shows the left quarter at
    // full height.
    bar->setMidpoint(anchors::LEFT);
    bar->setBarChangeRate({1, 0});
    bar->setPercentage(100);
    return make<UIWidget>(bar);
}

// `face_` is a plain pointer that relies on the node staying a child of this widget.
UIWidget::UIWidget(Node* face) : face_(addChild(face)) {
    setContentSize(face->getContentSize());
}

void UIWidget::setImage(std::string_view image) {
    auto* sprite = dynamic_cast<Sprite*>(face_);
    if (!sprite) return;
    // Remembered so that `showPressed(false)` brings back this image and not the one the button
    // was created with.
    image_ = image;
    sprite->setImage(image);
    setContentSize(sprite->getContentSize());
}

void UIWidget::setText(std::string_view text) {
    auto* label = dynamic_cast<Label*>(face_);
    if (!label) return;
    label->setString(text);
    setContentSize(label->getContentSize());
}

std::string UIWidget::getText() const {
    return face_->shownText();
}

void UIWidget::setPercent(int percent) {
    if (auto* bar = dynamic_cast<ProgressTimer*>(face_))
        bar->setPercentage(static_cast<float>(std::clamp(percent, 0, 100)));
}

int UIWidget::getPercent() const {
    const auto* bar = dynamic_cast<const ProgressTimer*>(face_);
    // The fraction is cut off, and a widget that is no loading bar gives 0.
    return bar ? static_cast<int>(bar->getPercentage()) : 0;
}

void UIWidget::setColor(Color color) {
    Node::setColor(color);
    face_->setColor(color);
}

bool UIWidget::hitTest(Point world) const {
    return face_->containsWorldPoint(world);
}

void UIWidget::showPressed(bool pressed) {
    // Without a pressed image the look stays as it is, which also covers plain images whose
    // touches are turned on.
    if (pressedImage_.empty()) return;
    if (auto* sprite = dynamic_cast<Sprite*>(face_)) sprite->setImage(pressed ? pressedImage_ : image_);
}

}  // namespace engine
