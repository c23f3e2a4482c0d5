/*
 * Draws one texture as a grid of three by three quads, so that the corners keep their size while
 * the rest stretches. `draw` cuts both axes twice, in the image and in the node, and pairs the
 * cells. Setting an image also resets the node's size, so a stretched size has to be set after it.
 */
#include "engine/scene/NineSliceSprite.h"

#include <array>

#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

/// The four cuts along one axis. Caps that do not fit shrink together.
std::array<float, 4> cuts(float length, float firstCap, float lastCap) {
    // Caps of 30 and 10 in a length of 20 give 0.5, so the cuts are 0, 15, 15 and 20 and the
    // middle vanishes.
    const float shrink = firstCap + lastCap > length && length >= 0 ? length / (firstCap + lastCap) : 1;
    return {0, firstCap * shrink, length - lastCap * shrink, length};
}

}  // namespace

NineSliceSprite* NineSliceSprite::create(std::string_view image) {
    return make<NineSliceSprite>(image);
}

NineSliceSprite::NineSliceSprite(std::string_view image) {
    setAnchorPoint(anchors::CENTER);
    setImage(image);
}

void NineSliceSprite::setImage(std::string_view image) {
    texture_ = TextureCache::get(image);
    setContentSize(texture_->getSize());
}

Size NineSliceSprite::getOriginalSize() const {
    return texture_->getSize();
}

std::string NineSliceSprite::shownImage() const {
    return texture_->getName();
}

void NineSliceSprite::draw(Renderer& renderer, const Transform& toWorld) {
    const Size image = texture_->getSize();
    const Color4 color = displayedColor();
    // At the image's own size nothing stretches, so one quad does.
    if (getContentSize() == image) {
        renderer.drawQuad({texture_}, toWorld, Rect({}, image), color);
        return;
    }
    const Rect middle = middle_.value_or(Rect(image.at(1.0 / 3, 1.0 / 3), image * (1.0f / 3)));
    const std::array<float, 4> fromX{0, middle.minX(), middle.maxX(), image.width};
    const std::array<float, 4> fromY{0, middle.minY(), middle.maxY(), image.height};
    const auto toX = cuts(width(), middle.minX(), image.width - middle.maxX());
    const auto toY = cuts(height(), middle.minY(), image.height - middle.maxY());
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const Rect from(fromX[column], fromY[row], fromX[column + 1] - fromX[column], fromY[row + 1] - fromY[row]);
            // Image rows count down from the top and node space counts up: at height 90 with cuts
            // 0, 30, 60 and 90, row 0 lands at y 60.
            const Rect to(toX[column], height() - toY[row + 1], toX[column + 1] - toX[column], toY[row + 1] - toY[row]);
            renderer.drawQuad({texture_}, toWorld, to, color, texture_->toUv(from));
        }
    }
}

}  // namespace engine
