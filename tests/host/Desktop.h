#pragma once

// The real program in a real window on a virtual X display, driven with the mouse and the keyboard as a player drives
// it. What is seen is only what a player and the server see: the pixels of the window and the server's saved world.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <thread>

#include "engine/data/Dictionary.h"
#include "engine/data/Files.h"
#include "engine/render/Bitmap.h"

// Last: their macros would rename the words of the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace testkit::desktop {

using namespace std::chrono_literals;
using engine::Bitmap;
using engine::Dictionary;
using Clock = std::chrono::steady_clock;

constexpr int WIDTH = 960;
constexpr int HEIGHT = 640;

/// The graphics driver, the font stack, X and D-Bus keep their caches to the end of the process. The driver is loaded
/// ahead, so that closing the window cannot unload it and leave its caches without a library's name to suppress.
constexpr const char* LEAK_SUPPRESSIONS =
    "leak:libfontconfig\nleak:libEGL_mesa\nleak:swrast_dri\nleak:libLLVM\nleak:libX11\nleak:libdbus\n";

/// A child process, ended and reaped when it goes.
class Child {
public:
    Child(std::vector<std::string> arguments, const std::string& output, int keepOpen = -1,
          std::vector<std::string> environment = {}) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        if (keepOpen >= 0) posix_spawn_file_actions_adddup2(&actions, keepOpen, keepOpen);
        std::vector<char*> argv;
        argv.reserve(arguments.size() + 1);
        for (std::string& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        for (char** variable = environ; *variable; ++variable) environment.emplace_back(*variable);
        std::vector<char*> envp;
        envp.reserve(environment.size() + 1);
        for (std::string& variable : environment) envp.push_back(variable.data());
        envp.push_back(nullptr);
        if (posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    Child(const Child&) = delete;
    ~Child() {
        if (pid_ <= 0 || status_) return;
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }

    bool started() const { return pid_ > 0; }

    /// The exit status once it has ended, within the time-out.
    std::optional<int> end(int signal, Clock::duration timeout) {
        if (!status_) kill(pid_, signal);
        for (const auto deadline = Clock::now() + timeout; !status_ && Clock::now() < deadline;) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) status_ = status;
            std::this_thread::sleep_for(20ms);
        }
        return status_;
    }

private:
    pid_t pid_ = -1;
    std::optional<int> status_;
};

/// What a short X tool prints. A tool that blocks, on a display that stopped answering for one, is ended after a
/// deadline and fails the test by name, so that the suite never waits on it.
inline std::string run(const std::string& command) {
    constexpr int DEADLINE_SECONDS = 60;
    const std::string bounded = "timeout -k 5 " + std::to_string(DEADLINE_SECONDS) + " " + command;
    std::FILE* pipe = popen(bounded.c_str(), "r");
    if (!pipe) {
        ADD_FAILURE() << "cannot run " << command;
        return "";
    }
    std::string output;
    for (int byte = 0; (byte = std::fgetc(pipe)) != EOF;) output += static_cast<char>(byte);
    const int status = pclose(pipe);
    // timeout exits 124 when it ended the tool, and 137 when the tool ignored that and was killed.
    if (WIFEXITED(status) && (WEXITSTATUS(status) == 124 || WEXITSTATUS(status) == 137))
        ADD_FAILURE() << "gave up after " << DEADLINE_SECONDS << " s on: " << command;
    return output;
}

inline std::string readFile(const std::filesystem::path& path) {
    return engine::Files::readPath(path).value_or("");
}

inline bool waitUntil(const std::function<bool()>& condition, Clock::duration timeout) {
    for (const auto deadline = Clock::now() + timeout; Clock::now() < deadline;) {
        if (condition()) return true;
        std::this_thread::sleep_for(100ms);
    }
    return condition();
}

/// A region of the window, in pixels from its upper-left corner.
struct Region {
    int left, top, right, bottom;
};

/// A virtual display in a folder of its own, with the game in a window on it.
class Session {
public:
    /// Starts the display.
    void start() {
        folder_ = std::filesystem::temp_directory_path() / ("tarnox-desktop-" + std::to_string(getpid()));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        startDisplay();
        ASSERT_TRUE(display_) << readFile(folder_ / "xvfb.log");
    }

