#pragma once

#include "Helper/Prelude.h"
#include "engine/render/Shader.h"
#include "engine/scene/Sprite.h"

namespace tarnox {

/// Art that is stretched over a mask image and cut to its shape. It has the mask's size, and ignores tint and opacity.
class CUSpriteMask : public Sprite {
public:
    /// Null when the mask does not exist.
    static CUSpriteMask* create(std::string_view art, std::string_view mask);
    ~CUSpriteMask() override;

    /// A negative mask shows the art where the mask is clear.
    bool initFile(std::string_view art, std::string_view mask, bool positive);

    /// Both replace the art; the mask stays.
    void update(std::string_view art);
    void setTexture(Texture* art) override;

protected:
    void draw(Renderer& renderer, const Transform& toWorld) override;

private:
    Ref<Texture> mask_;
    Ref<Shader> shader_;
};

}  // namespace tarnox
