#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

/// One armature of an export file, which is JSON of this shape:
///
///     {"armatures": [{"name": "heal",
///                     "bones": [{"name": "ring", "parent": "", "picture": "ring", "additive": true}],
///                     "movements": [{"seconds": 0.8, "tracks": {"ring": [{"time": 0, "x": 0, "y": 0, "scale": 1,
///                                                                         "rotation": 0, "opacity": 255}]}}]}]}
///
/// A parent comes before its children. An atlas's property list maps each picture's name, under "frames", to its
/// "x", "y", "width" and "height" in the atlas image.
struct ArmatureData {
    struct Bone {
        std::string name;
        std::string parent;
        std::string picture;
        bool additive = false;
    };
    struct Key {
        float time = 0;
        Point position;
        float scale = 1;
        float rotation = 0;
        float opacity = 255;
    };
    struct Movement {
        float seconds = 0;
        /// The keys of each bone, in the order of `bones`.
        std::vector<std::vector<Key>> tracks;
    };
    struct Picture {
        std::string atlas;
        Rect part;
    };

    static void addFiles(std::string_view atlasImage, std::string_view atlasList, std::string_view exportFile);

    /// Null when no registered file holds it.
    static std::shared_ptr<const ArmatureData> find(std::string_view name);

    std::vector<Bone> bones;
    std::vector<Movement> movements;
    std::map<std::string, Picture> pictures;
};

}  // namespace engine
