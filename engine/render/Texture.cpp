/*
 * Counts the textures alive, converts parts in points to texture coordinates, and hands a dying
 * texture back to the renderer if that still keeps something for it.
 */
#include "engine/render/Texture.h"

#include <utility>

#include "engine/render/Bitmap.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace engine {
namespace {

std::size_t liveTextures = 0;

}  // namespace

Texture::Texture(std::string name, Size size, Source source)
    : name_(std::move(name)), size_(size), source_(std::move(source)) {
    ++liveTextures;
}

Texture::~Texture() {
    --liveTextures;
    if (handle_ || waiting_ || page_ >= 0) Director::shared().getRenderer().retire(*this);
}

std::size_t Texture::liveCount() {
    return liveTextures;
}

Rect Texture::toUv(const Rect& part) const {
    // In a 200 by 100 image, a part at (50, 25) of 100 by 50 gives 0.25, 0.25, 0.5, 0.5.
    return {part.minX() / size_.width, part.minY() / size_.height, part.size.width / size_.width,
            part.size.height / size_.height};
}

void Texture::setSmooth(bool smooth) {
    if (std::exchange(smooth_, smooth) != smooth) filterApplied_ = false;
}

}  // namespace engine
