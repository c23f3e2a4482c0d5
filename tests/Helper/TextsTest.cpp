/*
 * Checks the texts, shortened numbers and server address that the client shows or uses. The text
 * tables are written into the sandbox during the test, and the address depends on the platform in
 * the shared player state.
 */
#include "Helper/CUTools.h"
#include "Helper/NativeCache.h"
#include "Helper/ServerAddresses.h"
#include "tests/engine/Sandbox.h"

namespace tarnox {
namespace {

using Texts = Sandbox;

TEST_F(Texts, TheTableLoadsOnceItExistsAndAMissingKeyShowsItself) {
    setenv("LC_ALL", "en_GB.UTF-8", 1);
    // Without a table the key itself is returned and one complaint is made. The failure is not
    // remembered, so the next lookup finds the new files.
    EXPECT_EQ(tr("Level"), "Level");
    write("pack/Language/zh.json", R"({"Level": "%d 级", "Share": "100%"})");
    write("pack/Language/en.json", R"({"Level": "Level %d"})");
    EXPECT_EQ(tr("Level", 3), "3 级");
    // The Chinese table answers even when English is asked for, and under an English locale.
    EXPECT_EQ(CUTools::GetLanguage("Level", LANGUAGE_ENGLISH), "%d 级");
    EXPECT_EQ(tr("Share"), "100%");
    EXPECT_EQ(complaints, std::vector<std::string>{"missing text: Level"});
}

TEST_F(Texts, LargeCountsAreShortened) {
    // Negative counts show as 0. From a million on, the rest is cut off and not rounded: 99 999
    // 999 / 1000 gives 99 999k.
    const std::pair<int, const char*> cases[] = {{-5, "0"},
                                                 {999, "999"},
                                                 {1234, "1 234"},
                                                 {999'999, "999 999"},
                                                 {1'000'000, "1 000k"},
                                                 {99'999'999, "99 999k"},
                                                 {100'000'000, "100M"},
                                                 {2'147'483'647, "2 147M"}};
    for (const auto& [count, shown] : cases) EXPECT_EQ(CUTools::Conversion(count), shown);
}

TEST_F(Texts, OnlyAChannelAddsItsWordToTheBaseUrl) {
    ServerAddresses::current().game = "http://game";
    for (const auto& [platform, url] :
         {std::pair{1, "http://game"}, {2, "http://game/qz_pp"}, {7, "http://game/qz"}, {8, "http://game"}}) {
        playerState().setPlatform(platform);
        EXPECT_EQ(CUTools::GetChannelURL(), url);
    }
}

}  // namespace
}  // namespace tarnox
