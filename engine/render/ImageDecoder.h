#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/render/Bitmap.h"

namespace engine {

/// Decodes image files on worker threads, from the moment a screen asks for an image until it is first drawn, so
/// that the first frame of a screen does not decode its pictures one after the other.
class ImageDecoder {
public:
    struct Job;

    /// Starts decoding the file in the background.
    static std::shared_ptr<Job> start(std::string path);

    /// The pixels of the file: waits for a decoding under way, and decodes here one that has not begun or whose result
    /// was already taken. None when the file is no image.
    static std::optional<Bitmap> take(Job& job);
};

}  // namespace engine
