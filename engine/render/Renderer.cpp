#include "engine/render/Renderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Numbers.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

constexpr std::string_view PLAIN_SOURCE = R"(
varying lowp vec4 v_fragmentColor;
void main() {
    gl_FragColor = v_fragmentColor;
})";

constexpr std::string_view TEXTURED_SOURCE = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
varying lowp vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    gl_FragColor = v_fragmentColor * texture2D(u_texture, v_texCoord);
})";

constexpr int STENCIL_BITS = 8;

// Shared pages: enough for the small pictures of a busy screen, few enough that neighbours usually share one.
constexpr int PAGE_SIDE = 2048;
constexpr int MAX_PAGES = 4;
// Strips as wide as the screen (list rows, bars) share them too, so that a list of rows is one draw
// call; backgrounds and tall panels are drawn alone.
constexpr int MAX_SHARED_WIDTH = 1152;
constexpr int MAX_SHARED_HEIGHT = 256;
/// Each image on a page is framed by a copy of its own edge pixels, so that smooth sampling at its edge never reaches
/// its neighbour: it looks as it would alone, clamped to its edge.
constexpr int GUTTER = 1;
constexpr int MOVED_PIXELS_PER_FRAME = 256 * 256;
/// A white block in the page's corner, for plain colours: white times the colour is the colour.
constexpr int WHITE_SIDE = 4;
constexpr Rect WHITE_UV{(WHITE_SIDE / 2.0f) / PAGE_SIDE, (WHITE_SIDE / 2.0f) / PAGE_SIDE, 0, 0};

Bitmap framed(const Bitmap& image) {
    Bitmap frame(image.width + 2 * GUTTER, image.height + 2 * GUTTER);
    for (int y = 0; y < frame.height; ++y) {
        const Color4* from = &image.at(0, std::clamp(y - GUTTER, 0, image.height - 1));
        Color4* to = &frame.at(0, y);
        std::fill(to, to + GUTTER, from[0]);
        std::copy(from, from + image.width, to + GUTTER);
        std::fill(to + GUTTER + image.width, to + frame.width, from[image.width - 1]);
    }
    return frame;
}

void applyBlend(Blend blend) {
    glEnable(GL_BLEND);
    glBlendFunc(blend == Blend::Straight ? GL_SRC_ALPHA : GL_ONE,
                blend == Blend::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
}

int whole(float value) {
    return saturateRounded<int>(value);
}

}  // namespace

// ---- Frame ----

void Renderer::beginFrame(Size surface, const Rect& viewport, Size canvas) {
    surface_ = surface;
    viewport_ = viewport;
    canvas_ = canvas;
    pixelScale_ = viewport.size.height / canvas.height;
    drawCalls_ = 0;
    clips_ = {Rect({}, canvas)};

    // Between frames no draw call of this frame can still read a page, so writing to one never waits for one.
    moveWaitingToPages();
    glDeleteTextures(static_cast<GLsizei>(retiredTextures_.size()), retiredTextures_.data());
    retiredTextures_.clear();

    glViewport(whole(viewport.minX()), whole(viewport.minY()), whole(viewport.size.width), whole(viewport.size.height));
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    for (GLuint attribute = 0; attribute < 3; ++attribute) glEnableVertexAttribArray(attribute);
}

void Renderer::endFrame() {
    flush();
    batch_ = {};
}

void Renderer::forgetContext() {
    ++context_;
    retiredTextures_.clear();
    // The pages went with the context. Each image keeps its place on them, and one still waiting for a place is drawn
    // alone again, so that the next frame draws exactly the picture that the last one did.
    for (Texture* texture : std::exchange(waiting_, {})) texture->waiting_.reset();
    batch_ = {};
}

void Renderer::retire(const Texture& texture) {
    // Textures go at any time, also while no context is current; the next frame deletes them.
    if (texture.handle_ && texture.context_ == context_) retiredTextures_.push_back(texture.handle_);
    std::erase(waiting_, &texture);
    if (texture.page_ >= 0) {
        pages_[texture.page_].packer.give({texture.boxX_, texture.boxY_, texture.boxWidth_, texture.boxHeight_});
        std::erase(paged_, &texture);
    }
}

void Renderer::finish() const {
    glFinish();
}

