#pragma once

#include <optional>

#include "Helper/Prelude.h"
#include "engine/base/Notifications.h"
#include "engine/data/Dictionary.h"
#include "engine/net/AssetUpdater.h"
#include "engine/scene/Layer.h"

namespace tarnox {

/// The screen between the splash and the game: it brings the resources up to date, lets the player choose a game
/// server, logs in with the channel's SDK or the device id, and sends the player on by the account's progress.
class LoginScene : public Layer, public AssetUpdaterDelegate {
public:
    static Scene* scene();
    static LoginScene* create();
    bool init();

    /// Stores a chosen server, or keeps the stored one when given none, and shows it on the server button.
    void setServerURL(const std::optional<Dictionary>& entry);

    void onError(UpdateError error) override;
    void onProgress(int percent) override;
    void onSuccess() override;

protected:
    void onEnter() override;

private:
    void downloadSetup();
    void checkForUpdate();
    void setup();
    void addButtons(Node& panel);
    void showButtons();
    void enableButtons(bool enabled);
    void spinFire(float secondsPerTurn);

    void initServer();
    bool isExistServerID() const;

    void selectServerAction();
    void loginAction();
    void SDKLoginSuccess(const Payload& payload);
    void SDKLoginFailure();
    void loginRefused();
    void UserFormQuick();
    void noUserFormQuick();
    void misBackground();
    void misForeground();

    void onServerCallback(const Dictionary& data);
    void onCompletedCallback(const Dictionary& data);

    Ref<AssetUpdater> updater_;
    Sprite* fire_ = nullptr;
    ControlButton* loginButton_ = nullptr;
    ControlButton* serverButton_ = nullptr;
    Label* percentLabel_ = nullptr;
    std::optional<Dictionary> serverList_;
    bool left_ = false;
};

}  // namespace tarnox
