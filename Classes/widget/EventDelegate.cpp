/*
 * Disables the pressed button before the click sound and the action, so a second press cannot
 * follow; nothing here enables it again.
 */
#include "widget/EventDelegate.h"

#include "Helper/SimpleAudioEngineHelper.h"

namespace tarnox {

EventDelegate* EventDelegate::create(Callback<Node*> action) {
    return make<EventDelegate>(std::move(action));
}

void EventDelegate::backButtonAction(Node* sender) {
    sender->setTouchEnabled(false);
    playEffectMusic("button.mp3");
    action_(sender);
}

}  // namespace tarnox
