/*
 * Brings together the resource update, the fetch of the server list and the player's login. init
 * prepares the updater, asks for the list and builds the views; onEnter then starts the version
 * check. The end of the update shows the buttons and the arrival of the list enables them, so a
 * first tap needs both. A login goes straight to the game server or through the SDK first, whose
 * answer comes back as a notification, and both routes meet in onCompletedCallback, which picks
 * the next scene. The chosen server lives in Settings, where the login requests read it.
 */
#include "shell/login/LoginScene.h"

#include "Helper/CUAdapter.h"
#include "Helper/SdkReport.h"
#include "Helper/ServerAddresses.h"
#include "adventure/map/MapScene.h"
#include "engine/audio/Audio.h"
#include "engine/data/Files.h"
#include "engine/net/Url.h"
#include "shell/login/ServerListLayer.h"
#include "shell/main/GameAnnouncementLayer.h"
#include "shell/main/MainScene.h"
#include "shell/plot/PlotScene.h"
#include "widget/Kit.h"

namespace tarnox {
namespace {

constexpr int DEVICE_TYPE = 2;
constexpr int LOGIN_TYPE = 2;
// Sent as the server of a login when no SERVER_ID has been stored.
constexpr int NO_SERVER = -1;
constexpr int FIRE_SPIN_TAG = 1;
constexpr float IDLE_TURN_SECONDS = 5;
constexpr float BUSY_TURN_SECONDS = 1;
constexpr Color SERVER_TITLE_COLOR{0, 255, 0};

/// The progress stages that the login sends the player to.
enum Progress { NEW_ACCOUNT = 0, IN_TUTORIAL = 1 };

const std::string& gameBaseUrl() {
    return ServerAddresses::current().game;
}

// Reads the stored version at each call, so an updater made after an install asks with the version
// recorded by then.
std::string versionUrl() {
    return url::withQuery(gameBaseUrl() + "/update/version.php",
                          {{"version", Settings::getString(AssetUpdater::VERSION_KEY)}});
}

// Version 1.2 gives a path ending in /update/1.2/Res.zip. The version is encoded because it
// becomes a segment of the address.
std::string packageUrl(const std::string& version) {
    return format("%s/update/%s/Res.zip", ServerAddresses::current().staticAssets, url::encode(version));
}

int storedServerId() {
    return Settings::getInt("SERVER_ID", NO_SERVER);
}

}  // namespace

Scene* LoginScene::scene() {
    return Scene::create(create());
}

LoginScene* LoginScene::create() {
    return make<LoginScene>();
}

bool LoginScene::init() {
    SdkReport(SdkReport::LOGIN, 1).send();
    downloadSetup();
    // onServerCallback uses the buttons, which setup makes further down, so this relies on the
    // reply coming later than this call.
    NetConnect::requestHttpBaseUrl(this, &LoginScene::onServerCallback, apiRequest("server", "server_list"));

    Notifications::observe("SDK_LOGIN_SUCCESS", {this, &LoginScene::SDKLoginSuccess});
    Notifications::observe("SDK_LOGIN_FAILURE", {this, &LoginScene::SDKLoginFailure});
    Notifications::observe("USERFROMQUICK", {this, &LoginScene::UserFormQuick});
    Notifications::observe("NO_USERFROMQUICK", {this, &LoginScene::noUserFormQuick});
    Notifications::observe("BACKGROUND", {this, &LoginScene::misBackground});
    Notifications::observe("FOREGROUND", {this, &LoginScene::misForeground});

    setup();
    return true;
}

// The version check holds the drawing thread for its fetch. The package's address is made from the version that the
// download's own check fetches, so that the package installed is the one of the version recorded.
void LoginScene::downloadSetup() {
    updater_ = AssetUpdater::create({}, versionUrl(), Files::writablePath());
    // The scene owns the updater, so the updater refers back weakly; two strong references would
    // keep each other alive.
    updater_->setDelegate(WeakRef<AssetUpdaterDelegate>(this));
    updater_->setPackageUrlOfVersion(packageUrl);
}

// With a newer version the buttons stay hidden and the percentage stays up until onSuccess or
// onError; otherwise the buttons show at once. It needs the updater from downloadSetup and the
// views from setup.
void LoginScene::checkForUpdate() {
    if (updater_->checkUpdate()) {
        updater_->update();
    } else {
        showButtons();
    }
}

void LoginScene::setup() {
    Sprite* background = addSprite(*this, "Res/login/login_startpage_bg.png", {.at = screenCenter()});
    Sprite* panel = addSprite(*background, "Res/login/login_quickening_panel.png", {.at = background->at(0.77, 0.43)});
    addSprite(*panel, "Res/login/game_logo.png", {.at = panel->at(0.5, 1)});
    Sprite* glass = addSprite(*panel, "Res/login/login_quickening_glass.png", {.at = panel->at(0.5, 0.6)});
    fire_ = addSprite(*glass, "Res/login/login_quickening_fire.png", {.at = glass->center()});
    spinFire(IDLE_TURN_SECONDS);
    addButtons(*panel);
    // Shares its place with the login button, which is hidden until showButtons swaps the two.
    percentLabel_ = addLabel(*panel, "1%", verdana(40), {.at = panel->at(0.5, 0.6)});
}

// Both buttons start hidden and disabled, since two independent events release them: showButtons
// makes them visible after the update, and enableButtons lets them react once the server list is
// in.
void LoginScene::addButtons(Node& panel) {
    auto* goTo = NineSliceSprite::create("Res/login/login_quickening_btn_goto.png");
    loginButton_ = place(panel, ControlButton::create(goTo, {this, &LoginScene::loginAction}, Zoom::Off),
                         {.at = panel.at(0.5, 0.6), .visible = false});
    loginButton_->setTitle("", "Verdana", 10);
    loginButton_->setEnabled(false);

    auto* selected = NineSliceSprite::create("Res/login/server_btn_selected.png");
    serverButton_ = place(panel, ControlButton::create(selected, {this, &LoginScene::selectServerAction}, Zoom::Off),
                          {.at = panel.at(0.5, 0.2), .visible = false});
    Label* title = serverButton_->setTitle(tr("Boot_serverList_loading"), "Verdana", 20);
    title->setColor(SERVER_TITLE_COLOR);
    title->setAnchorPoint({0.5, 0.4});
    serverButton_->setEnabled(false);
}

void LoginScene::onEnter() {
    playBackgroundMusic("login.mp3");
    checkForUpdate();
    addChild(GameAnnouncementLayer::create());
}

void LoginScene::showButtons() {
    percentLabel_->setVisible(false);
    loginButton_->setVisible(true);
    serverButton_->setVisible(true);
}

void LoginScene::enableButtons(bool enabled) {
    loginButton_->setEnabled(enabled);
    serverButton_->setEnabled(enabled);
}

void LoginScene::spinFire(float secondsPerTurn) {
    // The former spin has to stop first, or both rotations would run together and their speeds add
    // up. A turn of 5 seconds moves about 72 degrees a second, one of 1 second 359.
    fire_->stopActionByTag(FIRE_SPIN_TAG);
    fire_->runAction(act::repeatForever(act::rotateBy(secondsPerTurn, 359)))->setTag(FIRE_SPIN_TAG);
}

// ---- The resource update. Whatever goes wrong, the game goes on with the resources it has ----

void LoginScene::onProgress(int percent) {
    // A report of 0 leaves the initial 1% standing; 57 shows 57%.
    if (percent >= 1) percentLabel_->setString(format("%i%s", percent, "%"));
}

void LoginScene::onSuccess() {
    // Each installed version may be answered with a further one, until the client is current.
    downloadSetup();
    checkForUpdate();
}

void LoginScene::onError(UpdateError) {
    showButtons();
}

// ---- The servers ----

void LoginScene::onServerCallback(const Dictionary& data) {
    // With an empty reply serverList_ stays unset and the buttons stay as they were, disabled if
    // no login has been tried.
    if (data.empty()) {
        serverButton_->setTouchEnabled(false);
        return;
    }
    serverList_ = data;
    // Settles the stored server before the buttons are enabled, so that a login sends the id shown
    // on the button.
    initServer();
    enableButtons(true);
}

void LoginScene::initServer() {
    CUAdapter::divertData();
    // A stored server is kept only while the list still contains it. Otherwise the first
    // recommended one replaces it, and if none is recommended the stored values stay untouched.
    if (!Settings::getString("SERVER_URL").empty() && isExistServerID()) return setServerURL(std::nullopt);
    const auto recommended = serverList_ ? serverList_->getRecords("recommend_server") : std::vector<Dictionary>();
    setServerURL(recommended.empty() ? std::nullopt : std::optional(recommended.front()));
}

// Id and name must both match: a stored server 3 called North is not found when the list has 3 as
// South. serverList_ must be set before the call.
bool LoginScene::isExistServerID() const {
    const int id = Settings::getInt("SERVER_ID");
    const std::string name = Settings::getString("SERVER_NAME");
    for (const char* block : {"recommend_server", "normal_server"}) {
        for (const Dictionary& entry : serverList_->getRecords(block))
            if (entry.getInt("id") == id && entry.getString("name") == name) return true;
    }
    return false;
}

void LoginScene::setServerURL(const std::optional<Dictionary>& entry) {
    if (entry) {
        Settings::setInt("SERVER_ID", entry->getInt("id"));
        Settings::setInt("SERVER_STATUS", entry->getInt("status"));
        Settings::setString("SERVER_NAME", entry->getString("name"));
        Settings::setString("SERVER_URL", entry->getString("link"));
    }
    // Reads the values back from Settings, so the title is right both for a new entry and for a
    // kept server.
    serverButton_->setTitleText(tr("Boot_area", Settings::getInt("SERVER_ID"), Settings::getString("SERVER_NAME")));
    if (playerState().getPlatform() != PLATFORM_NONE) CUAdapter::SDKChangeServer(Settings::getInt("SERVER_ID"));
}

void LoginScene::selectServerAction() {
    // loginRefused and SDKLoginFailure enable the button whether or not a list has come, so a tap
    // can arrive without one.
    if (!serverList_) return;
    addChild(ServerListLayer::create(*serverList_, this));
}

// ---- Logging in ----

void LoginScene::loginAction() {
    // A second tap would log in twice, and its reply would replace whatever runs by then.
    if (playerState().Lock()) return;
    if (playerState().getPlatform() == PLATFORM_NONE) {
        NetConnect::requestHttp(
            this, &LoginScene::onCompletedCallback, nullptr, &LoginScene::loginRefused,
            apiRequest("user", "login", {{"device_type", DEVICE_TYPE}, {"server", storedServerId()}}));
    } else {
        // Only starts the SDK's login; the request to the game server follows in SDKLoginSuccess.
        CUAdapter::SDKLogin();
    }
    spinFire(BUSY_TURN_SECONDS);
}

void LoginScene::SDKLoginSuccess(const Payload& payload) {
    Dictionary params{{"third_type", playerState().getPlatform()},
                      {"login_type", LOGIN_TYPE},
                      {"device_type", DEVICE_TYPE},
                      {"server", storedServerId()}};
    // The SDK's members come last, so that one of the same name replaces ours.
    for (const std::string& key : payload.data.memberNames()) params.set(key, payload.data.getString(key));
    NetConnect::requestHttp(this, &LoginScene::onCompletedCallback, nullptr, &LoginScene::loginRefused,
                            apiRequest("user", "login", params));
}

// The player stays on this screen to tap again, and the fire says that nothing is under way any more.
void LoginScene::loginRefused() {
    // Once the next scene has been chosen, a late refusal changes nothing here.
    if (left_) return;
    spinFire(IDLE_TURN_SECONDS);
    enableButtons(true);
}

void LoginScene::SDKLoginFailure() {
    // Releases the lock that loginAction took, without which the next tap would return at its
    // first check.
    playerState().unLock();
    spinFire(IDLE_TURN_SECONDS);
    enableButtons(true);
}

void LoginScene::UserFormQuick() {
    Settings::setBool("m_is_quick", true);
}

void LoginScene::noUserFormQuick() {
    Settings::setBool("m_is_quick", false);
}

void LoginScene::misBackground() {
    Audio::pauseMusic();
}

void LoginScene::misForeground() {
    // Music that the player switched off stays off.
    if (!SimpleAudioEngineHelper::backgroundMusicDisabled()) Audio::resumeMusic();
}

void LoginScene::onCompletedCallback(const Dictionary& data) {
    // A reply that a resend brings after the player has gone on must not replace what runs by then.
    if (left_ || !isRunning()) return;
    enableButtons(true);
    Scene* next = nullptr;
    // The progress comes from playerState and not from data, so it has to be current by now.
    // Progress 0 leads to the plot, 1 to the map with the reply, and a value such as 5 to the main
    // scene.
    switch (playerState().getUserProcess()) {
        case NEW_ACCOUNT: next = PlotScene::scene(); break;
        case IN_TUTORIAL: next = MapScene::scene(data); break;
        default: next = MainScene::scene(data); break;
    }
    // Without a scene left_ stays false, so a later reply can still move the player on.
    if (!next) return;
    // Set before the scene is replaced, so that further replies are dropped from here on.
    left_ = true;
    Director::shared().replaceScene(next);
}

}  // namespace tarnox
