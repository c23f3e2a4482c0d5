#include "Helper/CUAdapter.h"
#include "Helper/NativeCache.h"
#include "Helper/Routes.h"
#include "adventure/map/MapScene.h"
#include "battle/ABattleScene.h"
#include "battle/BattleReport.h"
#include "battle/CBattleScene.h"
#include "battle/CardBattle.h"
#include "cards/CardDetail.h"
#include "cards/CardItem.h"
#include "cards/growth/StrengScene.h"
#include "engine/data/Settings.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/UIWidget.h"
#include "shell/guide/Dialogue.h"
#include "shell/guide/GuideLayer.h"
#include "shell/login/LoginScene.h"
#include "shell/main/GameAnnouncementLayer.h"
#include "shell/main/MainScene.h"
#include "shell/plot/PlotScene.h"
#include "tests/adventure/MapJourney.h"
#include "tests/support/Battles.h"
#include "tests/support/Journey.h"
#include "widget/CUItem.h"
#include "widget/CUPopupLayer.h"
#include "widget/Layout.h"

namespace tarnox {
namespace {

template <class T>
bool runs() {
    return runningScene() && !runningScene()->getChildren().empty() &&
           dynamic_cast<T*>(runningScene()->getChildren().front().get());
}

bool shown(const Node& node) {
    for (const Node* each = &node; each; each = each->getParent()) {
        if (!each->isVisible()) return false;
    }
    return true;
}

/// Whether something that a finger can work lies under `point`: a button, a row, a card, a popup that any tap closes,
/// or the player's portrait.
bool controlUnder(const Node& node, Point point) {
    for (const Ref<Node>& child : node.getChildren()) {
        if (dynamic_cast<GuideLayer*>(child.get()) || !child->isVisible()) continue;
        const Node* it = child.get();
        const bool control = dynamic_cast<const ControlButton*>(it) || dynamic_cast<const UIWidget*>(it) ||
                             dynamic_cast<const CUItem*>(it) || dynamic_cast<const CardItem*>(it) ||
                             dynamic_cast<const CardBattle*>(it) || dynamic_cast<const CardDetail*>(it) ||
                             dynamic_cast<const CUPopupLayer*>(it) ||
                             it->shownImage() == "Res/main/main_default_avatar.png" ||
                             it->shownImage().starts_with("Res/icon/");
        if (control && shown(*it) && it->worldBoundingBox().contains(point)) return true;
        if (controlUnder(*child, point)) return true;
    }
    return false;
}

/// A new player who does what the guide shows and nothing else: hears out its lines, taps where its finger taps and
/// drags along its finger's stroke. Only where the guide has left a battle does the battle play itself.
class Tutorial : public Journey {
protected:
    Tutorial() { server.setVeteran(false); }

    GuideLayer* guide() { return player.sees(a<GuideLayer>()) ? &player.find<GuideLayer>() : nullptr; }
    Sprite* finger() {
        GuideLayer* layer = guide();
        if (!layer) return nullptr;
        for (const Ref<Node>& child : layer->getChildren()) {
            auto* sprite = dynamic_cast<Sprite*>(child.get());
            if (sprite && sprite->isVisible() && sprite->shownImage().starts_with("Res/guide/common_finger_"))
                return sprite;
        }
        return nullptr;
    }
    /// The clear layer whose rectangle takes the taps of the action.
    Node& hitBox() {
        for (const Ref<Node>& child : guide()->getChildren()) {
            auto* layer = dynamic_cast<ColorLayer*>(child.get());
            if (layer && layer->getOpacity() == 0) return *layer;
        }
        throw std::logic_error("the guide has no hit box");
    }
    /// The far end of a sliding finger's stroke; none for a finger that taps.
    std::optional<Point> strokeEnd() {
        const Point start = centerOf(hitBox());
        Point far = start;
        for (int frame = 0; frame < 40 && finger(); ++frame) {
            player.wait(Player::FRAME);
            if (!finger()) break;
            const Point now = finger()->getPosition();
            if ((now - start).length() > (far - start).length()) far = now;
        }
        if ((far - start).length() < 20) return std::nullopt;
        return far;
    }
    BattleScene* battle() {
        return player.sees(a<BattleScene>()) && !player.sees(a<BattleReport>()) ? &player.find<BattleScene>() : nullptr;
    }

