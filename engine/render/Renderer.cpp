#include "engine/render/Renderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>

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

Shader& shaderOf(const Material& material) {
    static Shader* const plain = Shader::get(PLAIN_SOURCE);
    static Shader* const textured = Shader::get(TEXTURED_SOURCE);
    return material.shader ? *material.shader : material.texture ? *textured : *plain;
}

void applyBlend(Blend blend) {
    glEnable(GL_BLEND);
    glBlendFunc(blend == Blend::Straight ? GL_SRC_ALPHA : GL_ONE,
                blend == Blend::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
}

int whole(float value) {
    return static_cast<int>(std::lround(value));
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
    material_ = {};
}

void Renderer::forgetContext() {
    ++context_;
    retiredTextures_.clear();
}

void Renderer::retire(const Texture& texture) {
    // Textures go at any time, also while no context is current; the next frame deletes them.
    if (texture.context_ == context_) retiredTextures_.push_back(texture.handle_);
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
    if (material == material_) return;
    flush();
    material_ = material;
}

void Renderer::append(Point world, Color4 color, Point uv) {
    if (color.a != 255) {
        batchIsOpaque_ = false;
        if (material_.blend != Blend::Straight) color = premultiplied(color);
    }
    batch_.push_back({{2 * world.x / canvas_.width - 1, 2 * world.y / canvas_.height - 1}, color, uv});
}

void Renderer::flush() {
    if (batch_.empty()) return;
    if (const GLuint program = shaderOf(material_).link(context_)) {
        glUseProgram(program);
        if (material_.overlay) bind(*material_.overlay, 1);
        if (material_.texture) bind(*material_.texture, 0);

        // Blending a full-screen background costs a software rasteriser more than the rest of the frame.
        const bool opaque = batchIsOpaque_ && material_.blend == Blend::Normal && !material_.shader &&
                            (!material_.texture || material_.texture->opaque_);
        opaque ? glDisable(GL_BLEND) : applyBlend(material_.blend);

        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), &batch_[0].position);
        glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), &batch_[0].color);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), &batch_[0].uv);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch_.size()));
        ++drawCalls_;
    }
    batch_.clear();
    batchIsOpaque_ = true;
}

void Renderer::bind(Texture& texture, int unit) {
    glActiveTexture(GL_TEXTURE0 + unit);
    const bool uploaded = std::exchange(texture.context_, context_) == context_;
    if (!uploaded) glGenTextures(1, &texture.handle_);
    glBindTexture(GL_TEXTURE_2D, texture.handle_);
    if (!uploaded) {
        const Bitmap bitmap = texture.source_();
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, bitmap.width, bitmap.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     bitmap.pixels.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        texture.opaque_ = std::all_of(bitmap.pixels.begin(), bitmap.pixels.end(), [](Color4 p) { return p.a == 255; });
    }
    if (!std::exchange(texture.filterApplied_, true) || !uploaded) {
        const GLint filter = texture.smooth_ ? GL_LINEAR : GL_NEAREST;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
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
