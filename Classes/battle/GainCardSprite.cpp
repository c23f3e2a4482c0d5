/*
 * Turns a card over with two action sequences that run side by side, one for each face. In the
 * first half of the time the back turns until it is edge-on and hides; in the second half the
 * front appears and turns into view. The back's sequence waits out that second half and then tells
 * the delegate.
 */
#include "battle/GainCardSprite.h"

#include "engine/action/Actions.h"
#include "widget/Layout.h"

namespace tarnox {
namespace {

constexpr int FRONT_TAG = 1;
constexpr int BACK_TAG = 2;

}  // namespace

GainCardSprite* GainCardSprite::create(std::string_view frontImage, std::string_view backImage, float seconds) {
    return create(Sprite::create(frontImage), Sprite::create(backImage), seconds);
}

GainCardSprite* GainCardSprite::create(Node* front, Node* back, float seconds) {
    return make<GainCardSprite>(front, back, seconds);
}

GainCardSprite::GainCardSprite(Node* front, Node* back, float seconds)
    : front_(place(*this, front, {.at = Point(), .tag = FRONT_TAG, .visible = false})),
      back_(place(*this, back, {.at = Point(), .tag = BACK_TAG})),
      seconds_(seconds) {
    // Given a size, a sprite without an image would fill it.
    setOpacity(0);
}

void GainCardSprite::openCard() {
    const float half = seconds_ / 2;
    // The front starts edge-on at 270 degrees, just as the back reaches 90.
    front_->runAction(act::sequence({act::delay(half), act::show(), act::orbit(half, 270, 90)}));
    back_->runAction(act::sequence(
        {act::orbit(half, 0, 90), act::hide(), act::delay(half), act::call(this, &GainCardSprite::opened)}));
}

void GainCardSprite::opened() {
    // The delegate is held weakly, so one that has gone during the turn is skipped.
    if (const auto delegate = delegate_.lock()) delegate->OnAniEnd(getUserData<int>());
}

}  // namespace tarnox
