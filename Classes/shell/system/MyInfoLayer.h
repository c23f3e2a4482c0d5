#pragma once

#include "Helper/Prelude.h"
#include "engine/data/Dictionary.h"
#include "engine/scene/Layer.h"

namespace tarnox {

/// The player's profile as the server gave it when the menu was tapped: avatar, name, level, experience, camp and
/// server.
class MyInfoLayer : public Layer {
public:
    /// `data` is that of user/player.
    static Scene* scene(Dictionary data);
    static MyInfoLayer* create(Dictionary data);
    bool init(Dictionary data);

private:
    void addProfile();
    void onBack();

    Dictionary data_;
};

}  // namespace tarnox
