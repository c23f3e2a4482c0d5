#pragma once

#include "Helper/Prelude.h"
#include "engine/data/Dictionary.h"
#include "engine/scene/Layer.h"

namespace tarnox {

/// The tower's sweep, which climbs floors already beaten without a fight, one every two minutes, and pays at the end:
/// the question how many floors, the countdown on the tower's panel, and the prize.
class SweepLayer : public Layer {
public:
    static constexpr int SECONDS_PER_FLOOR = 120;

    static SweepLayer* create();
    bool init();

    /// Asks how many floors to sweep.
    void sweepStepOne(int friendNum, int sweepLayer);
    /// Shows the running sweep of a reply that holds "sweep_info".
    void sweepStepTwo(const Dictionary& reply);
    /// Shows what the sweep has brought, and collects it.
    void sweepStepThree(const Dictionary& sweepInfo);

    /// Takes the running sweep's panel down with the sweep, which is then over.
    void discard();

    int getSecondsLeft() const { return secondsLeft_; }
    int getCurrentFloor() const { return currentFloor_; }

private:
    void sweepInputCall(const std::string& text);
    void showTime();
    void showFloors();
    void downCount();
    void finish();

    void recvHonor(const Dictionary& reply);

    WeakRef<Node> mainPanel_;
    Ref<Node> runningPanel_;
    Label* timeLabel_ = nullptr;
    Label* currentLabel_ = nullptr;
    Label* endLabel_ = nullptr;
    int secondsLeft_ = 0;
    int currentFloor_ = 0;
    int endFloor_ = 0;
};

}  // namespace tarnox
