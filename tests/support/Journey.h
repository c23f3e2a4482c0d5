#pragma once

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "host/Activity.h"
#include "server/PracticeServer.h"
#include "tests/support/Player.h"

namespace testkit {

/// The fixture of a test that plays the real client against a practice server of its own, over real HTTP.
///
/// The player is a veteran unless the test says `server.setVeteran(false)` first. The test fails on a missing image,
/// sound, effect or text, and on a command that the server does not know. The client's state is the process's, so each
/// journey needs a process to itself, which ctest gives it. A failed one leaves a picture in build/screens/failed/.
class Journey : public ::testing::Test {
protected:
    /// When both clocks start: Wednesday, 12 March 2025, 12:00 UTC.
    static constexpr long START_TIME = 1741780800;

    Journey();
    ~Journey() override;

    /// For a test that is about something missing.
    void allowMissingResources() { allowsMissing_ = true; }

    practice::PracticeServer server{{.veteran = true}};
    host::Activity activity{"test-device"};
    Player player{server};

    /// The writable folder of this test alone.
    const std::string profile;

private:
    std::set<std::string> missing_;
    bool allowsMissing_ = false;
};

}  // namespace testkit

/// Journeys are written in the client's namespace, with the driver's words at hand.
namespace tarnox {
using namespace testkit;
}  // namespace tarnox
