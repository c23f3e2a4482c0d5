#pragma once

#include "adventure/map/StoryMapData.h"
#include "engine/ui/ControlButton.h"

namespace tarnox {

/// A stage on its map: the frame of its type, with its name, its stars and the marks of demons and events.
class StageButton : public ControlButton {
public:
    /// How long a new stage or a new star takes to land.
    static constexpr float LANDING_SECONDS = 0.7f;

    static StageButton* create(const StageRecord& stage, ControlAction tapped);
    StageButton(const StageRecord& stage, ControlAction tapped);

    void newStageAnimate();
    /// `star` counts from 1.
    void stageStarAnimate(int star);
    /// Takes the mark of the waiting gold away, and lets the amount rise after `delay` seconds.
    void stageCoinAnimate(int gold, float delay);

private:
    void setupStars(int count);
    void addCaptions(const StageRecord& stage);

    Node* frame_ = nullptr;
};

/// Drops a node into its place from twice its size, while it fades in.
Action* landing(Node& node);

}  // namespace tarnox
