#pragma once

#include "Helper/Prelude.h"
#include "engine/data/Dictionary.h"
#include "engine/scene/Node.h"

namespace tarnox {

class SystemButton;

/// The system menu: a grid of entries for the profile, mail, the handbook, the sign-in calendar, friends, help, the
/// settings, the notices and logging out. An entry that needs the server's data asks for it and opens from the reply.
class SystemScene : public Node {
public:
    /// What the reply that is awaited will open.
    enum Pending { PROFILE = 0, MAIL = 4, COLLECTION = 6, SIGN_IN = 8, FRIENDS = 10, NOTHING = -1 };

    static Scene* scene();
    static SystemScene* create();
    bool init();

    void goToMyInfo();
    void goToMialAndBattleLog();
    void goToIllustratedHandBook();
    void goToDaysLogin();
    void goToPrize();
    void goToFriends();
    void goToHelpInfo();
    void goToSystemConfig();
    void goToGameAnnouncement();
    void goToLogOut();
    void getCenter();
    void onBack();

private:
    void addEntries();
    void request(Pending kind, std::string_view controller, std::string_view action);

    void onCompletedCallback(Dictionary data);

    Pending pending_ = NOTHING;
    SystemButton* logout_ = nullptr;
};

}  // namespace tarnox
