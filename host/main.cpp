/*
 * Reads the command line and runs the game in a window until the main loop returns.
 * `describeOptions` binds the flags to an `Options`, which `main` then hands to `play`; that opens
 * window, profile, files, server and audio in turn. Unless the user names a server, `play` starts
 * a practice server and takes the addresses from it, and in both cases `useServer` makes them
 * current before the game starts. Failures reach `main` as exceptions, which become one line on
 * stderr and an exit code.
 */
#include <CLI/CLI.hpp>
#include <cstdio>
#include <optional>

#include "Helper/ServerAddresses.h"
#include "HostEntry.h"
#include "engine/audio/Audio.h"
#include "engine/data/Files.h"
#include "engine/data/Settings.h"
#include "engine/net/HttpClient.h"
#include "host/Activity.h"
#include "host/MainLoop.h"
#include "host/Profile.h"
#include "host/Window.h"
#include "server/PracticeServer.h"

namespace {

using namespace engine;
using tarnox::HostEntry;
using tarnox::ServerAddresses;

// Tells a bad command line from a failure while running, which ends with `EXIT_FAILURE`.
constexpr int USAGE_ERROR = 2;
constexpr int DEFAULT_MATCH_PORT = 9501;

// A field whose option is not given keeps the value set here. An empty `addresses.game` is what
// makes `play` start the built-in server.
struct Options {
    std::string size = "960x640";
    std::string profile = host::Profile::defaultFolder();
    std::string resources = TARNOX_PACK_DIR;
    std::string updates;
    ServerAddresses addresses{.matchPort = DEFAULT_MATCH_PORT};
    int platform = 0;
    bool veteran = false;
};

// The last `%c` catches anything left over: `960x640` converts two items and passes, while
// `960x640px` converts three and `960` only one, so both are refused. Five characters at most for
// each number keep the conversion from overflowing.
std::optional<Size> parseSize(const std::string& text) {
    int width = 0;
    int height = 0;
    char rest = 0;
    if (std::sscanf(text.c_str(), "%5dx%5d%c", &width, &height, &rest) != 2) return std::nullopt;
    if (width < 160 || height < 120 || width > 8192 || height > 8192) return std::nullopt;
    return Size(width, height);
}

// CLI11 keeps references to the fields and writes to them while parsing, so `options` must outlive
// `app`. A check accepts a text by returning an empty message.
void describeOptions(CLI::App& app, Options& options) {
    app.add_option("--size", options.size, "Window size")
        ->type_name("WxH")
        ->capture_default_str()
        ->check(
            [](const std::string& text) { return parseSize(text) ? "" : "expected WxH, from 160x120 to 8192x8192"; });
    app.add_option("--profile", options.profile, "Folder for the device id, settings, downloads and saved game")
        ->type_name("DIR")
        ->capture_default_str();
    app.add_option("--resources", options.resources, "Folder of the resource pack")->check(CLI::ExistingDirectory);
    app.add_option("--platform", options.platform, "Channel code; any but 0 logs in through the stand-in SDK")
        ->check(CLI::Range(0, 7));

    // Options that describe another server need `--server`, and those of the built-in one exclude
    // it, so a mix is refused at parsing.
    ServerAddresses& addresses = options.addresses;
    auto* server =
        app.add_option("--server", addresses.game, "Play on this server in place of the built-in one")
            ->type_name("URL")
            ->check([](const std::string& url) {
                // `withDefaults` finds the host name by the `//` that this check asks for.
                return url.starts_with("http://") || url.starts_with("https://") ? "" : "expected an HTTP URL";
            });
    app.add_option("--static", addresses.staticAssets, "Its resource packages (default: URL/static)")->needs(server);
    app.add_option("--chat", addresses.chat, "Its chat service (default: URL/chat)")->needs(server);
    app.add_option("--match-host", addresses.matchHost, "Its match service (default: the host of URL)")->needs(server);
    app.add_option("--match-port", addresses.matchPort)
        ->check(CLI::Range(1, 65535))
        ->capture_default_str()
        ->needs(server);

    app.add_flag("--veteran", options.veteran, "A new player starts with the tutorial done and every feature open")
        ->excludes(server);
    app.add_option("--updates", options.updates, "Folder that the built-in server offers resource updates from")
        ->check(CLI::ExistingDirectory)
        ->excludes(server);
}

// Fills only the fields that are empty. If HOST:8080/app/ follows the scheme, the last slash is
// dropped, the packages are at HOST:8080/app/static, the chat is at HOST:8080/app/chat and the
// match host is HOST. The match port is not derived from the address.
ServerAddresses withDefaults(ServerAddresses addresses) {
    while (addresses.game.ends_with('/')) addresses.game.pop_back();
    const std::string afterScheme = addresses.game.substr(addresses.game.find("//") + 2);
    if (addresses.staticAssets.empty()) addresses.staticAssets = addresses.game + "/static";
    if (addresses.chat.empty()) addresses.chat = addresses.game + "/chat";
    if (addresses.matchHost.empty()) addresses.matchHost = afterScheme.substr(0, afterScheme.find_first_of(":/"));
    return addresses;
}

void useServer(const ServerAddresses& addresses) {
    ServerAddresses::current() = withDefaults(addresses);

    // The game keeps the address of the server that the player chose, but the built-in one has a new port in each run.
    const std::string& game = ServerAddresses::current().game;
    // The same base address as in the last run means that the player's stored choice still
    // applies.
    if (Settings::getString("HOST_BASE_URL") == game) return;
    Settings::setString("SERVER_URL", "");
    Settings::setString("HOST_BASE_URL", game);
}

void play(Options options) {
    // The command line's check has parsed the size already.
    const std::optional<Size> size = parseSize(options.size);
    if (!size) return;
    // Opened ahead of the rest, so that its context is current when `nativeInit` runs. Locals are
    // destroyed in reverse order: the activity goes before the built-in server, and the window
    // after both.
    host::Window window(*size, host::Window::Kind::OnScreen);
    const host::Profile profile(options.profile);
    Files::setResourceRoot(options.resources);
    Files::setWritablePath(profile.writablePath());

    // Declared outside the branch because the server has to live until the main loop has returned.
    std::optional<practice::PracticeServer> ownServer;
    if (options.addresses.game.empty()) {
        ownServer.emplace(practice::Options{
            .stateFile = profile.serverStateFile(), .veteran = options.veteran, .updateFolder = options.updates});
        // The match host is left empty here, and `withDefaults` takes it from the game address.
        options.addresses = {
            ownServer->gameUrl(), ownServer->staticUrl(), ownServer->chatUrl(), {}, ownServer->servicePort("match")};
    }
    useServer(options.addresses);

    Audio::openDevice();
    host::Activity activity(profile.deviceId());
    HostEntry::nativeSetPlatform(options.platform);
    // The size comes from the window and not from the options, since a dense display has more
    // pixels than the size asked for.
    HostEntry::nativeInit(static_cast<int>(window.pixelSize().width), static_cast<int>(window.pixelSize().height));
    host::runMainLoop(window);
    // Called while the activity and the built-in server still exist.
    HttpClient::cancelAll();
    Audio::closeDevice();
}

}  // namespace

int main(int argc, char** argv) {  // NOLINT(bugprone-exception-escape): an exception here ends it, as it should
    Options options;
    CLI::App app("TarnoX, a collectible-card battle game.", "tarnox");
    describeOptions(app, options);
    try {
        app.parse(argc, argv);
        play(options);
    } catch (const CLI::CallForHelp& help) {
        // `CallForHelp` is itself a `ParseError`, so its handler must stand first. `exit` prints
        // the help and returns 0.
        return app.exit(help);
    } catch (const CLI::ParseError& fault) {
        std::fprintf(stderr, "tarnox: %s (see --help)\n", fault.what());
        return USAGE_ERROR;
    } catch (const std::exception& fault) {
        std::fprintf(stderr, "tarnox: %s\n", fault.what());
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
