#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Fade.h"
#include "engine/scene/Scene.h"

namespace engine {

class ActionRunner;
class TouchDispatcher;

/// Which side of the design size is kept; the other follows the shape of the screen.
enum class Fit { FixedWidth, FixedHeight };

/// Owns the canvas, the scene stack and the frame. The host calls `step` and `draw`; the game changes scenes.
class Director {
public:
    static Director& shared();

    // ---- Canvas ----

    /// The drawing surface in pixels. Once the design resolution is set, another size only scales the canvas.
    void setFrameSize(Size pixels);
    Size getFrameSize() const { return frameSize_; }
    void setDesignResolution(Size design, Fit fit);

    /// The canvas in points; its origin is (0, 0).
    Size getVisibleSize() const { return visibleSize_; }

    /// The canvas point under a pixel of the surface, counted from its upper-left corner.
    Point pixelToPoint(Point pixel) const;

    void setFrameInterval(double seconds) { frameInterval_ = seconds; }
    double getFrameInterval() const { return frameInterval_; }

    // ---- Scene stack: changes may be combined, and show at the next frame; until then the running scene stays ----

    void runWithScene(Scene* scene);
    void pushScene(Scene* scene, Fade fade = {});
    void replaceScene(Scene* scene, Fade fade = {});

    /// The bottom scene is never popped.
    void popScene();

    /// Pops until `level` scenes are left; 1 is the bottom.
    void popToSceneStackLevel(int level);
    void popToRootScene() { popToSceneStackLevel(1); }

    /// Null before the first frame.
    Scene* getRunningScene() const { return running_; }
    int getSceneCount() const { return static_cast<int>(stack_.size()); }

    /// True from a change of the stack until the new scene has entered and its fade is over.
    bool isChangingScene() const;

    /// Tells the host that another scene has entered.
    void setSceneListener(std::function<void()> listener) { sceneListener_ = std::move(listener); }

    /// The host's own picture, drawn over every scene. It is not on the stage, so it takes no touches.
    void setOverlay(Node* overlay) { overlay_ = overlay; }
    Node* getOverlay() const { return overlay_; }

    // ---- Frame ----

    /// Moves the game on by `seconds`: results of workers, actions, timers, the change of scene, then the release pool.
    void step(float seconds);

    /// Draws the running scene. The host's OpenGL ES context must be current.
    void draw();

    /// Call it when the context was lost and made anew: textures and shaders are uploaded again as they are needed.
    void restoreContext();

    /// While animation is stopped, `step` does nothing.
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }

    /// Ends the main loop: the next `step` takes every scene off the stage, and `hasEnded` turns true.
    void end() { endRequested_ = true; }
    bool hasEnded() const { return ended_; }

    Scheduler& getScheduler() const { return *scheduler_; }
    TouchDispatcher& getTouchDispatcher() const { return *touchDispatcher_; }
    ActionRunner& getActionRunner() const { return *actionRunner_; }
    Renderer& getRenderer() const { return *renderer_; }

private:
    Director();
    ~Director();

    void discardTop();
    void beginChange(Fade fade);
    void changeScene(float seconds);
    void switchToTop();
    void shutDown();
    Rect viewport() const;

    Size frameSize_{960, 640};
    Size visibleSize_{960, 640};
    double frameInterval_ = 1.0 / 60;

    std::vector<Ref<Scene>> stack_;
    std::vector<Ref<Scene>> discarded_;
    Ref<Scene> running_;
    Ref<Node> overlay_;
    Fade fade_;
    float fadeElapsed_ = 0;
    std::function<void()> sceneListener_;

    bool designed_ = false;
    bool animating_ = true;
    bool endRequested_ = false;
    bool ended_ = false;

    Ref<Scheduler> scheduler_;
    std::unique_ptr<TouchDispatcher> touchDispatcher_;
    std::unique_ptr<ActionRunner> actionRunner_;
    std::unique_ptr<Renderer> renderer_;
};

/// Short for the director's visible size and running scene, which nearly every screen asks for.
Size visibleSize();
Scene* runningScene();

}  // namespace engine
