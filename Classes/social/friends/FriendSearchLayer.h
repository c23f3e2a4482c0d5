#pragma once

#include "Helper/Prelude.h"
#include "engine/data/Dictionary.h"
#include "engine/scene/Layer.h"

namespace tarnox {

/// The one player that a search found, with the button that asks them to be friends.
class FriendSearchLayer : public Layer {
public:
    /// `data` is that of friend/search_friend.
    static Scene* scene(Dictionary data);
    static FriendSearchLayer* create(Dictionary data);
    bool init(Dictionary data);

private:
    void buttonClick();
    void onCompletedCallback();

    Dictionary data_;
};

}  // namespace tarnox