    /// Does what the guide asks until `done`, and leaves a picture of every place that it points at.
    void follow(const std::function<bool()>& done, const std::string& pictures) {
        player.waitUntil(
            [&] {
                if (done()) return true;
                if (guide() && battle()) guidedBattle_ = battle();
                if (player.sees(a<Dialogue>())) {  // NOLINT(bugprone-branch-clone): a later tap has its own why
                    player.tap(screenCenter());
                } else if (finger()) {
                    followFinger(pictures);
                } else if (!guide() && player.sees(textOf("string_continue"))) {
                    // A summoned card asks for a tap of its own before the guide comes back.
                    player.tap(screenCenter());
                } else if (!guide() && player.sees(a<BattleReport>())) {
                    closeReport(player);
                    Settings::setBool("TRUSTEESHIP_BATTLE", false);
                } else if (!guide() && battle() && battle() != autoBattle_ &&
                           (player.sees(a<CBattleScene>()) || battle() == guidedBattle_)) {
                    // Once asked, the battle places and starts by itself in every later half-turn.
                    autoBattle_ = battle();
                    Settings::setBool("TRUSTEESHIP_BATTLE", true);
                    Settings::setBool("ACCELERATE_BATTLE", true);
                    autoBattle_->optionConfirm(true);
                } else {
                    player.wait(0.1f);
                }
                return false;
            },
            900, "the end of the guide");
    }

    void followFinger(const std::string& pictures) {
        // A battle takes placements only once the hand is dealt and its start button is up.
        if (battle()) player.waitFor(image("Res/battle/battle_field_fight_btn.png"), 20);
        player.wait(0.3f);
        if (!finger()) return;
        // What the finger points at may still be on its way, behind a shield.
        player.waitUntil([this] { return !finger() || controlUnder(*runningScene(), centerOf(hitBox())); }, 8,
                         "a control under the finger");
        if (!finger()) return;
        ASSERT_LT(++moves_, 60) << "the guide points at one place again and again";
        player.picture(pictures + "/" + std::to_string(moves_));
        const Point from = centerOf(hitBox());
        if (const std::optional<Point> to = strokeEnd()) {
            player.drag(from, *to).wait(0.5f);
        } else {
            EXPECT_LT((finger()->getPosition() - from).length(), 1) << "the finger taps in the middle of its box";
            player.tap(from);
        }
    }

    Player& logIn() {
        player.launch().waitUntil(runs<LoginScene>, 40, "the login screen").settle();
        if (player.sees(a<GameAnnouncementLayer>())) player.tap(onScreen(0.5, 0.5));
        return player.tap(image("Res/login/login_quickening_btn_goto.png"));
    }
    /// The opening story, skipped once it may be, then a camp and a name.
    void becomeAPlayer() {
        player.waitUntil(runs<PlotScene>, 5, "the opening story").wait(3);
        player.tap(image("Res/common/plot_jump_button.png")).tap(screenCenter()).wait(0.6f);
        player.tap(image("Res/user/user_camp_btn_range_select.png"));
        player.tap(image("Res/user/user_nickname_random_btn.png")).tap(image("Res/user/user_nickname_ok_btn.png"));
        player.waitFor(a<MapScene>());
    }
    bool finished() { return server.player().progress.guide > 0; }
    void expectTheFreeHub() {
        EXPECT_EQ(server.player().progress.guide, 1);
        EXPECT_EQ(server.player().progress.process, 2);
        EXPECT_EQ(playerState().getGuide(), 1);
        EXPECT_FALSE(GuideLayer::isGuide());
        EXPECT_TRUE(server.requests("prize/receive_gift").size() == 1 &&
                    server.requests("mall/lucky_card").size() == 1);
        EXPECT_EQ(server.player().battleDeck().cards.size(), 6U) << "the spare card joined the deck";
        player.waitFor(a<MainScene>());
    }

    int moves_ = 0;
    BattleScene* guidedBattle_ = nullptr;
    BattleScene* autoBattle_ = nullptr;
};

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
