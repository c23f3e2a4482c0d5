#pragma once

#include "Helper/Prelude.h"
#include "engine/data/Dictionary.h"

namespace tarnox {

/// An event for the channel SDK's statistics: `SdkReport(SdkReport::STAGE, 1).level(stageId).send()`.
class SdkReport {
public:
    enum Who {
        LOGIN = 1,
        BINDING = 2,
        STORE_OFFER = 3,
        STAGE = 4,
        SHOP_PURCHASE = 5,
        REWARD = 6,
        MAZE_RESET = 7,
        SHARE = 10,
    };

    /// `clicked` is the event's sub-code.
    explicit SdkReport(Who who, int clicked = 0);

    /// Adds the id of the stage that starts.
    SdkReport& level(int stageId);
    /// Adds a reward's type and amount, or a kind of spending and the diamonds spent.
    SdkReport& diamonds(int form, int amount);

    /// The SDK takes reports through its `buy` method.
    void send() const;

private:
    Dictionary record_;
};

}  // namespace tarnox
