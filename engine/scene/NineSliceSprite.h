#pragma once

#include <string_view>

#include "engine/scene/Node.h"

namespace engine {

/// An image that follows `setContentSize` by stretching its middle and keeping its corners. It starts at its own size.
class NineSliceSprite : public Node {
public:
    static NineSliceSprite* create(std::string_view image);
    explicit NineSliceSprite(std::string_view image);

    /// Shows another image, and takes its size.
    void setImage(std::string_view image);
    Size getOriginalSize() const;

    /// The part that stretches, counted from the image's upper-left corner. It is the middle third unless set.
    void setCapInsets(Rect middle) { middle_ = middle; }

    std::string shownImage() const override;

protected:
    void draw(Renderer& renderer, const Transform& toWorld) override;

private:
    Ref<Texture> texture_;
    std::optional<Rect> middle_;
};

}  // namespace engine
