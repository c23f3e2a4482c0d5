#pragma once

#include "Helper/Prelude.h"
#include "engine/scene/Node.h"

namespace tarnox {

/// The splash screen, which every run and every logout begins with. The first run on a device also plays the intro
/// video; then the login screen takes over.
class IntroLayer : public Node {
public:
    static Scene* scene();
    static IntroLayer* create();
    bool init();

    /// The video has ended, or the wait for it is over.
    void moviePlaybackFinished();

protected:
    void onEnter() override;
    void onExit() override;

private:
    void androidintro();
    void makeTransition();
    void one();

    bool leaving_ = false;
};

}  // namespace tarnox
