/*
 * Draws art through a mask with a shader that gets both textures. `initFile` loads the mask and
 * the shader first, because `setTexture` takes its size from the mask.
 */
#include "widget/CUSpriteMask.h"

#include "engine/data/Files.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

namespace tarnox {

CUSpriteMask* CUSpriteMask::create(std::string_view art, std::string_view mask) {
    auto* sprite = make<CUSpriteMask>();
    return sprite->initFile(art, mask, true) ? sprite : nullptr;
}

CUSpriteMask::~CUSpriteMask() {
    // Only the art in use at the end leaves the cache here, not the mask.
    TextureCache::remove(getTexture());
}

bool CUSpriteMask::initFile(std::string_view art, std::string_view mask, bool positive) {
    if (!Files::exists(mask)) return false;
    mask_ = TextureCache::get(mask);
    shader_ = Shader::get(Files::read(positive ? "Res/mask_positive.fsh" : "Res/mask_negative.fsh").value_or(""));
    update(art);
    return true;
}

void CUSpriteMask::update(std::string_view art) {
    setTexture(TextureCache::get(art));
}

void CUSpriteMask::setTexture(Texture* art) {
    // Art that cannot be had leaves the previous picture in place.
    if (!art) return;
    Sprite::setTexture(art);
    art->setSmooth(false);
    // Set after the base call, so that the mask's size wins over the art's.
    setContentSize(mask_->getSize());
    setAnchorPoint(anchors::CENTER);
}

void CUSpriteMask::draw(Renderer& renderer, const Transform& toWorld) {
    renderer.drawQuad({mask_, Blend::Straight, shader_, getTexture()}, toWorld, Rect({}, mask_->getSize()), Color4{});
}

}  // namespace tarnox
