#pragma once

#include <vector>

#include "engine/action/Action.h"
#include "engine/base/Callback.h"
#include "engine/base/Geometry.h"

/// The actions, written to be read in place:
///
///     node->runAction(act::sequence({act::easeBackOut(act::scaleTo(0.2f, 1)), act::call(this, &Popup::shown)}));
///
/// Times are seconds and angles are degrees. An action never does anything inside the call that starts it.
namespace engine::act {

// ---- Changes over time ----

Action* moveTo(float seconds, Point position);
Action* moveBy(float seconds, Point offset);
Action* scaleTo(float seconds, float scale);
Action* scaleTo(float seconds, float scaleX, float scaleY);
Action* scaleBy(float seconds, float factor);

/// Turns the shorter way round.
Action* rotateTo(float seconds, float degrees);
Action* rotateBy(float seconds, float degrees);

/// `fadeIn` starts from clear and `fadeOut` from opaque, whatever the node's opacity was.
Action* fadeIn(float seconds);
Action* fadeOut(float seconds);
Action* fadeTo(float seconds, int opacity);
Action* tintTo(float seconds, Color color);

/// Flips the node like a card, from one orbit angle by another.
Action* orbit(float seconds, float fromDegrees, float byDegrees);

/// For a `ProgressTimer`.
Action* progressFromTo(float seconds, float fromPercent, float toPercent);

/// For a `Sprite`, which keeps the last frame.
Action* animate(Animation* animation);

Action* delay(float seconds);

// ---- Steps that take no time ----

Action* show();
Action* hide();
Action* removeSelf();

/// The function may take the node that runs the action.
Action* call(Callback<Node*> callback);
template <class T, class F>
Action* call(T* target, F function) {
    return call(Callback<Node*>(target, std::move(function)));
}

/// Calls a callback that was handed in, such as the completion of an animation.
Action* call(Callback<> callback);

// ---- Combinations ----

/// One after another. When a step stops the sequence, for instance by removing the node, the timeless steps right
/// after it still run.
Action* sequence(const std::vector<Action*>& steps);

/// All at once.
Action* spawn(const std::vector<Action*>& actions);
Action* repeat(Action* action, int times);
Action* repeatForever(Action* action);

// ---- Eases ----

Action* easeIn(Action* action, float rate);
Action* easeOut(Action* action, float rate);
Action* easeInOut(Action* action, float rate);
Action* easeExponentialIn(Action* action);
Action* easeExponentialOut(Action* action);
Action* easeExponentialInOut(Action* action);
Action* easeBackIn(Action* action);
Action* easeBackOut(Action* action);

}  // namespace engine::act
