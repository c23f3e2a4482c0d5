#pragma once

#include <set>
#include <string>

#include "host/Activity.h"
#include "server/PracticeServer.h"
#include "tests/support/Player.h"

namespace testkit {

/// All that the real client needs to run headless: a practice server of its own, the host's activity, a fresh profile,
/// fixed clocks, and a player. The client's state is the process's, so a process can have only one.
///
/// The player is a veteran unless `server.setVeteran(false)` comes first.
class TestBed {
public:
    /// When both clocks start: Wednesday, 12 March 2025, 12:00 UTC.
    static constexpr long START_TIME = 1741780800;

    TestBed();
    ~TestBed();

    /// Takes every screen down, as the end of the app does.
    void shutDown();

    practice::PracticeServer server{{.veteran = true}};
    host::Activity activity{"test-device"};
    Player player{server};

    /// The writable folder.
    const std::string profile;

    /// A line for each image, sound, effect or text that was asked for and is not in the pack.
    std::set<std::string> missing;
    bool printsWarnings = true;
};

}  // namespace testkit
