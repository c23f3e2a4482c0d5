#pragma once

namespace engine {

/// How a picture is laid over what is already drawn. Textures hold premultiplied colours.
enum class Blend {
    Normal,
    Additive,
    Straight,  ///< Source alpha and one minus source alpha, for a shader whose result is not premultiplied.
};

}  // namespace engine
