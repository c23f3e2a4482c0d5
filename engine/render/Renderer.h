#pragma once

#include <functional>
#include <span>
#include <vector>

#include "engine/Forward.h"
#include "engine/base/Geometry.h"
#include "engine/base/Object.h"
#include "engine/render/Blend.h"
#include "engine/render/ShelfPacker.h"

namespace engine {

class Shader;
struct Bitmap;

struct Vertex {
    Point position;
    /// Not premultiplied.
    Color4 color;
    /// (0, 0) is the image's upper-left corner, (1, 1) its lower-right.
    Point uv;
};

/// What a shape is drawn with. Shapes that follow each other with the same material share one draw call, and so do
/// those whose small images lie on the same shared page, plain colours included.
struct Material {
    /// None gives the plain colour.
    Texture* texture = nullptr;
    Blend blend = Blend::Normal;
    /// None gives the texture times the colour.
    Shader* shader = nullptr;
    /// A second texture, for a custom shader.
    Texture* overlay = nullptr;

    bool operator==(const Material&) const = default;
};

/// Draws with OpenGL ES 2.0. Nodes get it in `draw`; nothing else in the program talks to the graphics driver.
class Renderer {
public:
    static constexpr Rect WHOLE_IMAGE{0, 0, 1, 1};

    /// Fills `rect` with the part `uv` of the texture; a negative width or height of `uv` mirrors it.
    void drawQuad(const Material& material, const Transform& toWorld, const Rect& rect, Color4 color,
                  const Rect& uv = WHOLE_IMAGE);
    void drawTriangles(const Material& material, const Transform& toWorld, std::span<const Vertex> vertices);

    /// Limits drawing to a rectangle of the canvas, within the limits pushed before.
    void pushClip(const Rect& world);
    void popClip();

    /// Shows what `drawContent` draws only where `drawStencil` draws, or, inverted, only elsewhere.
    void drawStencilled(bool inverted, const std::function<void()>& drawStencil,
                        const std::function<void()>& drawContent);

    /// Pixels of the surface for each point of the canvas.
    float getPixelScale() const { return pixelScale_; }

    /// The draw calls of the last frame.
    int getDrawCalls() const { return drawCalls_; }

    /// The frame that has just been drawn.
    Bitmap readPixels() const;

    /// Waits until the frame that has just been drawn is on the surface, so that it can be timed whole.
    void finish() const;

private:
    friend class Director;
    friend class Texture;

    void beginFrame(Size surface, const Rect& viewport, Size canvas);
    void endFrame();
    void forgetContext();
    void retire(const Texture& texture);

    /// The state of one draw call.
    struct Batch {
        unsigned texture = 0;
        unsigned overlay = 0;
        Blend blend = Blend::Normal;
        Shader* shader = nullptr;
        /// The shared page that `texture` is, if any.
        int page = -1;
        bool operator==(const Batch&) const = default;
    };

    /// A texture that many small images share.
    struct Page {
        unsigned handle = 0;
        /// The context that `handle` was made under.
        unsigned context = 0;
        ShelfPacker packer;
    };

    void use(const Material& material);
    void append(Point world, Color4 color, Point uv);
    void flush();
    unsigned standalone(Texture& texture, bool mayShare);
    void applyFilter(Texture& texture) const;
    bool isOnPage(const Texture& texture) const;
    void moveWaitingToPages();
    bool moveToPage(Texture& texture);
    int addPage();
    void makePageTexture(Page& page);
    void restorePages();
    void applyClip() const;
    void applyStencil() const;
    bool isInView(const Rect& world) const;

    Size surface_;
    Rect viewport_;
    Size canvas_;
    float pixelScale_ = 1;

    Batch batch_;
    /// Where the texture coordinates of the shapes being added lie on the batch's texture.
    Rect uvMap_ = WHOLE_IMAGE;
    std::vector<Vertex> vertices_;
    bool batchIsOpaque_ = true;
    /// The shape being added is drawn additively within a batch of normal blending.
    bool addsLight_ = false;
    bool writingStencil_ = false;
    std::vector<Rect> clips_;
    int stencilDepth_ = 0;
    int drawCalls_ = 0;

    std::vector<Page> pages_;
    std::vector<Texture*> waiting_;
    std::vector<Texture*> paged_;

    /// Counts the contexts; a handle made under another count is gone.
    unsigned context_ = 1;
    std::vector<unsigned> retiredTextures_;
};

}  // namespace engine
