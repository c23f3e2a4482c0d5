/*
 * Launches the game on a 4:3 screen and checks the visible size and the file search order.
 */
#include "engine/data/Files.h"
#include "engine/scene/Director.h"
#include "tests/support/Journey.h"

namespace tarnox {
namespace {

using Launch = Journey;

TEST_F(Launch, ANarrowScreenKeepsTheDesignWidthAndDownloadsAreSearchedLast) {
    player.useScreen(1024, 768).launch();
    EXPECT_FLOAT_EQ(visibleSize().width, 960);
    // The height follows the width: 960 * 768 / 1024 = 720.
    EXPECT_FLOAT_EQ(visibleSize().height, 720);
    EXPECT_EQ(Files::searchPaths(), (std::vector<std::string>{"", Files::writablePath()}));
}

}  // namespace
}  // namespace tarnox
