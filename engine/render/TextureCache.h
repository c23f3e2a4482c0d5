#pragma once

#include <cstddef>
#include <string_view>

#include "engine/render/Texture.h"

namespace engine {

/// The textures of the resource images, by name.
class TextureCache {
public:
    /// A missing image gives a visible placeholder and a line in the log.
    static Texture* get(std::string_view image);

    static bool contains(std::string_view image);
    static std::size_t size();

    /// Forgetting a texture never takes it from a node that shows it.
    static void remove(const Texture* texture);
    static void removeUnused();
    static void removeAll();
};

}  // namespace engine
