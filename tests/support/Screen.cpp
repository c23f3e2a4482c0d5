#include "tests/support/Screen.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "engine/data/Format.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "host/Window.h"

namespace testkit {
namespace {

using namespace engine;

host::Window& window() {
    // Tests run side by side, so the rasteriser's own threads would only get in each other's way. The window is never
    // closed: unloading the driver would turn all that it holds into leaks that no suppression can name.
    static auto* offscreen = [] {
        setenv("LP_NUM_THREADS", "0", 0);
        return new host::Window(Director::shared().getFrameSize(), host::Window::Kind::Offscreen);
    }();
    return *offscreen;
}

}  // namespace

Bitmap Screen::capture() {
    window();
    Director::shared().draw();
    return Director::shared().getRenderer().readPixels();
}

void Screen::savePicture(std::string_view name) {
    const Bitmap picture = capture();
    const bool usualSize = picture.width == 960 && picture.height == 640;
    const std::string suffix = usualSize ? "" : format("@%dx%d", picture.width, picture.height);
    const std::string path = format("%s/%s%s.png", TARNOX_SCREENS_DIR, name, suffix);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    if (!picture.savePng(path)) throw std::runtime_error("cannot write " + path);
}

void Screen::loseContext() {
    window().recreateContext();
}

}  // namespace testkit
