#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Object.h"

namespace engine {

struct Bitmap;

/// An image for drawing. It knows its size at once, but makes its pixels only when first drawn, and again after a lost
/// context. So building a screen costs no decoding and needs no context. A small image moves onto a page shared with
/// others once it has been drawn, so that neighbours in the drawing order share a draw call.
class Texture : public Object {
public:
    using Source = std::function<Bitmap()>;

    Texture(std::string name, Size size, Source source);
    ~Texture() override;

    /// The number of textures that exist, of images and of texts alike, for leak checks.
    static std::size_t liveCount();

    const std::string& getName() const { return name_; }
    Size getSize() const { return size_; }

    /// The texture coordinates of a part given in points from the upper-left corner.
    Rect toUv(const Rect& part) const;

    /// Smooth (linear) sampling is the default; without it the nearest pixel is taken.
    void setSmooth(bool smooth);

private:
    friend class Renderer;

    std::string name_;
    Size size_;
    Source source_;
    unsigned handle_ = 0;
    unsigned context_ = 0;
    bool smooth_ = true;
    bool filterApplied_ = false;
    bool opaque_ = false;

    /// Its pixels, from its first frame until the next one moves them onto a page.
    std::unique_ptr<Bitmap> waiting_;
    /// Its place on a page: valid only under the context that made it.
    int page_ = -1;
    unsigned pageContext_ = 0;
    int boxX_ = 0, boxY_ = 0, boxWidth_ = 0, boxHeight_ = 0;
    Rect pageUv_;
};

}  // namespace engine
