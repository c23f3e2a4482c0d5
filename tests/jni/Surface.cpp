// The drawing surface of the Java test, as a phone's view gives an app one: an OpenGL ES 2 context with a stencil
// buffer, current on the thread that calls the renderer, which the host can lose and make anew. It needs no display.

#include <GLES2/gl2.h>
#include <SDL.h>
#include <jni.h>

#include <vector>

namespace {

SDL_Window* window = nullptr;
SDL_GLContext context = nullptr;
int width = 0;
int height = 0;

}  // namespace

extern "C" {

JNIEXPORT jboolean Java_com_quillmoor_tarnogp_Surface_open(JNIEnv*, jclass, jint wide, jint high) {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    window = SDL_CreateWindow("surface", 0, 0, wide, high, SDL_WINDOW_OPENGL);
    context = window ? SDL_GL_CreateContext(window) : nullptr;
    width = wide;
    height = high;
    return context != nullptr;
}

/// Destroys the context with every texture, buffer and program in it, and makes an empty one current. The surface
/// outlives it, so it is painted over: a frame that draws nothing cannot pass for the old one.
JNIEXPORT jboolean Java_com_quillmoor_tarnogp_Surface_recreate(JNIEnv*, jclass) {
    SDL_GL_DeleteContext(context);
    context = SDL_GL_CreateContext(window);
    if (!context) return false;
    glClearColor(1, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    return true;
}

/// What the last frame drew: RGBA, top row first.
JNIEXPORT jbyteArray Java_com_quillmoor_tarnogp_Surface_read(JNIEnv* env, jclass) {
    const int rowBytes = 4 * width;
    std::vector<jbyte> bottomUp(static_cast<std::size_t>(rowBytes) * height);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    jbyteArray pixels = env->NewByteArray(rowBytes * height);
    if (!pixels) return nullptr;
    for (int row = 0; row < height; ++row)
        env->SetByteArrayRegion(pixels, row * rowBytes, rowBytes,
                                &bottomUp[static_cast<std::size_t>(height - 1 - row) * rowBytes]);
    return pixels;
}

}  // extern "C"