Bitmap Renderer::readPixels() const {
    Bitmap bitmap(whole(surface_.width), whole(surface_.height));
    glReadPixels(0, 0, bitmap.width, bitmap.height, GL_RGBA, GL_UNSIGNED_BYTE, bitmap.pixels.data());
    for (int y = 0; y < bitmap.height / 2; ++y) {
        std::swap_ranges(&bitmap.at(0, y), &bitmap.at(0, y) + bitmap.width, &bitmap.at(0, bitmap.height - 1 - y));
    }
    for (Color4& pixel : bitmap.pixels) pixel.a = 255;
    return bitmap;
}

// ---- Shapes ----

bool Renderer::isInView(const Rect& world) const {
    const Rect& view = clips_.back();
    return world.maxX() > view.minX() && world.minX() < view.maxX() && world.maxY() > view.minY() &&
           world.minY() < view.maxY();
}

void Renderer::drawQuad(const Material& material, const Transform& toWorld, const Rect& rect, Color4 color,
                        const Rect& uv) {
    // What cannot be seen is not drawn, and so its texture is not even decoded.
    if ((color.a == 0 && !writingStencil_) || !isInView(toWorld.apply(rect))) return;
    use(material);
    const auto corner = [&](bool right, bool top) {
        append(toWorld.apply(Point(right ? rect.maxX() : rect.minX(), top ? rect.maxY() : rect.minY())), color,
               {right ? uv.maxX() : uv.minX(), top ? uv.minY() : uv.maxY()});
    };
    corner(false, false);
    corner(true, false);
    corner(false, true);
    corner(false, true);
    corner(true, false);
    corner(true, true);
}

void Renderer::drawTriangles(const Material& material, const Transform& toWorld, std::span<const Vertex> vertices) {
    use(material);
    for (const Vertex& vertex : vertices) append(toWorld.apply(vertex.position), vertex.color, vertex.uv);
}

void Renderer::use(const Material& material) {
    // With premultiplied colours, adding is blending a colour whose alpha is zero: light lies in the same draw call
    // as the pictures around it.
    addsLight_ = material.blend == Blend::Additive && !material.shader;
    Batch next{.blend = addsLight_ ? Blend::Normal : material.blend, .shader = material.shader};
    Rect uvMap = WHOLE_IMAGE;
    bool opaqueTexture = true;
    if (material.shader || material.overlay) {
        // A custom shader may read its texture coordinates as a place on its own image.
        if (material.texture) next.texture = standalone(*material.texture, false);
        if (material.overlay) next.overlay = standalone(*material.overlay, false);
        opaqueTexture = !material.texture || material.texture->opaque_;
    } else if (material.texture) {
        Texture& texture = *material.texture;
        if (isOnPage(texture)) {
            next.page = texture.page_;
            next.texture = pages_[next.page].handle;
            uvMap = texture.pageUv_;
        } else {
            next.texture = standalone(texture, texture.smooth_);
        }
        opaqueTexture = texture.opaque_;
    } else {
        const int page = batch_.page >= 0 ? batch_.page : pages_.empty() ? -1 : 0;
        if (page >= 0) {
            next.page = page;
            next.texture = pages_[page].handle;
            uvMap = WHITE_UV;
        }
    }
    if (next != batch_) {
        flush();
        batch_ = next;
    }
    uvMap_ = uvMap;
    batchIsOpaque_ = batchIsOpaque_ && opaqueTexture;
}

void Renderer::append(Point world, Color4 color, Point uv) {
    if (color.a != 255 || addsLight_) {
        batchIsOpaque_ = false;
        if (batch_.blend != Blend::Straight) color = premultiplied(color);
        if (addsLight_) color.a = 0;
    }
    vertices_.push_back({{2 * world.x / canvas_.width - 1, 2 * world.y / canvas_.height - 1},
                         color,
                         {uvMap_.minX() + uv.x * uvMap_.size.width, uvMap_.minY() + uv.y * uvMap_.size.height}});
}

void Renderer::flush() {
    if (vertices_.empty()) return;
    static Shader* const plain = Shader::get(PLAIN_SOURCE);
    static Shader* const textured = Shader::get(TEXTURED_SOURCE);
    Shader& shader = batch_.shader ? *batch_.shader : batch_.texture ? *textured : *plain;
    if (const GLuint program = shader.link(context_)) {
        glUseProgram(program);
        if (batch_.overlay) {
            glActiveTexture(GL_TEXTURE1);
            glBindTexture(GL_TEXTURE_2D, batch_.overlay);
        }
        if (batch_.texture) {
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, batch_.texture);
        }

        // Blending a full-screen background costs a software rasteriser more than the rest of the frame.
        const bool opaque = batchIsOpaque_ && batch_.blend == Blend::Normal && !batch_.shader;
        opaque ? glDisable(GL_BLEND) : applyBlend(batch_.blend);

        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), &vertices_[0].position);
        glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), &vertices_[0].color);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), &vertices_[0].uv);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
        ++drawCalls_;
    }
    vertices_.clear();
    batchIsOpaque_ = true;
}

