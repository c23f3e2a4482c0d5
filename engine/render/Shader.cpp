/*
 * Builds GL programs from a fixed vertex stage and a caller's fragment source, one object for each
 * distinct source. Creating that object touches no GL; compiling waits until the renderer's flush
 * calls link with its context count. A failure is logged and yields 0, on which flush drops the
 * batch.
 */
#include "engine/render/Shader.h"

#include <GLES2/gl2.h>

#include <array>
#include <map>

#include "engine/base/Log.h"

namespace engine {
namespace {

// The renderer hands over positions in clip space, so that one batch can hold the shapes of many nodes.
constexpr const char* VERTEX_SOURCE = R"(
attribute vec2 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
varying lowp vec4 v_fragmentColor;
varying highp vec2 v_texCoord;
void main() {
    gl_Position = vec4(a_position, 0.0, 1.0);
    v_fragmentColor = a_color;
    v_texCoord = a_texCoord;
})";

void attachStage(GLuint program, GLenum kind, const char* source) {
    const GLuint stage = glCreateShader(kind);
    glShaderSource(stage, 1, &source, nullptr);
    glCompileShader(stage);
    GLint compiled = GL_FALSE;
    glGetShaderiv(stage, GL_COMPILE_STATUS, &compiled);
    if (!compiled) {
        std::array<char, 512> message{};
        glGetShaderInfoLog(stage, message.size(), nullptr, message.data());
        log::warning(std::string("a shader does not compile: ") + message.data());
    }
    glAttachShader(program, stage);
    // GL only marks the stage here; it lives on until the program it is attached to goes.
    glDeleteShader(stage);
}

}  // namespace

Shader* Shader::get(std::string_view fragmentSource) {
    // Never freed, so callers may keep the raw pointer, as flush does in its statics.
    static auto* shaders = new std::map<std::string, Ref<Shader>, std::less<>>();
    auto found = shaders->find(fragmentSource);
    if (found == shaders->end())
        found = shaders->emplace(fragmentSource, make<Shader>(std::string(fragmentSource))).first;
    return found->second;
}

unsigned Shader::link(unsigned context) {
    // The count is stored before building, so a failed program returns 0 without another try until
    // the context changes. It starts at 0 and the renderer's at 1, so the first call builds.
    if (std::exchange(context_, context) == context) return handle_;
    handle_ = glCreateProgram();
    attachStage(handle_, GL_VERTEX_SHADER, VERTEX_SOURCE);
    attachStage(handle_, GL_FRAGMENT_SHADER, fragmentSource_.c_str());
    // Bindings take effect only at linking; the numbers match flush's glVertexAttribPointer calls.
    glBindAttribLocation(handle_, 0, "a_position");
    glBindAttribLocation(handle_, 1, "a_color");
    glBindAttribLocation(handle_, 2, "a_texCoord");
    glLinkProgram(handle_);

    GLint linked = GL_FALSE;
    glGetProgramiv(handle_, GL_LINK_STATUS, &linked);
    if (!linked) {
        log::warning("a shader does not link");
        glDeleteProgram(std::exchange(handle_, 0));
        return 0;
    }
    glUseProgram(handle_);
    // A sampler that the source does not use has location -1, which GL ignores.
    glUniform1i(glGetUniformLocation(handle_, "u_texture"), 0);
    glUniform1i(glGetUniformLocation(handle_, "u_overlayTexture"), 1);
    return handle_;
}

}  // namespace engine
