#pragma once

namespace host {

class Window;

/// Runs the launched game in `window` until it ends: the mouse is a finger, and keys go to the attached text field.
void runMainLoop(Window& window);

}  // namespace host
