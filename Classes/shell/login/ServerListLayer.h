#pragma once

#include <map>

#include "Helper/Prelude.h"
#include "engine/data/Dictionary.h"
#include "engine/scene/Node.h"

namespace tarnox {

class LoginScene;

/// The list of game servers, the recommended ones above the others. A tap on one chooses it for the login screen.
class ServerListLayer : public Node {
public:
    /// `list` is the data of server/server_list.
    static ServerListLayer* create(const Dictionary& list, LoginScene* login);
    bool init(const Dictionary& list, LoginScene* login);

    bool touchBegan(const Touch& touch) override;

private:
    Node* serverList(std::string_view key);
    ControlButton* serverBtn(const Dictionary& entry);

    void selectServerAction(Node* sender);
    void onBack();

    Dictionary list_;
    WeakRef<LoginScene> login_;
    /// What each button stands for; the tags are the servers' numbers, which two entries may share.
    std::map<const Node*, Dictionary> entries_;
};

}  // namespace tarnox
