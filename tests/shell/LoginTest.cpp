/*
 * Runs the app from the splash to the first game screen against a practice server, and checks the
 * video, the notice, the server list, the login itself and the resource updates that come before
 * it. Most tests go through reachLogin(), which ends with the login button within reach. logOut()
 * brings the player back to the splash, so one test can log in several times. Settings carry the
 * chosen server and the installed version from one login to the next. Updates adds packages that
 * the server hands out, which have to be in place before the launch.
 */
#include <zip.h>

#include <algorithm>
#include <filesystem>

#include "Helper/CUAdapter.h"
#include "Helper/NativeCache.h"
#include "Helper/Seams.h"
#include "HostEntry.h"
#include "adventure/map/MapScene.h"
#include "engine/audio/Audio.h"
#include "engine/base/Notifications.h"
#include "engine/data/Files.h"
#include "engine/data/Settings.h"
#include "engine/scene/Director.h"
#include "server/Files.h"
#include "shell/login/IntroLayer.h"
#include "shell/login/LoginScene.h"
#include "shell/login/ServerListLayer.h"
#include "shell/main/GameAnnouncementLayer.h"
#include "shell/main/MainScene.h"
#include "shell/plot/PlotScene.h"
#include "tests/support/Journey.h"
#include "widget/CUPopupLayer.h"
#include "widget/Layout.h"

namespace tarnox {
namespace {

using practice::Failure;
using practice::Record;

const Look SPLASH = image("Res/login/login_startpage_bg.png");
const Look LOGIN_BUTTON = image("Res/login/login_quickening_btn_goto.png");
const Look SERVER_BUTTON = image("Res/login/server_btn_selected.png");

// Also handed to waitUntil as its condition, so it has to cope with a moment at which no scene
// runs and answer false.
template <class T>
bool runs() {
    return runningScene() && !runningScene()->getChildren().empty() &&
           dynamic_cast<T*>(runningScene()->getChildren().front().get());
}

class Login : public Journey {
protected:
    /// From the splash to the login screen with its notice closed.
    Player& reachLogin() {
        // The limit leaves room for the slowest start: about 3 seconds of splash and 35 of waiting
        // for a video that never ends make 38.
        player.launch().waitUntil(runs<LoginScene>, 40, "the login screen").settle();
        // The notice is closed only if it is there, since the same tap would otherwise land on the
        // login screen.
        if (player.sees(a<GameAnnouncementLayer>())) player.tap(onScreen(0.5, 0.5));
        return player;
    }

    Player& logIn() { return reachLogin().tap(LOGIN_BUTTON); }

