#pragma once

#include "Helper/Prelude.h"
#include "engine/scene/Sprite.h"

namespace tarnox {

/// The marker of one of the player's slots. It takes a dragged card while it is visible and not disabled.
class CardBit : public Sprite {
public:
    /// Null when the marker's image is missing.
    static CardBit* bit();
    bool init();

    /// Where a card in this slot stands. The side slot is placed by its right edge, which is the screen's.
    Point cardPosition() const;

    bool getDisabled() const { return disabled_; }
    /// Also hides the marker, whichever way it is switched, and ends a `shut`.
    void setDisabled(bool disabled);
    /// Disables a lane that stays closed, as a lesson keeps one: it shows a barred slot rather than nothing, so that
    /// it cannot pass for an empty open lane. `setDisabled(false)` opens it again.
    void shut();

    /// Shows the marker unless it is disabled.
    void enabledOfEffect();
    void closeOfEffect();
    void openOfHighlight();
    void closeOfHighlight();

private:
    Sprite* highlight_ = nullptr;
    bool disabled_ = false;
    bool shut_ = false;
};

}  // namespace tarnox
