#pragma once

#include "Helper/Prelude.h"
#include "engine/scene/Sprite.h"

namespace tarnox {

class CGainCardDelegate {
public:
    virtual ~CGainCardDelegate() = default;

    /// A card has turned over; `number` is its user data.
    virtual void OnAniEnd(int /*number*/) {}
};

/// A card that turns once from its back to its front. Both faces are centred on its lower-left corner.
class GainCardSprite : public Sprite {
public:
    static GainCardSprite* create(std::string_view frontImage, std::string_view backImage, float seconds);
    static GainCardSprite* create(Node* front, Node* back, float seconds);
    GainCardSprite(Node* front, Node* back, float seconds);

    void setDelegate(WeakRef<CGainCardDelegate> delegate) { delegate_ = std::move(delegate); }
    void openCard();

private:
    void opened();

    Node* front_;
    Node* back_;
    float seconds_;
    WeakRef<CGainCardDelegate> delegate_;
};

}  // namespace tarnox
