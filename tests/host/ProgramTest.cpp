/*
 * Runs the built program through a shell with the display variables unset, and checks its exit
 * status and printed text. Each test passes its arguments to one helper that hands back both, so
 * no state carries over between runs.
 */
#include <gmock/gmock.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

struct Outcome {
    int status;
    std::string output;
};

// The arguments enter the shell line unquoted, so "--size 960" arrives as two words; 2>&1 puts
// error messages into the captured output.
Outcome runWithoutDisplay(const std::string& arguments) {
    const std::string command =
        "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER '" TARNOX_PROGRAM "' " + arguments + " 2>&1";
    std::FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    for (int byte = 0; (byte = std::fgetc(pipe)) != EOF;) output += static_cast<char>(byte);
    return {WEXITSTATUS(pclose(pipe)), output};
}

TEST(Program, ExplainsItsOptions) {
    const auto [status, output] = runWithoutDisplay("--help");
    EXPECT_EQ(status, 0);
    EXPECT_THAT(output, testing::HasSubstr("--veteran"));
}

TEST(Program, SaysInOneLineWhyItCannotStart) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "no display"},
        {"--size 960", "WxH"},
        {"--size 0x0", "WxH"},
        {"--fly", "--fly"},
        {"--server ftp://a", "HTTP URL"},
        {"--veteran --server http://a", "excludes"},
    };
    for (const auto& [arguments, reason] : cases) {
        const auto [status, output] = runWithoutDisplay(arguments);
        EXPECT_NE(status, 0) << arguments;
        EXPECT_THAT(output, testing::HasSubstr(reason));
        // Exactly one newline means the reason stands alone, with no usage text after it.
        EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1) << output;
    }
}

}  // namespace
