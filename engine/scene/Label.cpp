#include "engine/scene/Label.h"

#include <cmath>
#include <functional>
#include <unordered_map>

#include "engine/render/Bitmap.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// Screens repeat texts (numbers, names, captions on cards), and drawing one with the font stack costs more than the
// rest of a frame. The pixels of a text depend on its layout alone, and a text is drawn white and tinted by its
// label's colour, so labels with the same layout share one texture.
constexpr std::size_t RENDERINGS_BEFORE_SWEEP = 1024;

struct Rendering {
    TextLayout layout;
    float scale;
    bool operator==(const Rendering&) const = default;
};

struct RenderingHash {
    std::size_t operator()(const Rendering& rendering) const {
        return TextLayoutHash()(rendering.layout) ^ std::hash<float>()(rendering.scale);
    }
};

Ref<Texture> rendered(const TextLayout& layout, float scale, Size size) {
    static auto* const textures = new std::unordered_map<Rendering, WeakRef<Texture>, RenderingHash>();
    Rendering key{layout, scale};
    if (const auto found = textures->find(key); found != textures->end()) {
        if (Ref<Texture> shared = found->second.lock()) return shared;
    }
    if (textures->size() >= RENDERINGS_BEFORE_SWEEP) {
        std::erase_if(*textures, [](const auto& entry) { return !entry.second.get(); });
    }
    Ref<Texture> made = make<Texture>("", size, [layout, scale] { return layout.render(scale); });
    (*textures)[std::move(key)] = WeakRef<Texture>(made);
    return made;
}

}  // namespace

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
        texture_ = rendered(layout_, scale, size);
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
