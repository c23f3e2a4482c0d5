/*
 * Brings the game up in a fixed order: fonts, design resolution and frame interval come first,
 * then the writable path joins the file search, and only after `wireScreens` is the first scene
 * asked for and run. Later the engine's background and foreground calls stop and restart the
 * animation of the same shared Director.
 */
#include "AppDelegate.h"

#include "Helper/Seams.h"
#include "Screens.h"
#include "engine/data/Files.h"
#include "engine/render/TextLayout.h"
#include "engine/scene/Director.h"
#include "widget/Layout.h"

namespace tarnox {
namespace {

constexpr Size DESIGN_SIZE{960, 640};
constexpr double WIDE_SCREEN_RATIO = 1.6;
constexpr double FRAME_INTERVAL = 1.0 / 60;

/// The faces and sizes that nearly every screen shows.
std::vector<std::pair<std::string, float>> commonFaces() {
    std::vector<std::pair<std::string, float>> faces;
    for (const TextStyle& style :
         {verdana(20), verdana(24), verdana(18), verdana(28), helveticaBold(24), helveticaBold(20)}) {
        faces.emplace_back(style.font, style.size);
    }
    return faces;
}

}  // namespace

bool AppDelegate::applicationDidFinishLaunching() {
    TextLayout::prepareFonts(commonFaces());
    Director& director = Director::shared();
    const Size window = director.getFrameSize();
    // A 1024x768 window gives 1.33, below 1.6, so the design width of 960 is kept; 1920x1080 gives
    // 1.78 and keeps the height of 640.
    const bool isNarrow = window.width / window.height < WIDE_SCREEN_RATIO;
    director.setDesignResolution(DESIGN_SIZE, isNarrow ? Fit::FixedWidth : Fit::FixedHeight);
    director.setFrameInterval(FRAME_INTERVAL);
    Files::addSearchPath(Files::writablePath());

    wireScreens();
    Scene* splash = Seams::introScene();
    // A null intro scene is replaced by an empty one, so the Director is always given something to
    // run.
    director.runWithScene(splash ? splash : Scene::create());
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    Director::shared().stopAnimation();
}

void AppDelegate::applicationWillEnterForeground() {
    Director::shared().startAnimation();
}

}  // namespace tarnox
