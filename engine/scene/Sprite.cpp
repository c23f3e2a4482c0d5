/*
 * Draws an image, or a rectangle of it, as one quad, or a plain coloured rectangle when there is
 * no texture. Setting an image ends in setTextureRect, which takes the part to draw and sets the
 * content size to match it.
 */
#include "engine/scene/Sprite.h"

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

namespace engine {

Sprite* Sprite::create() {
    return make<Sprite>();
}

Sprite* Sprite::create(std::string_view image) {
    return create(TextureCache::get(image));
}

Sprite* Sprite::create(std::string_view image, Rect part) {
    Sprite* sprite = create(image);
    sprite->setTextureRect(part);
    return sprite;
}

Sprite* Sprite::create(Texture* texture) {
    Sprite* sprite = create();
    sprite->setTexture(texture);
    return sprite;
}

Sprite::Sprite() {
    setAnchorPoint(anchors::CENTER);
}

void Sprite::setImage(std::string_view image) {
    setTexture(TextureCache::get(image));
}

void Sprite::setTexture(Texture* texture) {
    texture_ = texture;
    // A null texture leaves the part and the content size as they were, and draw then fills the
    // content size.
    if (texture) setTextureRect({{}, texture->getSize()});
}

void Sprite::setTextureRect(Rect part) {
    part_ = part;
    setContentSize(part.size);
}

std::string Sprite::shownImage() const {
    return texture_ ? texture_->getName() : std::string();
}

void Sprite::draw(Renderer& renderer, const Transform& toWorld) {
    // An image keeps its own size when the content size is changed, which only moves the anchor and the hit box.
    const Size size = texture_ ? part_.size : getContentSize();
    Rect uv = texture_ ? texture_->toUv(part_) : Renderer::WHOLE_IMAGE;
    // A flip starts at the opposite edge with a negative extent: u from 0.25 with width 0.5
    // becomes u from 0.75 with width -0.5.
    if (flipX_) uv = {uv.maxX(), uv.minY(), -uv.size.width, uv.size.height};
    if (flipY_) uv = {uv.minX(), uv.maxY(), uv.size.width, -uv.size.height};
    renderer.drawQuad({texture_, blend_}, toWorld, Rect({}, size), displayedColor(), uv);
}

}  // namespace engine
