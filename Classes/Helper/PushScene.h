#pragma once

#include "Helper/Routes.h"

namespace tarnox {

/// One trip along a route: it asks for the screen's data, and puts the screen on the stack.
class PushScene : public Object {
public:
    static constexpr int REPLACE = -1;
    static constexpr int PUSH = 0;
    static constexpr int ABOVE_FIRST = 1;

    PushScene(TARGETSCENES route, int level, Callback<> unsuccessful);

    void request();

private:
    void sceneHander(const Dictionary& data);

    TARGETSCENES route_;
    int level_;
    Callback<> unsuccessful_;
};

}  // namespace tarnox
