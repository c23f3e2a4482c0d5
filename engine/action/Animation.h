#pragma once

#include <vector>

#include "engine/Forward.h"
#include "engine/base/Object.h"

namespace engine {

/// Images that a sprite shows one after another, through `act::animate`.
class Animation : public Object {
public:
    static Animation* create(std::vector<Ref<Texture>> frames, float delay) {
        return make<Animation>(std::move(frames), delay);
    }
    Animation(std::vector<Ref<Texture>> frames, float delay) : frames_(std::move(frames)), delay_(delay) {}

    const std::vector<Ref<Texture>>& getFrames() const { return frames_; }

    /// Seconds for each frame.
    float getDelay() const { return delay_; }

private:
    std::vector<Ref<Texture>> frames_;
    float delay_;
};

}  // namespace engine
