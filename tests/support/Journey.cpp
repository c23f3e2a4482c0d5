/*
 * Ends a journey: pictures a failed test's screen while its scene still exists, then shuts the
 * client down and reports what was unknown or missing.
 */
#include "tests/support/Journey.h"

#include "engine/scene/Director.h"

namespace testkit {

Journey::~Journey() {
    if (HasFailure() && engine::runningScene()) {
        player.picture(std::string("failed/") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    shutDown();
    for (const std::string& command : server.unknownCommands()) ADD_FAILURE() << "unknown command: " << command;
    // Unknown commands have already failed the test by here, even one that allows missing
    // resources.
    if (allowsMissing_) return;
    for (const std::string& line : missing) ADD_FAILURE() << line;
}

}  // namespace testkit