unsigned Renderer::standalone(Texture& texture, bool mayShare) {
    glActiveTexture(GL_TEXTURE0);
    const bool uploaded = std::exchange(texture.context_, context_) == context_ && texture.handle_;
    if (uploaded) {
        glBindTexture(GL_TEXTURE_2D, texture.handle_);
        applyFilter(texture);
        return texture.handle_;
    }
    glGenTextures(1, &texture.handle_);
    glBindTexture(GL_TEXTURE_2D, texture.handle_);
    auto bitmap = std::make_unique<Bitmap>(texture.waiting_ ? std::move(*texture.waiting_) : texture.source_());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, bitmap->width, bitmap->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 bitmap->pixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    texture.opaque_ = std::ranges::all_of(bitmap->pixels, [](Color4 p) { return p.a == 255; });
    texture.filterApplied_ = false;
    applyFilter(texture);

    // A small image joins a shared page at the start of the next frame.
    const bool small = bitmap->width <= MAX_SHARED_WIDTH && bitmap->height <= MAX_SHARED_HEIGHT;
    if (mayShare && small && texture.page_ < 0) {
        if (!texture.waiting_) waiting_.push_back(&texture);
        texture.waiting_ = std::move(bitmap);
    } else {
        std::erase(waiting_, &texture);
        texture.waiting_.reset();
    }
    return texture.handle_;
}

void Renderer::applyFilter(Texture& texture) const {
    if (std::exchange(texture.filterApplied_, true)) return;
    const GLint filter = texture.smooth_ ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
}

bool Renderer::isOnPage(const Texture& texture) const {
    // Pages are sampled smoothly; an image asked to be sampled by the nearest pixel is drawn alone.
    return texture.smooth_ && texture.page_ >= 0 && texture.pageContext_ == context_;
}

void Renderer::moveWaitingToPages() {
    // A page is made before it is needed: making one costs the software rasteriser a frame's worth of time.
    if (pages_.empty()) addPage();
    restorePages();
    // A screen that has just opened moves its images over a few frames, so that none of them is late.
    int budget = MOVED_PIXELS_PER_FRAME;
    std::size_t moved = 0;
    for (; moved < waiting_.size() && budget > 0; ++moved) {
        Texture& texture = *waiting_[moved];
        budget -= texture.waiting_->width * texture.waiting_->height;
        if (!moveToPage(texture)) texture.waiting_.reset();
    }
    waiting_.erase(waiting_.begin(), waiting_.begin() + static_cast<std::ptrdiff_t>(moved));
}

bool Renderer::moveToPage(Texture& texture) {
    const Bitmap image = std::move(*texture.waiting_);
    texture.waiting_.reset();
    const int width = image.width + 2 * GUTTER;
    const int height = image.height + 2 * GUTTER;
    std::optional<ShelfPacker::Box> box;
    int page = 0;
    for (; page < std::ssize(pages_); ++page) {
        box = pages_[page].packer.take(width, height);
        if (box) break;
    }
    if (!box && std::ssize(pages_) < MAX_PAGES) box = pages_[page = addPage()].packer.take(width, height);
    if (!box) return false;

    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, pages_[page].handle);
    const Bitmap frame = framed(image);
    glTexSubImage2D(GL_TEXTURE_2D, 0, box->x, box->y, frame.width, frame.height, GL_RGBA, GL_UNSIGNED_BYTE,
                    frame.pixels.data());
    texture.page_ = page;
    texture.pageContext_ = context_;
    paged_.push_back(&texture);
    texture.boxX_ = box->x;
    texture.boxY_ = box->y;
    texture.boxWidth_ = box->width;
    texture.boxHeight_ = box->height;
    texture.pageUv_ = {static_cast<float>(box->x + GUTTER) / PAGE_SIDE, static_cast<float>(box->y + GUTTER) / PAGE_SIDE,
                       static_cast<float>(image.width) / PAGE_SIDE, static_cast<float>(image.height) / PAGE_SIDE};
    // Its own texture is no longer drawn from.
    if (texture.handle_ && texture.context_ == context_) retiredTextures_.push_back(texture.handle_);
    texture.handle_ = 0;
    texture.context_ = 0;
    return true;
}

