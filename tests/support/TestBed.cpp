/*
 * Sets up and takes down the world a journey runs in: a scratch profile, fixed clocks and seed,
 * the pack as resource root, and server addresses that lead to the bed's own practice server.
 * These settings are global to the process, which is why the profile folder can be asked for only
 * once.
 */
#include "tests/support/TestBed.h"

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
    static bool processIsUsed = false;
    // The flag is never reset, so a second bed throws even after the first is destroyed.
    if (std::exchange(processIsUsed, true)) throw std::logic_error("run journeys one at a time, or through ctest");
    std::string folder = std::filesystem::temp_directory_path() / "tarnox-profile-XXXXXX";
    if (!mkdtemp(folder.data())) throw std::runtime_error("cannot make " + folder);
    return folder;
}

}  // namespace

TestBed::TestBed() : profile(newProfileFolder()) {
    Clock::setFixed(START_TIME);
    Clock::setFixedSeed(1);
    server.setTime(START_TIME);
    Files::setResourceRoot(TARNOX_PACK_DIR);
    Files::setWritablePath(profile);
    tarnox::ServerAddresses::current() = {server.gameUrl(), server.staticUrl(), server.chatUrl(), "127.0.0.1",
                                          server.servicePort("match")};
    // The sink holds `this`, so the destructor must replace it before the members go.
    log::setSink([this](log::Level level, std::string_view line) {
        if (level == log::Level::Missing) missing.emplace(line);
        if (level == log::Level::Warning && printsWarnings) std::fprintf(stderr, "%s\n", std::string(line).c_str());
    });
}

TestBed::~TestBed() {
    shutDown();
    log::setSink({});
    std::filesystem::remove_all(profile);
}

void TestBed::shutDown() {
    Director::shared().end();
    Director::shared().step(0);
    HttpClient::cancelAll();
}

}  // namespace testkit
