#pragma once

#include <string>
#include <string_view>

#include "engine/base/Object.h"

namespace engine {

/// A program made of the standard vertex stage and a GLSL ES fragment stage.
///
/// The fragment stage gets the varyings `v_fragmentColor` and `v_texCoord`, and the samplers `u_texture` (unit 0) and
/// `u_overlayTexture` (unit 1). It is linked when first drawn, and again after a lost context; one that does not
/// compile is logged and draws nothing.
class Shader : public Object {
public:
    /// The one shader of this source.
    static Shader* get(std::string_view fragmentSource);

    explicit Shader(std::string fragmentSource) : fragmentSource_(std::move(fragmentSource)) {}

private:
    friend class Renderer;

    /// The linked program in the current context, or 0.
    unsigned link(unsigned context);

    std::string fragmentSource_;
    unsigned handle_ = 0;
    unsigned context_ = 0;
};

}  // namespace engine
