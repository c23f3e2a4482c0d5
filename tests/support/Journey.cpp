#include "tests/support/Journey.h"

#include <cstdio>
#include <filesystem>

#include "Helper/ServerAddresses.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/data/Files.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Director.h"

namespace testkit {
namespace {

using namespace engine;

std::string newProfileFolder() {
    std::string folder = std::filesystem::temp_directory_path() / "tarnox-journey-XXXXXX";
    if (!mkdtemp(folder.data())) throw std::runtime_error("cannot make " + folder);
    return folder;
}

}  // namespace

Journey::Journey() : profile(newProfileFolder()) {
    static bool processIsUsed = false;
    if (std::exchange(processIsUsed, true)) throw std::logic_error("run journeys one at a time, or through ctest");

    Clock::setFixed(START_TIME);
    Clock::setFixedSeed(1);
    server.setTime(START_TIME);
    Files::setResourceRoot(TARNOX_PACK_DIR);
    Files::setWritablePath(profile);
    tarnox::ServerAddresses::current() = {server.gameUrl(), server.staticUrl(), server.chatUrl(), "127.0.0.1",
                                          server.servicePort("match")};
    log::setSink([this](log::Level level, std::string_view line) {
        if (level == log::Level::Missing) missing_.emplace(line);
        if (level == log::Level::Warning) std::fprintf(stderr, "%s\n", std::string(line).c_str());
    });
}

Journey::~Journey() {
    if (HasFailure() && runningScene()) {
        player.picture(std::string("failed/") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    // Taking every screen down is part of the test: the sanitizers watch it.
    Director::shared().end();
    Director::shared().step(0);
    HttpClient::cancelAll();
    log::setSink({});
    std::filesystem::remove_all(profile);

    for (const std::string& command : server.unknownCommands()) ADD_FAILURE() << "unknown command: " << command;
    if (allowsMissing_) return;
    for (const std::string& line : missing_) ADD_FAILURE() << line;
}

}  // namespace testkit
