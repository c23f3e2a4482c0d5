#pragma once

#include "Helper/Prelude.h"
#include "engine/data/Dictionary.h"
#include "engine/scene/Layer.h"

namespace tarnox {

/// The phases of a guild war, as the lobby shows them.
enum class GuildWarState { SignUp = 0, SignedUp = 1, Fighting = 2, Ended = 3 };

/// The entry to guild wars: their rules and state, the sign-up for officers, the guard deck, the war map and, once a
/// war is over, its results.
class GuildPrewarLayer : public Layer {
public:
    /// `data` is that of guild/enter_guild_war.
    static Scene* scene(Dictionary data);
    static GuildPrewarLayer* create(Dictionary data);
    bool init(Dictionary data);

    void setState(GuildWarState state);

private:
    void signUpClicked();
    void signUpCompletedCallback(Dictionary reply);
    void changeDeckClicked();
    void joinClicked();
    void resultsClicked();

    Dictionary data_;
    int memberType_ = 0;
    Label* state_ = nullptr;
    Node* signUp_ = nullptr;
    Node* results_ = nullptr;
};

}  // namespace tarnox
