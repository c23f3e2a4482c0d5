#pragma once

#include <string_view>

#include "engine/scene/Node.h"

namespace engine {

/// A group of sprites of one image. Being neighbours in the drawing order, they are drawn in one call.
class SpriteBatch : public Node {
public:
    static SpriteBatch* create(std::string_view image);
    explicit SpriteBatch(std::string_view image);

    /// Adds one more sprite of the image.
    Sprite* addSprite();
    Texture* getTexture() const { return texture_; }

private:
    Ref<Texture> texture_;
};

}  // namespace engine
