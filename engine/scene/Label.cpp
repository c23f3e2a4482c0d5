#include "engine/scene/Label.h"

#include <cmath>

#include "engine/render/Bitmap.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace engine {

Label* Label::create(std::string_view text, std::string_view font, float fontSize, Size box, Align align,
                     VAlign verticalAlign) {
    return make<Label>(TextLayout{std::string(text), std::string(font), fontSize, box, align, verticalAlign});
}

Label::Label() {
    setAnchorPoint(anchors::CENTER);
}

Label::Label(TextLayout layout) : Label() {
    layout_ = std::move(layout);
    layoutChanged();
}

void Label::setString(std::string_view text) {
    if (layout_.text == text) return;
    layout_.text = text;
    layoutChanged();
}

std::string Label::getString() const {
    return layout_.text;
}

void Label::setFont(std::string_view font, float fontSize) {
    layout_.font = font;
    layout_.fontSize = fontSize;
    layoutChanged();
}

void Label::setDimensions(Size box) {
    layout_.box = box;
    layoutChanged();
}

void Label::setHorizontalAlignment(Align align) {
    layout_.align = align;
    layoutChanged();
}

void Label::setVerticalAlignment(VAlign align) {
    layout_.verticalAlign = align;
    layoutChanged();
}

std::string Label::shownText() const {
    return layout_.text;
}

void Label::layoutChanged() {
    texture_ = nullptr;
    measured_ = layout_.measure();
    Node::setContentSize(measured_);
}

void Label::draw(Renderer& renderer, const Transform& toWorld) {
    if (layout_.text.empty()) return;
    const float scale = renderer.getPixelScale();
    if (!texture_ || textureScale_ != scale) {
        const Size size(std::ceil(measured_.width * scale) / scale, std::ceil(measured_.height * scale) / scale);
        texture_ = make<Texture>("", size, [layout = layout_, scale] { return layout.render(scale); });
        textureScale_ = scale;
    }
    const Rect area({0, measured_.height - texture_->getSize().height}, texture_->getSize());

    // Text that is neither scaled nor turned stays sharp when it sits on whole pixels.
    Transform snapped = toWorld;
    if (toWorld.a == 1 && toWorld.d == 1) {
        snapped.tx = std::round(toWorld.tx * scale) / scale;
        snapped.ty = std::round((toWorld.ty + area.minY()) * scale) / scale - area.minY();
    }
    renderer.drawQuad({texture_}, snapped, area, displayedColor());
}

}  // namespace engine
