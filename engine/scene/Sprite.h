#pragma once

#include <string_view>

#include "engine/render/Blend.h"
#include "engine/scene/Node.h"

namespace engine {

/// An image, or a part of one, centred on its position. A missing image shows as a placeholder; `create` never fails.
class Sprite : public Node {
public:
    /// Without an image the sprite fills its rectangle (`setContentSize`) with its colour.
    static Sprite* create();
    static Sprite* create(std::string_view image);
    static Sprite* create(std::string_view image, Rect part);
    static Sprite* create(Texture* texture);
    Sprite();

    /// Shows the whole of another image, and takes its size.
    void setImage(std::string_view image);
    virtual void setTexture(Texture* texture);
    Texture* getTexture() const { return texture_; }

    /// Shows this part of the image, counted from its upper-left corner, and takes its size.
    void setTextureRect(Rect part);

    void setFlipX(bool flip) { flipX_ = flip; }
    void setFlipY(bool flip) { flipY_ = flip; }
    bool isFlipX() const { return flipX_; }
    void setBlend(Blend blend) { blend_ = blend; }

    std::string shownImage() const override;

protected:
    void draw(Renderer& renderer, const Transform& toWorld) override;

private:
    Ref<Texture> texture_;
    Rect part_;
    Blend blend_ = Blend::Normal;
    bool flipX_ = false;
    bool flipY_ = false;
};

}  // namespace engine