    void stop() {
        if (display_) XCloseDisplay(display_);
        display_ = nullptr;
        if (xvfb_) xvfb_->end(SIGTERM, 10s);
        std::filesystem::remove_all(folder_);
    }

    /// Xvfb picks a free display itself and names it once it takes connections; it listens on no network.
    void startDisplay() {
        const std::string cookie = randomCookie();
        const std::string authority = folder_ / "authority";
        run("xauth -q -f '" + authority + "' add :0 . " + cookie);

        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        xvfb_.emplace(std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(ready[1]), "-nolisten", "tcp",
                                               "-auth", authority, "-screen", "0",
                                               std::to_string(WIDTH) + "x" + std::to_string(HEIGHT) + "x24"},
                      folder_ / "xvfb.log", ready[1]);
        close(ready[1]);
        std::string number;
        pollfd waiting{.fd = ready[0], .events = POLLIN};
        for (char digit = 0; poll(&waiting, 1, 30'000) == 1 && read(ready[0], &digit, 1) == 1 && digit != '\n';)
            number += digit;
        close(ready[0]);
        ASSERT_TRUE(xvfb_->started() && !number.empty()) << "Xvfb did not start";

        const std::string name = ":" + number;
        run("xauth -q -f '" + authority + "' add " + name + " . " + cookie);
        setenv("DISPLAY", name.c_str(), 1);
        setenv("XAUTHORITY", authority.c_str(), 1);
        display_ = XOpenDisplay(name.c_str());
    }

    static std::string randomCookie() {
        std::random_device random;
        std::string cookie;
        for (int digit = 0; digit < 32; ++digit) cookie += "0123456789abcdef"[random() % 16];
        return cookie;
    }

    void startGame(bool veteran) {
        std::ofstream(folder_ / "leaks.supp") << LEAK_SUPPRESSIONS;
        std::vector<std::string> arguments{TARNOX_PROGRAM, "--size", "960x640", "--profile", folder_ / "profile"};
        if (veteran) arguments.emplace_back("--veteran");
        game_.emplace(arguments, output(), -1,
                      std::vector<std::string>{
                          "SDL_AUDIODRIVER=dummy",
                          "LD_PRELOAD=" TARNOX_PROGRAM_PRELOAD,  // NOLINT(bugprone-suspicious-missing-comma): one text
                          "LSAN_OPTIONS=print_suppressions=0:suppressions=" + (folder_ / "leaks.supp").string(),
                          "UBSAN_OPTIONS=print_stacktrace=1:abort_on_error=1",
                          "ASAN_OPTIONS=intercept_tls_get_addr=0",
                      });
        ASSERT_TRUE(game_->started());
        ASSERT_TRUE(waitUntil([&] { return !window().empty(); }, 60s)) << "no window; " << readFile(output());
        const std::string geometry = run("xdotool getwindowgeometry " + window());
        ASSERT_NE(geometry.find("Geometry: 960x640"), std::string::npos) << geometry;
    }

    std::string output() const { return folder_ / "tarnox.log"; }

    std::string window() const {
        const std::string found = run("xdotool search --name '^TarnoX$' 2>/dev/null");
        return found.substr(0, found.find('\n'));
    }

    /// A real click through the X server, at a point of the design canvas, which the window shows at its own size.
    void click(int x, int y) const {
        run("xdotool mousemove --window " + window() + " " + std::to_string(x) + " " + std::to_string(y) + " click 1");
    }

    Bitmap screenshot() const {
        Bitmap picture(WIDTH, HEIGHT);
        XImage* image = XGetImage(display_, DefaultRootWindow(display_), 0, 0, WIDTH, HEIGHT, AllPlanes, ZPixmap);
        if (!image) return picture;
        for (int y = 0; y < HEIGHT; ++y) {
            for (int x = 0; x < WIDTH; ++x) {
                const unsigned long pixel = XGetPixel(image, x, y);
                picture.at(x, y) = {static_cast<std::uint8_t>(pixel >> 16), static_cast<std::uint8_t>(pixel >> 8),
                                    static_cast<std::uint8_t>(pixel), 255};
            }
        }
        XDestroyImage(image);
        return picture;
    }

    void keepPicture(const std::string& name) const {
        const std::string test = testing::UnitTest::GetInstance()->current_test_info()->name();
        const std::filesystem::path path =
            std::filesystem::path(TARNOX_SCREENS_DIR) / "desktop" / test / (name + ".png");
        std::filesystem::create_directories(path.parent_path());
        screenshot().savePng(path);
    }

    /// How far a region of the window is from a full-screen picture of the pack, drawn centred as the screens draw
    /// their backgrounds: the mean difference of a channel, from 0 to 255, over a grid of points.
    double distanceFrom(const std::string& art, Region region) const {
        return distanceFrom(art, {WIDTH / 2, HEIGHT / 2}, region);
    }

    /// The same for a picture drawn centred on a point, in pixels from the window's upper-left corner.
    double distanceFrom(const std::string& art, std::pair<int, int> centre, Region region) const {
        const auto picture = Bitmap::load(std::string(TARNOX_PACK_DIR) + "/" + art);
        if (!picture) return 255;
        const int left = picture->width / 2 - centre.first;
        const int top = picture->height / 2 - centre.second;
        const Bitmap shown = screenshot();
        double sum = 0;
        int samples = 0;
        for (int y = region.top; y < region.bottom; y += 8) {
            for (int x = region.left; x < region.right; x += 8) {
                const auto& a = shown.at(x, y);
                const auto& b = picture->at(x + left, y + top);
                sum += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
                samples += 3;
            }
        }
        return sum / samples;
    }

    /// The same for a picture's opaque pixels only, drawn centred on a point, in pixels from the window's upper-left
    /// corner: whatever lies around its outline does not count.
    double opaqueDistanceFrom(const std::string& art, std::pair<int, int> centre) const {
        const auto picture = Bitmap::load(std::string(TARNOX_PACK_DIR) + "/" + art);
        if (!picture) return 255;
        const int left = centre.first - picture->width / 2;
        const int top = centre.second - picture->height / 2;
        const Bitmap shown = screenshot();
        double sum = 0;
        int samples = 0;
        for (int y = 0; y < picture->height; y += 2) {
            for (int x = 0; x < picture->width; x += 2) {
                const auto& b = picture->at(x, y);
                if (b.a < 250 || left + x < 0 || left + x >= WIDTH || top + y < 0 || top + y >= HEIGHT) continue;
                const auto& a = shown.at(left + x, top + y);
                sum += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
                samples += 3;
            }
        }
        return samples ? sum / samples : 255;
    }

    bool shows(const std::string& art, Region region) const { return distanceFrom(art, region) < CLOSE_ENOUGH; }

    static engine::Size sizeOf(const std::string& art) {
        return Bitmap::sizeOfFile(std::string(TARNOX_PACK_DIR) + "/" + art).value_or(engine::Size());
    }

    /// A point of the design canvas, whose origin is the lower-left corner, in the window's pixels.
    static std::pair<int, int> windowPoint(double x, double y) {
        return {static_cast<int>(x), static_cast<int>(HEIGHT - y)};
    }

    /// The host draws the notice page as a panel with a gold edge, 0.86 of the screen wide and centred.
    bool showsNotice() const {
        const Bitmap shown = screenshot();
        const int edge = static_cast<int>(WIDTH / 2.0 - 0.43 * WIDTH) + 1;
        for (int y = 10; y < HEIGHT - 10; y += 20) {
            const auto& pixel = shown.at(edge, y);
            if (std::abs(pixel.r - 176) + std::abs(pixel.g - 142) + std::abs(pixel.b - 72) > 12) return false;
        }
        return true;
    }

    /// The login button, placed as the login screen places it: the panel stands at (0.77, 0.43) of the centred
    /// background, and the button at (0.5, 0.6) of the panel.
    static std::pair<int, int> loginButton() {
        const engine::Size background = sizeOf("Res/login/login_startpage_bg.png");
        const engine::Size panel = sizeOf("Res/login/login_quickening_panel.png");
        const double panelX = WIDTH / 2.0 - background.width / 2 + 0.77 * background.width;
        const double panelY = HEIGHT / 2.0 - background.height / 2 + 0.43 * background.height;
        return windowPoint(panelX, panelY + (0.6 - 0.5) * panel.height);
    }

    /// From the splash through the notice page to the login screen, with clicks.
    void reachLogin() {
        ASSERT_TRUE(waitUntil([&] { return shows(LOGIN_BACKGROUND, LOGIN_SKY); }, 60s))
            << "no splash; " << distanceFrom(LOGIN_BACKGROUND, LOGIN_SKY);
        keepPicture("splash");

        ASSERT_TRUE(waitUntil([&] { return showsNotice(); }, 60s)) << "no notice page";
        keepPicture("notice");
        click(WIDTH / 2, HEIGHT / 2);
        ASSERT_TRUE(waitUntil([&] { return !showsNotice() && shows(LOGIN_BACKGROUND, LOGIN_SKY); }, 20s))
            << "the notice stays";
        keepPicture("login");
    }

    /// Clicks the login button until the next screen shows. It answers once the server list has come, which nothing
    /// on the screen shows, so a player taps again.
    bool logInUntil(const std::function<bool()>& arrived) {
        const auto [x, y] = loginButton();
        for (int attempt = 0; attempt < 10; ++attempt) {
            if (shows(LOGIN_BACKGROUND, LOGIN_SKY)) click(x, y);
            if (waitUntil(arrived, 3s)) return true;
        }
        return false;
    }

    /// Clicks until the condition holds, as a player clicks a button again that seemed not to answer.
    bool clickUntil(std::pair<int, int> point, const std::function<bool()>& condition) {
        for (int attempt = 0; attempt < 10; ++attempt) {
            click(point.first, point.second);
            if (waitUntil(condition, 2s)) return true;
        }
        return false;
    }

    /// Presses at one point of the window, moves in steps to another and lets go, as a finger drags.
    void drag(std::pair<int, int> from, std::pair<int, int> to) const {
        const auto at = [](double x, double y) {
            return " mousemove --window %1 " + std::to_string(static_cast<int>(x)) + " " +
                   std::to_string(static_cast<int>(y));
        };
        std::string command = "xdotool" + at(from.first, from.second) + " mousedown 1";
        constexpr int STEPS = 12;
        for (int step = 1; step <= STEPS; ++step) {
            const double part = static_cast<double>(step) / STEPS;
            command += " sleep 0.03" +
                       at(from.first + (to.first - from.first) * part, from.second + (to.second - from.second) * part);
        }
        command += " sleep 0.2 mouseup 1";
        const std::string id = window();
        for (std::size_t found = 0; (found = command.find("%1", found)) != std::string::npos;)
            command.replace(found, 2, id);
        run(command);
    }

    /// Ends the game at once, as the system ends an app that it has to, with nothing written on the way out.
    void killGame() {
        ASSERT_TRUE(game_->end(SIGKILL, 10s)) << "the game did not die";
        game_.reset();
    }

    /// Ends the game as the desktop does, and says whether it went cleanly.
    void endGame() {
        const std::optional<int> status = game_->end(SIGTERM, 60s);
        const std::string log = readFile(output());
        ASSERT_TRUE(status) << "the game did not end; " << log;
        EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << log;
        EXPECT_EQ(log.find("Sanitizer"), std::string::npos) << log;
        EXPECT_EQ(log.find("runtime error"), std::string::npos) << log;
    }

    /// The profile of the game: its device id, settings, downloads and the world of its own server.
    std::filesystem::path profile() const { return folder_ / "profile"; }

    /// The server's record of the player on this profile's device.
    Dictionary savedPlayer() const {
        const std::string device = readFile(folder_ / "profile/device-id");
        const Dictionary world = Dictionary::parse(readFile(folder_ / "profile/world.json"));
        const Dictionary players = world.getDictionary("players");
        for (const std::string& uid : players.memberNames()) {
            const Dictionary player = players.getDictionary(uid);
            if (!device.empty() && player.getString("device") == device) return player;
        }
        return {};
    }

    static constexpr double CLOSE_ENOUGH = 12;
    static constexpr const char* LOGIN_BACKGROUND = "Res/login/login_startpage_bg.png";
    /// Where the login screen and the hub show nothing but their backgrounds, left of the login panel and of the
    /// hub's buttons.
    static constexpr Region LOGIN_SKY{100, 60, 600, 420};
    static constexpr Region HUB_SKY{110, 230, 300, 420};

    std::filesystem::path folder_;
    std::optional<Child> xvfb_;
    std::optional<Child> game_;
    Display* display_ = nullptr;
};

}  // namespace testkit::desktop
