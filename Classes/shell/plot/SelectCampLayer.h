#pragma once

#include <array>

#include "Helper/Prelude.h"
#include "engine/scene/Layer.h"

namespace tarnox {

/// The new player's choice of one of three camps. The camps stand side by side as closed frames; a tap opens one like
/// an accordion, with its description beside it, and its select button leads on to the choice of a name.
class SelectCampLayer : public Layer {
public:
    static constexpr int CAMP_COUNT = 3;
    static constexpr int DESCRIPTION_TAG = 1000;
    /// Camp n's frame has the tag FRAME_TAG + n.
    static constexpr int FRAME_TAG = 1000;

    static Scene* scene();
    static SelectCampLayer* create();
    bool init();

    bool touchBegan(const Touch& touch) override;

    void campMove(int camp);
    void campDesc(int camp);
    void campSelect(Node* sender);

private:
    /// Kept in a frame's user data.
    enum Flap { OPEN = 0, CLOSED = 1 };

    void addFrames();
    Node* frame(int camp) const { return getChildByTag(FRAME_TAG + camp); }
    bool isOpen(int camp) const { return frame(camp)->getUserData<int>() == OPEN; }

    Point leftSlot_;
    Size descriptionSize_;
    Size frameSize_;
};

}  // namespace tarnox
