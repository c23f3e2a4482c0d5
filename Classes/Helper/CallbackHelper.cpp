/*
 * Polls its own children through a scheduled update and ends the wait once none is left.
 */
#include "Helper/CallbackHelper.h"

namespace tarnox {

CallbackHelper* CallbackHelper::create(Callback<> done) {
    return make<CallbackHelper>(std::move(done));
}

CallbackHelper::CallbackHelper(Callback<> done) : done_(std::move(done)) {
    schedule(&CallbackHelper::update);
}

void CallbackHelper::update() {
    // Children must be added before the first update, or the wait ends at once.
    if (!getChildren().empty()) return;
    removeFromParent();
    std::exchange(done_, nullptr)();
}

}  // namespace tarnox