int Renderer::addPage() {
    pages_.push_back({0, 0, ShelfPacker(PAGE_SIDE, WHITE_SIDE)});
    makePageTexture(pages_.back());
    return static_cast<int>(pages_.size()) - 1;
}

void Renderer::makePageTexture(Page& page) {
    glGenTextures(1, &page.handle);
    page.context = context_;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, page.handle);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, PAGE_SIDE, PAGE_SIDE, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    const Bitmap white(WHITE_SIDE, WHITE_SIDE, {255, 255, 255, 255});
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, WHITE_SIDE, WHITE_SIDE, GL_RGBA, GL_UNSIGNED_BYTE, white.pixels.data());
}

void Renderer::restorePages() {
    // After a lost context every image goes back to its old place before anything is drawn, which also keeps a
    // frame from waiting on a page that it has already drawn from.
    bool lost = false;
    for (Page& page : pages_) {
        if (page.context == context_) continue;
        makePageTexture(page);
        lost = true;
    }
    if (!lost) return;
    for (Texture* texture : std::vector(paged_)) {
        const Bitmap image = texture->source_();
        Page& page = pages_[texture->page_];
        const bool sameSize = image.width == static_cast<int>(texture->pageUv_.size.width * PAGE_SIDE) &&
                              image.height == static_cast<int>(texture->pageUv_.size.height * PAGE_SIDE);
        if (!sameSize) {
            // Its file has changed size meanwhile: it finds a new place once it is drawn again.
            page.packer.give({texture->boxX_, texture->boxY_, texture->boxWidth_, texture->boxHeight_});
            std::erase(paged_, texture);
            texture->page_ = -1;
            continue;
        }
        glBindTexture(GL_TEXTURE_2D, page.handle);
        const Bitmap frame = framed(image);
        glTexSubImage2D(GL_TEXTURE_2D, 0, texture->boxX_, texture->boxY_, frame.width, frame.height, GL_RGBA,
                        GL_UNSIGNED_BYTE, frame.pixels.data());
        texture->opaque_ = std::ranges::all_of(image.pixels, [](Color4 p) { return p.a == 255; });
        texture->pageContext_ = context_;
    }
}

// ---- Clipping ----

void Renderer::pushClip(const Rect& world) {
    flush();
    const Rect shared = intersection(clips_.back(), world);
    clips_.push_back(shared.size.width > 0 && shared.size.height > 0 ? shared : Rect());
    applyClip();
}

void Renderer::popClip() {
    flush();
    clips_.pop_back();
    applyClip();
}

void Renderer::applyClip() const {
    if (clips_.size() == 1) return glDisable(GL_SCISSOR_TEST);
    const Transform toPixels{
        viewport_.size.width / canvas_.width, 0, 0, pixelScale_, viewport_.minX(), viewport_.minY()};
    const Rect pixels = toPixels.apply(clips_.back());
    glEnable(GL_SCISSOR_TEST);
    glScissor(whole(pixels.minX()), whole(pixels.minY()), whole(pixels.maxX()) - whole(pixels.minX()),
              whole(pixels.maxY()) - whole(pixels.minY()));
}

void Renderer::drawStencilled(bool inverted, const std::function<void()>& drawStencil,
                              const std::function<void()>& drawContent) {
    if (stencilDepth_ == STENCIL_BITS || writingStencil_) return drawContent();
    flush();

    // Each level of nesting owns one bit, set where it lets drawing through.
    const GLuint bit = 1U << stencilDepth_;
    glEnable(GL_STENCIL_TEST);
    glStencilMask(bit);
    glClearStencil(inverted ? static_cast<GLint>(bit) : 0);
    glClear(GL_STENCIL_BUFFER_BIT);
    glStencilFunc(GL_NEVER, inverted ? 0 : static_cast<GLint>(bit), bit);
    glStencilOp(GL_REPLACE, GL_KEEP, GL_KEEP);
    writingStencil_ = true;
    drawStencil();
    flush();
    writingStencil_ = false;

    ++stencilDepth_;
    applyStencil();
    drawContent();
    flush();
    --stencilDepth_;
    applyStencil();
}

void Renderer::applyStencil() const {
    if (stencilDepth_ == 0) return glDisable(GL_STENCIL_TEST);
    const GLuint allLevels = (1U << stencilDepth_) - 1;
    glStencilFunc(GL_EQUAL, static_cast<GLint>(allLevels), allLevels);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

}  // namespace engine
