#pragma once

namespace tarnox {

class CardItem;

/// Follows the card carousel.
class CardScrollDelegate {
public:
    virtual ~CardScrollDelegate() = default;

    /// The card that is in focus now; null when the carousel is empty.
    virtual void cardZoom(CardItem* item) = 0;
    virtual void scrollEnded() = 0;
};

}  // namespace tarnox
