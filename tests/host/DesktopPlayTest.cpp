// The real program in a real window on a virtual X display, played with the mouse and the keyboard as a player plays
// it. The tests see only what a player and the server see: the pixels of the window and the server's saved world.

#include <gtest/gtest.h>

#include <ctime>

// Last: its X headers' macros would rename the words of headers after it.
#include "tests/host/Desktop.h"

namespace {

using namespace testkit::desktop;
// X names a type of its own so.
using testkit::desktop::Region;

class Desktop : public testing::Test, protected Session {
protected:
    void SetUp() override { start(); }
    void TearDown() override { stop(); }
};

TEST_F(Desktop, AVeteranClicksFromTheSplashThroughTheNoticeAndTheLoginToTheHub) {
    startGame(true);
    reachLogin();
    const std::time_t clicked = std::time(nullptr);
    ASSERT_TRUE(logInUntil([&] { return shows("Res/main/main_home_city.png", HUB_SKY); }))
        << "no hub; " << distanceFrom("Res/main/main_home_city.png", HUB_SKY);
    keepPicture("hub");

    const Dictionary saved = savedPlayer();
    EXPECT_FALSE(saved.getBool("is_computer", true));
    EXPECT_GE(saved.getInt("last_seen"), clicked);
    EXPECT_EQ(saved.getDictionary("progress").getInt("process"), 2);
    endGame();
}

TEST_F(Desktop, ANewcomerSkipsTheStoryChoosesACampAndTypesANameWithTheKeyboard) {
    constexpr int CAMP = 2;
    startGame(false);
    reachLogin();
    ASSERT_TRUE(logInUntil([&] { return !shows(LOGIN_BACKGROUND, LOGIN_SKY); })) << "the login screen stays";
    EXPECT_EQ(savedPlayer().getDictionary("progress").getInt("process"), 0);

    // The story's skip button stands at its upper right; the camps' frames stand side by side around the middle.
    const engine::Size skip = sizeOf("Res/common/plot_jump_button.png");
    const std::string middleFrame = "Res/user/user_camp_range_frame_intelligence.png";
    const engine::Size frame = sizeOf(middleFrame);
    const Region frameTop{WIDTH / 2 - 140, static_cast<int>(HEIGHT / 2.0 - frame.height / 2) + 10, WIDTH / 2 + 140,
                          HEIGHT / 2 - 60};
    const auto campsShown = [&] { return distanceFrom(middleFrame, {WIDTH / 2, HEIGHT / 2}, frameTop) < CLOSE_ENOUGH; };
    ASSERT_TRUE(clickUntil(windowPoint(WIDTH - 0.6 * skip.width, HEIGHT - skip.height), campsShown))
        << "no camps; " << distanceFrom(middleFrame, {WIDTH / 2, HEIGHT / 2}, frameTop);
    keepPicture("camps");

    // The middle frame opens into the left slot, with the description beside it and its button in the corner.
    const engine::Size description = sizeOf("Res/user/user_camp_range_description_bg.png");
    const double descriptionLeft = WIDTH / 2.0 - frame.width / 2;
    const double descriptionBottom = HEIGHT / 2.0 - description.height / 2;
    click(WIDTH / 2, HEIGHT / 2);
    const std::string namePage = "Res/user/plot_1002.png";
    const Region leftOfTheForm{20, 20, 180, HEIGHT - 20};
    ASSERT_TRUE(clickUntil(
        windowPoint(descriptionLeft + 0.804 * description.width, descriptionBottom + 0.125 * description.height),
        [&] { return shows(namePage, leftOfTheForm); }))
        << "no name page; " << distanceFrom(namePage, leftOfTheForm);

    // The name field stands at 0.4 of the height, the OK button near the bottom of its frame.
    const std::string typed = "Wren Ash";
    click(WIDTH / 2, static_cast<int>(HEIGHT - 0.4 * HEIGHT));
    run("xdotool key --repeat 16 --delay 20 BackSpace");
    run("xdotool type --delay 40 '" + typed + "'");
    keepPicture("name");
    const engine::Size form = sizeOf("Res/common/common_menu_input.png");
    const engine::Size ok = sizeOf("Res/user/user_nickname_ok_btn.png");
    ASSERT_TRUE(clickUntil(windowPoint(WIDTH / 2.0, 0.4 * HEIGHT - form.height / 2 + 2 * ok.height), [&] {
        return savedPlayer().getDictionary("progress").getInt("process") == 1;
    })) << "the name was not taken";
    EXPECT_EQ(savedPlayer().getString("nickname"), typed);
    EXPECT_EQ(savedPlayer().getInt("camp"), CAMP);
    // The map's top bar has the button of the whole map in its middle, hanging from the top edge.
    const std::string mapButton = "Res/map/map_area_select_ball.png";
    const int radius = static_cast<int>(sizeOf(mapButton).height / 2);
    const Region insideTheButton{WIDTH / 2 - radius / 2, radius / 2, WIDTH / 2 + radius / 2, radius * 3 / 2};
    ASSERT_TRUE(waitUntil(
        [&] {
            return distanceFrom(mapButton, {WIDTH / 2, radius}, insideTheButton) < CLOSE_ENOUGH;
        },
        30s))
        << "no map; " << distanceFrom(mapButton, {WIDTH / 2, radius}, insideTheButton);
    keepPicture("map");
    endGame();
}

}  // namespace
