#include "tests/shell/Tutorial.h"

namespace tarnox {
namespace {

using namespace tutorial;

struct Screen {
    int width, height;
};

class NewDevice : public Tutorial, public testing::WithParamInterface<Screen> {};

TEST_P(NewDevice, TheGuideLeadsFromTheFirstTapToTheFreeHub) {
    const Screen screen = GetParam();
    player.useScreen(screen.width, screen.height);
    logIn();
    becomeAPlayer();
    const std::string pictures = "tutorial/" + std::to_string(screen.width) + "x" + std::to_string(screen.height);
    follow([this] { return finished(); }, pictures);
    expectTheFreeHub();
    player.settle().picture(pictures + "/free-hub");
    EXPECT_EQ(server.requests("battle/battle_result").size(), 3U);
}

INSTANTIATE_TEST_SUITE_P(Screens, NewDevice, testing::Values(Screen{960, 640}, Screen{1920, 1080}, Screen{1024, 768}),
                         [](const testing::TestParamInfo<Screen>& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

/// The game stops after a step was saved, and the player starts it again.
class Restart : public Tutorial, public testing::WithParamInterface<int> {};

TEST_P(Restart, ResumesAtTheSavedStepAndFinishes) {
    const int saved = GetParam();
    logIn();
    becomeAPlayer();
    follow([&] { return server.player().progress.guideStep >= saved; }, "tutorial/restart");
    ASSERT_EQ(server.player().progress.guideStep, saved);

    CUAdapter::SDKLogOut();
    player.waitUntil(runs<LoginScene>, 40, "the login screen").settle();
    EXPECT_FALSE(GuideLayer::isGuide()) << "a logout forgets the guide";
    if (player.sees(a<GameAnnouncementLayer>())) player.tap(onScreen(0.5, 0.5));
    // The login leads back to the map, which hands over to the hub at once when the step begins there.
    player.tap(image("Res/login/login_quickening_btn_goto.png"));
    EXPECT_EQ(server.player().progress.process, 1);
    follow([this] { return finished(); }, "tutorial/restart-" + std::to_string(saved));
    expectTheFreeHub();
}

INSTANTIATE_TEST_SUITE_P(Saves, Restart, testing::Values(4, 7, 9, 10, 11, 12, 13));

}  // namespace
}  // namespace tarnox

namespace tarnox {
namespace {

/// A veteran who has come as far as one feature's guide, and opens that feature twice.
struct FeatureGuide {
    int guide;
    const char* opens;
    const char* says;
};

class FeatureGuides : public Journey, public testing::WithParamInterface<FeatureGuide> {
protected:
    Player& open() {
        if (std::string_view(GetParam().opens) == "growth") return player.show(StrengScene::scene());
        const std::map<std::string_view, TARGETSCENES> routes{
            {"snatch", TARGET_SNATCH}, {"arena", TARGET_ARENA}, {"tower", TARGET_UNFIGHT}};
        return player.open(routes.at(GetParam().opens));
    }
};

TEST_P(FeatureGuides, RunOnceWhenTheirFeatureIsFirstOpened) {
    const FeatureGuide feature = GetParam();
    server.player().progress.guide = feature.guide;
    player.signIn();
    open().waitFor(textContaining(feature.says), 5).picture(std::string("tutorial/feature-") + feature.opens);
    while (player.sees(a<Dialogue>())) player.tap(screenCenter());
    EXPECT_FALSE(GuideLayer::isGuide());
    EXPECT_EQ(server.player().progress.guide, feature.guide + 1);

    Director::shared().popScene();
    open().wait(1);
    EXPECT_FALSE(player.sees(textContaining(feature.says))) << "a guide runs once";
    // The growth hub may start the next feature's guide, never this one again.
    EXPECT_EQ(server.player().progress.guide, feature.guide + 1);
}

INSTANTIATE_TEST_SUITE_P(Features, FeatureGuides,
                         testing::Values(FeatureGuide{2, "snatch", "Travellers carry"},
                                         FeatureGuide{3, "arena", "other players' decks"},
                                         FeatureGuide{4, "growth", "change its form"},
                                         FeatureGuide{5, "growth", "resolved"},
                                         FeatureGuide{6, "tower", "climbed with friends"}),
                         [](const testing::TestParamInfo<FeatureGuide>& info) {
                             return std::string(info.param.opens) + std::to_string(info.param.guide);
                         });

/// The maze's guide comes with the first clear of the stage that opens the maze, and never again.
class MazeGuide : public MapJourney {
protected:
    /// Clears Mossy Well, which opens the maze, hearing out every line on the way, and says whether the guide spoke.
    bool clearTheMazeStage(const std::string& picture) {
        standBefore(MAZE_STAGE);
        player.open(TARGET_MAP);
        afterFade().tap(text("Mossy Well"));
        hearOut(picture);
        rigBattle(server, "battle/get_settings", Outcome::Win);
        finishBattle(player.tap(image("Res/btn/common_btn_icon_fight.png"))).wait(1);
        player.waitFor(a<Dialogue>());
        return hearOut(picture);
    }
    bool hearOut(const std::string& picture) {
        bool guided = false;
        while (player.sees(a<Dialogue>())) {
            if (!guided && player.sees(textContaining(SAYS))) player.picture(picture);
            guided = guided || player.sees(textContaining(SAYS));
            player.tap(screenCenter());
        }
        return guided;
    }

    static constexpr int MAZE_STAGE = 5;
    static constexpr const char* SAYS = "Its rooms hold chests";
};

TEST_F(MazeGuide, RunsOnceWhenTheStageThatOpensTheMazeIsFirstCleared) {
    server.player().progress.guide = 1;
    player.signIn();
    Seams::hooks().hubExists = [] { return true; };
    EXPECT_TRUE(clearTheMazeStage("tutorial/feature-maze"));
    EXPECT_FALSE(GuideLayer::isGuide());
    EXPECT_EQ(server.player().progress.guide, 2);

    // A second first clear, as if the stage had been lost again, meets a counter that has moved past the maze.
    Director::shared().popScene();
    EXPECT_FALSE(clearTheMazeStage("tutorial/feature-maze-again")) << "a guide runs once";
    EXPECT_FALSE(GuideLayer::isGuide());
    EXPECT_EQ(server.player().progress.guide, 2);
}

}  // namespace
}  // namespace tarnox