    // Returns as soon as the splash is back. A caller that wants the login screen has to wait for
    // it, and to close its notice once more.
    void logOut() {
        CUAdapter::SDKLogOut();
        player.waitUntil(runs<IntroLayer>, 2, "the splash");
    }
};

// Walks a new account through its whole first start, then logs out and in again to see what is
// remembered: the video has been played, and server and account stay the same.
TEST_F(Login, TheFirstRunPlaysTheVideoOnceAndANewAccountBeginsWithTheStory) {
    server.setVeteran(false);
    // The video starts after 3 seconds of splash: at 2.9 there is none yet, and 0.2 later there is
    // exactly one.
    player.launch().wait(2.9f).picture("shell/splash");
    EXPECT_TRUE(player.sees(SPLASH));
    EXPECT_TRUE(activity.videos.empty());
    // The mark for the first run is set while the splash still stands, before the video has begun.
    EXPECT_TRUE(Settings::getBool("is_show"));
    player.wait(0.2f);
    EXPECT_EQ(activity.videos.size(), 1U);

    player.waitUntil(runs<LoginScene>, 1, "the login screen").settle().picture("shell/notice");
    EXPECT_EQ(activity.webAddress(), server.gameUrl() + "/homepage/notice_simple.php?name=tumek");
    player.tap(onScreen(0.3, 0.5));
    EXPECT_FALSE(player.sees(a<GameAnnouncementLayer>()));
    EXPECT_EQ(activity.webAddress(), "");
    // With nothing chosen yet, the first recommended server is taken and its address is stored.
    EXPECT_TRUE(player.sees(textOf("Boot_area", 1, "Ember")));
    EXPECT_EQ(Settings::getString("SERVER_URL"), server.gameUrl());

    EXPECT_LE(player.find(image("Res/login/login_quickening_panel.png")).width(), 338);
    EXPECT_LE(player.find(SERVER_BUTTON).width(), 250);
    player.tap(SERVER_BUTTON).picture("shell/servers");
    EXPECT_LE(player.find(image("Res/login/server_btn_red.png")).width(), 250);
    // An entry's title is made of the number, the name and the state in brackets. A full server
    // can still be chosen.
    player.tap(text("S3 Thorn(Full)"));
    EXPECT_FALSE(player.sees(a<ServerListLayer>()));
    EXPECT_TRUE(player.sees(textOf("Boot_area", 3, "Thorn")));
    player.picture("shell/login");

    player.tap(LOGIN_BUTTON);
    const practice::Request login = server.lastRequest("user/login");
    // The server picked from the list, and not the one offered at first, has to go out with the
    // login.
    EXPECT_EQ(login.number("server"), 3);
    EXPECT_EQ(login.number("device_type"), 2);
    EXPECT_TRUE(runs<PlotScene>());
    // Remembered so that the second login can be shown to reach the same account.
    const int uid = playerState().getUid();

    // Like every later start, a logout leads to the login screen after the plain splash.
    logOut();
    // Without a video the splash lasts just over 3 seconds: it still stands at 3.0 and has given
    // way at 3.05.
    player.wait(3.0f);
    EXPECT_TRUE(runs<IntroLayer>());
    player.wait(0.05f);
    EXPECT_TRUE(runs<LoginScene>());
    EXPECT_EQ(activity.videos.size(), 1U);
    player.tap(onScreen(0.5, 0.5)).tap(LOGIN_BUTTON);
    EXPECT_EQ(server.lastRequest("user/login").number("server"), 3);
    EXPECT_EQ(playerState().getUid(), uid);
}

// The clock for the 35 seconds starts with the video, about 3 seconds in. The waits add up to
// 37.95 seconds, just before the limit of 38, and then to 38.15, just after it.
TEST_F(Login, AHostThatNeverEndsTheVideoHoldsTheLoginBackFor35Seconds) {
    activity.endsVideos = false;
    player.launch().wait(3.05f);
    EXPECT_EQ(activity.videos.size(), 1U);
    player.wait(34.9f);
    EXPECT_TRUE(runs<IntroLayer>());
    player.wait(0.2f);
    EXPECT_TRUE(runs<LoginScene>());
    // The host's late report leaves the login screen as it is.
    const Node* login = runningScene();
    HostEntry::videoCompletion();
    player.wait(0.5f);
    EXPECT_EQ(runningScene(), login);
}

TEST_F(Login, TheProgressOfTheAccountChoosesTheFirstScreen) {
    // Progress 1 leads to the map, while 2 and 5 both lead to the hub.
    const std::pair<int, bool (*)()> routes[] = {{1, runs<MapScene>}, {2, runs<MainScene>}, {5, runs<MainScene>}};
    reachLogin();
    for (const auto& [progress, arrived] : routes) {
        SCOPED_TRACE(progress);
        // Changed on the server before the tap, because the login reply is what tells the app
        // where to go.
        server.player().progress.process = progress;
        player.tap(LOGIN_BUTTON);
        EXPECT_TRUE(arrived());
        // Each round ends where it began, on the login screen with the notice closed, ready for
        // the next progress.
        logOut();
        player.waitUntil(runs<LoginScene>, 4, "the login screen").settle().tap(onScreen(0.5, 0.5));
    }
}

TEST_F(Login, ADoubleTapLogsInOnce) {
    reachLogin();
    // Holding the reply back keeps the first login under way while the second tap arrives. With an
    // instant answer the login screen might be gone by then.
    server.hold("user/login");
    player.tapQuickly(LOGIN_BUTTON).tapQuickly(LOGIN_BUTTON);
    server.release("user/login");
    player.settle();
    EXPECT_EQ(server.requests("user/login").size(), 1U);
    EXPECT_TRUE(runs<MainScene>());
    // The lock that a login takes must be free again afterwards, or later input would stay
    // blocked.
    EXPECT_FALSE(playerState().isLocked());
}

TEST_F(Login, ARefusedLoginSlowsTheFireAndLetsThePlayerTryAgain) {
    reachLogin();
    // The refusal meets one login only, so the second tap further down gets through.
    server.fail("user/login", Failure::refusal("Too many players"));
    player.tap(LOGIN_BUTTON);
    EXPECT_TRUE(player.sees(text("Too many players")));
    EXPECT_TRUE(runs<LoginScene>());
    EXPECT_FALSE(playerState().isLocked());

    // Idle, the fire turns once in five seconds; a login under way turns it once a second.
    const Node& fire = player.find(image("Res/login/login_quickening_fire.png"));
    const float before = fire.getRotation();
    player.wait(1.0f);
    // One idle second turns the fire by 359 / 5 = 71.8 degrees. At the speed of a login it would
    // be about 359, far outside the tolerance of 2.
    EXPECT_NEAR(fire.getRotation() - before, 359 / 5.0, 2);

    player.tap(LOGIN_BUTTON);
    EXPECT_TRUE(runs<MainScene>());
}

TEST_F(Login, TheSdkLogsInOnItsSecondTry) {
    HostEntry::nativeSetPlatform(PLATFORM_SDK);
    // The SDK turns the player away first, so the game's own server must not be asked at all, and
    // the lock must be released for another try.
    activity.sdk.loginSucceeds = false;
    reachLogin().tap(LOGIN_BUTTON);
    EXPECT_TRUE(server.requests("user/login").empty());
    EXPECT_FALSE(playerState().isLocked());
    // The SDK learns the chosen server even when its login fails.
    EXPECT_EQ(activity.sdk.serverId, 1);

    activity.sdk.loginSucceeds = true;
    player.tap(LOGIN_BUTTON);
    const practice::Request login = server.lastRequest("user/login");
    // Only after the SDK has agreed does the game log in, and it names the platform and the
    // account that the SDK gave.
    EXPECT_EQ(login.number("third_type"), PLATFORM_SDK);
    EXPECT_EQ(login.number("login_type"), 2);
    EXPECT_EQ(login.number("server"), 1);
    EXPECT_EQ(login.text("account"), "test-device");
    // This account counts as a guest, the state in which the hub offers to bind it.
    EXPECT_TRUE(Settings::getBool("m_is_quick"));
    EXPECT_TRUE(runs<MainScene>());
    EXPECT_EQ(activity.sdk.reports.front(), Dictionary({{"clicked", 1}, {"who", 1}}));
}

TEST_F(Login, WithTheServerDownTheListIsAskedForAgainOnceItIsBack) {
    server.stop();
    // Launches directly instead of through reachLogin(), as the notice is not expected to stay
    // open here and the popup has to be met untouched.
    player.launch().waitUntil(runs<LoginScene>, 40, "the login screen");
    player.waitFor(textOf("Helper_cannot_connect_server")).settle().picture("shell/login-server-down");
    EXPECT_TRUE(player.sees(textOf("Boot_serverList_loading")));
    // The notice's web view lies over the whole game: it gives way to the popup.
    EXPECT_EQ(activity.webAddress(), "");
    EXPECT_FALSE(player.sees(a<GameAnnouncementLayer>()));

    server.start();
    // Confirms the popup, which repeats the request for the list. The server has to be running
    // again by then.
    player.find<CUPopupLayer>().onClick(true);
    player.settle();
    EXPECT_TRUE(player.sees(textOf("Boot_area", 1, "Ember")));
    player.tap(LOGIN_BUTTON);
    EXPECT_TRUE(runs<MainScene>());
}

// A stored choice holds only if the list has an entry with both its number and its name. The test
// first keeps such a choice, then spoils it by the name alone.
TEST_F(Login, TheServerListKeepsAChoiceOnlyWhileItsNumberAndNameStillMatch) {
    const auto entry = [](int id, std::string name, int status, int type) {
        return Record{{"id", id}, {"name", name}, {"status", status}, {"type", type}, {"color", "blue"}, {"link", "x"}};
    };
    practice::Value normal = practice::list();
    // Seven busy servers fill two rows of three and begin a third, which the check of the layout
    // below needs.
    for (int id = 11; id <= 17; ++id) normal.append(entry(id, "N" + std::to_string(id), 1, 0));
    // A status of 4 has no word of its own, so the brackets stay empty. In the next entry the type
    // of 1 makes it "New", whatever its status.
    normal.append(entry(18, "Gone", 4, 0));
    normal.append(entry(19, "Fresh", 2, 1));
    server.replaceReply("server/server_list",
                        {{"recommend_server", practice::list(entry(1, "Ember", 0, 0))}, {"normal_server", normal}});
    // The entries of the list all carry the link "x", so an address still reading "kept" shows
    // that the stored choice was left alone.
    Settings::setString("SERVER_URL", "kept");
    Settings::setInt("SERVER_ID", 12);
    Settings::setString("SERVER_NAME", "N12");
    reachLogin();
    EXPECT_TRUE(player.sees(textOf("Boot_area", 12, "N12")));
    EXPECT_EQ(Settings::getString("SERVER_URL"), "kept");

    player.tap(SERVER_BUTTON).picture("shell/servers-many");
    EXPECT_TRUE(player.sees(text("S18 Gone()")));
    EXPECT_TRUE(player.sees(text("S19 Fresh(New)")));
    // Three to a row from the top: the seventh starts the third row at the left.
    const auto centre = [&](std::string_view title) { return centerOf(player.find(text(title))); };
    // Equal x means the same column, and a smaller y a lower row. The fourth entry starts the
    // second row, the seventh the third, and the eighth stands beside the seventh.
    EXPECT_FLOAT_EQ(centre("S17 N17(Busy)").x, centre("S11 N11(Busy)").x);
    EXPECT_GT(centre("S14 N14(Busy)").y, centre("S17 N17(Busy)").y);
    EXPECT_FLOAT_EQ(centre("S18 Gone()").y, centre("S17 N17(Busy)").y);
    EXPECT_GT(centre("S11 N11(Busy)").y, centre("S14 N14(Busy)").y);
    const Look back = image("Res/btn/main_btn_back.png");
    // The ninth entry sits at the end of the lowest row and must not reach under the back button.
    EXPECT_FALSE(
        player.find(text("S19 Fresh(New)")).worldBoundingBox().intersects(player.find(back).worldBoundingBox()));
    player.tap(back);
    EXPECT_FALSE(player.sees(a<ServerListLayer>()));

    // A renamed server is another one: the first recommended takes its place.
    Settings::setString("SERVER_NAME", "Renamed");
    logOut();
    reachLogin();
    EXPECT_TRUE(player.sees(textOf("Boot_area", 1, "Ember")));
    EXPECT_EQ(Settings::getString("SERVER_URL"), "x");
}

TEST_F(Login, AnEmptyServerListLeavesBothButtonsShut) {
    server.replaceReply("server/server_list", {});
    // Both taps come before the checks: without a server there is nothing to log in to and no list
    // to open.
    reachLogin().tap(LOGIN_BUTTON).tap(SERVER_BUTTON);
    EXPECT_TRUE(server.requests("user/login").empty());
    EXPECT_FALSE(player.sees(a<ServerListLayer>()));
    EXPECT_TRUE(player.sees(textOf("Boot_serverList_loading")));
}

TEST_F(Login, MusicThatThePlayerSwitchedOffStaysOffWhenTheAppComesBack) {
    reachLogin();
    EXPECT_EQ(Audio::musicName(), "Audio/login.mp3");
    // Going to the background pauses the music in both rounds. Only the return differs: it plays
    // again with the switch at false and stays paused with it at true.
    for (const bool off : {false, true}) {
        Settings::setBool("BACKGROUND_MUSIC_DISABLED", off);
        HostEntry::nativeCallback("BACKGROUND");
        EXPECT_EQ(Audio::musicState(), Audio::MusicState::Paused);
        HostEntry::nativeCallback("FOREGROUND");
        EXPECT_EQ(Audio::musicState(), off ? Audio::MusicState::Paused : Audio::MusicState::Playing);
    }
}

// ---- Resource updates ----

std::string zipOf(const std::string& path, const std::vector<std::pair<std::string, std::string>>& files) {
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, nullptr);
    for (const auto& [name, contents] : files) {
        // The last argument 0 leaves the buffer with the caller, and libzip takes no copy. The
        // contents must therefore live until zip_close, which is when they are read and written
        // out; the files parameter sees to that.
        zip_source_t* source = zip_source_buffer(archive, contents.data(), contents.size(), 0);
        zip_file_add(archive, name.c_str(), source, 0);
    }
    zip_close(archive);
    return path;
}

class Updates : public Login {
protected:
    // Lays out what the server hands out: versions.txt with one version to a line in the order of
    // installation, and for each version a folder with its Res.zip. It all stands before the test
    // body launches the app.
    Updates() {
        const std::string folder = profile + "/served";
        std::filesystem::create_directories(folder + "/1");
        std::filesystem::create_directories(folder + "/2");
        practice::replaceFile(folder + "/versions.txt", "1\n2\n");
        // The second package is big enough to be seen arriving.
        const std::string splash = *Files::readPath(TARNOX_PACK_DIR "/Res/main/main_home_city.png");
        // The first package brings its own copy of the splash picture under the shipped name, so a
        // test can tell by the path which of the two is found.
        zipOf(folder + "/1/Res.zip", {{"Res/login/login_startpage_bg.png", splash}, {"Res/one.txt", "1"}});
        zipOf(folder + "/2/Res.zip", {{"Res/two.txt", std::string(400'000, '2')}});
        server.setUpdateFolder(folder);
    }
};

TEST_F(Updates, AChainOfPackagesIsInstalledOneAfterTheOtherAndStaysAfterARestart) {
    // Stops the chain between the two packages, where the first is installed and the second still
    // on its way.
    server.hold("/static/update/2/Res.zip");
    player.launch().waitUntil([&] { return server.heldReplies() == 1; }, 40, "the second package");
    player.tap(onScreen(0.5, 0.5)).picture("shell/updating");
    EXPECT_TRUE(player.sees(text("100%")));
    EXPECT_FALSE(player.sees(LOGIN_BUTTON));
    // The version is stored after each package and not only at the end, so at this point it
    // already reads 1.
    EXPECT_EQ(Settings::getString("current-version-code"), "1");

    server.release("/static/update/2/Res.zip");
    player.settle();
    EXPECT_FALSE(player.sees(text("100%")));
    EXPECT_TRUE(player.sees(LOGIN_BUTTON));
    EXPECT_EQ(Settings::getString("current-version-code"), "2");
    EXPECT_EQ(Files::read("Res/one.txt"), "1");
    const auto checks = server.requests("/update/version.php");
    ASSERT_EQ(checks.size(), 5U);
    EXPECT_EQ(checks.front().text("version"), "");
    EXPECT_EQ(checks.back().text("version"), "2");

    // A restart searches the shipped pack first, until the updater puts the download back in front.
    Settings::reload();
    // Puts the shipped pack ahead of the downloads, and the check below confirms that its splash
    // is the one found. Only then does finding the download after the new start show the updater's
    // work.
    Files::setResourceRoot(TARNOX_PACK_DIR);
    Files::addSearchPath(Files::writablePath());
    // Tells whether the splash picture comes from the given folder. A picture that is not found
    // counts as coming from neither.
    const auto foundIn = [](const std::string& folder) {
        return Files::find("Res/login/login_startpage_bg.png").value_or("").starts_with(folder);
    };
    EXPECT_TRUE(foundIn(Files::resourceRoot()));
    logOut();
    player.waitUntil(runs<LoginScene>, 4, "the login screen").settle().tap(onScreen(0.5, 0.5)).picture("shell/updated");
    EXPECT_TRUE(foundIn(Files::writablePath()));
    EXPECT_EQ(server.lastRequest("/update/version.php").text("version"), "2");
    EXPECT_TRUE(player.sees(LOGIN_BUTTON));
}

TEST_F(Updates, AnyVersionThatTheServerHandsOutComesBackToItUnchanged) {
    // These characters have a meaning in a query or lie outside ASCII. Sent unescaped, a plus
    // would be read as a space, and "x&y=1" would fall apart into two fields.
    const std::vector<std::string> versions = {"1+1", "x&y=1", "@:é"};
    const std::string folder = profile + "/served";
    std::string list;
    for (const std::string& version : versions) {
        const std::filesystem::path served = std::filesystem::path(folder) / version;
        std::filesystem::create_directories(served);
        zipOf((served / "Res.zip").string(), {{"Res/" + version + ".txt", version}});
        list.append(version).append("\n");
    }
    // Replaces the list written by the fixture, so versions 1 and 2 are no longer offered.
    practice::replaceFile(folder + "/versions.txt", list);
    reachLogin();
    EXPECT_EQ(Settings::getString("current-version-code"), "@:é");
    for (const std::string& version : versions) EXPECT_EQ(Files::read("Res/" + version + ".txt"), version);
    std::vector<std::string> sent;
    for (const auto& check : server.requests("/update/version.php")) {
        EXPECT_EQ(check.params().size(), 1U) << "a version adds no field of its own";
        sent.push_back(check.text("version"));
    }
    // Each version is asked about more than once; what counts is that each comes back as it was, in turn.
    sent.erase(std::ranges::unique(sent).begin(), sent.end());
    EXPECT_EQ(sent, std::vector<std::string>({"", "1+1", "x&y=1", "@:é"}));
}

TEST_F(Updates, AFailedDownloadLetsThePlayerInWithTheShippedResources) {
    // Cuts the transfer of the first package short. The player still gets in, but neither the
    // version nor a file of that package may have been taken over.
    server.fail("/static/update/1/Res.zip", Failure::cut());
    reachLogin();
    EXPECT_TRUE(player.sees(LOGIN_BUTTON));
    EXPECT_EQ(Settings::getString("current-version-code"), "");
    EXPECT_FALSE(Files::exists("Res/one.txt"));
}

}  // namespace
}  // namespace tarnox
