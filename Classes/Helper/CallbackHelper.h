#pragma once

#include "Helper/Prelude.h"
#include "engine/scene/Node.h"

namespace tarnox {

/// The root of an effect that is waited for: in its first frame without children it removes itself and calls back.
class CallbackHelper : public Node {
public:
    static CallbackHelper* create(Callback<> done);
    explicit CallbackHelper(Callback<> done);

private:
    void update();

    Callback<> done_;
};

}  // namespace tarnox
