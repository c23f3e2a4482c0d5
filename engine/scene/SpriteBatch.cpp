/*
 * Looks up one texture by name and gives that same texture to each sprite that addSprite creates
 * and adds as a child.
 */
#include "engine/scene/SpriteBatch.h"

#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"

namespace engine {

SpriteBatch* SpriteBatch::create(std::string_view image) {
    return make<SpriteBatch>(image);
}

SpriteBatch::SpriteBatch(std::string_view image) : texture_(TextureCache::get(image)) {}

Sprite* SpriteBatch::addSprite() {
    return addChild(Sprite::create(texture_.get()));
}

}  // namespace engine
