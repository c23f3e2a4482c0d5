#include "Helper/NativeCache.h"
#include "Helper/NetConnect.h"
#include "Helper/Routes.h"
#include "Helper/Seams.h"
#include "adventure/map/MapScene.h"
#include "battle/ABattleScene.h"
#include "battle/BattleReport.h"
#include "battle/CardBit.h"
#include "engine/base/Notifications.h"
#include "engine/data/Settings.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ControlButton.h"
#include "shell/guide/Dialogue.h"
#include "shell/guide/GuideLayer.h"
#include "tests/shell/GuideScript.h"
#include "tests/support/Battles.h"
#include "tests/support/Journey.h"
#include "widget/Layout.h"

namespace tarnox {
namespace {

using namespace script;

/// A screen with two buttons that count their taps.
class Board : public Layer {
public:
    static constexpr Point OK_AT{300, 200};
    static constexpr Point CANCEL_AT{660, 200};

    bool init() {
        addImageButton(*this, "Res/pop/pop_btn_ok.png", {this, [this] { ++oks; }}, ControlButton::DEFAULT_PRIORITY,
                       {.at = OK_AT});
        addImageButton(*this, "Res/pop/pop_btn_cancel.png", {this, [this] { ++cancels; }},
                       ControlButton::DEFAULT_PRIORITY, {.at = CANCEL_AT});
        return true;
    }
    int oks = 0;
    int cancels = 0;
};

const Size BUTTON{160, 62};

class Guide : public Journey {
protected:
    Guide() {
        server.setVeteran(false);
        server.player().progress.process = 1;
    }

    void useScript(const practice::Value& guides) { useGuideScript(profile, guides); }
    Board& showBoard() {
        board_ = make<Board>();
        player.show(board_.get());
        return *board_;
    }
    Board& board() { return *board_; }
    /// The player's state as the server gives it at a login.
    void logInAgain() {
        NetConnect::requestHttp(apiRequest("user", "login", {{"device_type", 2}, {"server", 1}}));
        player.settle();
    }
    GuideLayer* guideOn(const Node& screen) { return screen.getChildByTag<GuideLayer>(GuideLayer::TAG); }

    Sprite& finger() {
        for (const Ref<Node>& child : player.find<GuideLayer>().getChildren()) {
            auto* sprite = dynamic_cast<Sprite*>(child.get());
            if (sprite && sprite->shownImage().starts_with("Res/guide/common_finger_")) return *sprite;
        }
        throw std::logic_error("the guide has no finger");
    }
    Point fingerAt() { return finger().getPosition(); }
    /// The clear layer whose rectangle takes the taps of the action.
    Node& hitBox() {
        for (const Ref<Node>& child : player.find<GuideLayer>().getChildren()) {
            auto* layer = dynamic_cast<ColorLayer*>(child.get());
            if (layer && layer->getOpacity() == 0) return *layer;
        }
        throw std::logic_error("the guide has no hit box");
    }
    bool fingerShown() { return player.sees(a<GuideLayer>()) && finger().isVisible(); }

    Ref<Board> board_;
};

// ---- The new player's guide ----

/// 0: a click on OK with a lit rectangle and a tip, which speaks first; a save.
/// 1: a drag, a filling picture, a click on OK with a lit circle that leaves the screen.
/// 2: a wait for the screen's word, a battle without a map and aid cards without a battle, which are passed over, a
/// save. 3: the hub, where it ends with a line.
practice::Value tutorial() {
    return list(
        list(list(clickAt(Board::OK_AT, BUTTON,
                          Record{{"mask", "true"}, {"action_mask", 2}}
                              .add(tip("Tap OK to go on."))
                              .add({{"rect", list(size(160, 62), size(180, 80))}})
                              .add(line("Welcome, {}."))),
                  action("save")),
             list(action("drag", Record{{"position", list(point(-200, 0.5), point(-300, 0))},
                                        {"cen", cen(0, 2)},
                                        {"rect", list(size(100, 100))},
                                        {"point_image", "common_finger"}}
                                     .add(tip("Drag me.", "common_sayer_bg"))),
                  action("instruct", {{"position", list(point(0, 0))},
                                      {"cen", cen(1, 1)},
                                      {"rect", list(size(200, 200))},
                                      {"instruct_image", "common_finger_1000.png"}}),
                  clickAt(Board::OK_AT, BUTTON,
                          {{"isRemoved", "true"}, {"action_mask", 1}, {"rect", list(size(160, 62), size(90, 0))}})),
             list(action("empty"), action("battle"), action("showHelpCard"), action("save")),
             list(action("main"), say("Here is your home."))),
        list(list(say("The maze."))), list(list(say("Snatching."))),
        list(list(clickAt(Board::CANCEL_AT, BUTTON, tip("The arena.")))));
}

TEST_F(Guide, TheNewPlayersGuideLeadsThroughItsActionsAndEndsTheTutorial) {
    useScript(tutorial());
    static Ref<Layer> hub;
    Routes::add(TARGET_MAIN, [](Dictionary) {
        hub = Layer::create();
        return Scene::create(hub.get());
    });
    player.signIn();
    Settings::setBool("AUTO_BATTLE", true);
    showBoard();
    GuideLayer::Execute(&board());
    player.settle().picture("guide/say");
    EXPECT_FALSE(Settings::getBool("AUTO_BATTLE"));
    EXPECT_TRUE(player.sees(text("Welcome, " + playerState().getUserKingName() + ".")));
    EXPECT_FALSE(fingerShown() || player.sees(text("Tap OK to go on."))) << "the action waits for its line";
    player.tap(Board::OK_AT);
    EXPECT_EQ(board().oks, 0) << "the line takes the tap";

    ASSERT_TRUE(fingerShown());
    EXPECT_EQ(fingerAt(), Board::OK_AT);
    EXPECT_EQ(hitBox().worldBoundingBox(), player.find(image("Res/pop/pop_btn_ok.png")).worldBoundingBox());
    EXPECT_TRUE(player.sees(text("Tap OK to go on.")) && player.sees(image("Res/guide/guide_tips.png")));
    player.picture("guide/click").tap(Board::CANCEL_AT).tap(onScreen(0.5, 0.9));
    EXPECT_EQ(board().cancels, 0) << "outside its box the guide takes every tap";
    EXPECT_EQ(fingerAt(), Board::OK_AT);

    player.tap(Board::OK_AT);
    EXPECT_EQ(board().oks, 1);
    EXPECT_EQ(server.player().progress.guideStep, 1);

    // The drag: the finger follows a touch that starts on it, and goes back when it lifts.
    const Point dragFrom(visibleSize().width - 200, visibleSize().height / 2);
    EXPECT_TRUE(player.sees(text("Drag me.")) && player.sees(image("Res/guide/common_sayer_bg.png")));
    player.picture("guide/drag").press(dragFrom).moveTo(Point(400, 300));
    EXPECT_NEAR(fingerAt().x, 400, 0.01);
    EXPECT_NEAR(fingerAt().y, 300, 0.01);
    player.release();
    EXPECT_NEAR(fingerAt().y, dragFrom.y, 1);
    EXPECT_LE(fingerAt().x, dragFrom.x);
    EXPECT_GE(fingerAt().x, dragFrom.x - 300);
    EXPECT_TRUE(player.sees(text("Drag me."))) << "only the screen's word ends a drag";

    Notifications::post("NEXT_GUIDE");
    ASSERT_TRUE(player.sees(a<ProgressTimer>()));
    player.tap(screenCenter());
    EXPECT_TRUE(player.sees(a<ProgressTimer>())) << "the picture has not filled yet";
    player.wait(16 * Player::FRAME + 1).tap(screenCenter());
    EXPECT_FALSE(player.sees(a<ProgressTimer>()));

    player.picture("guide/circle").tap(Board::OK_AT);
    EXPECT_EQ(board().oks, 2);
    EXPECT_EQ(guideOn(board()), nullptr) << "the click left the screen";
    EXPECT_TRUE(GuideLayer::isGuide());
    Notifications::post("NEXT_GUIDE");

    // The next screen takes it in: it waits for the screen's word, saves, and asks for the hub.
    GuideLayer::Execute(&board());
    player.settle().tap(Board::OK_AT).tap(screenCenter());
    EXPECT_EQ(board().oks, 2);
    EXPECT_EQ(server.player().progress.guideStep, 1) << "a word that came while it was away is not heard";
    Notifications::post("NEXT_GUIDE");
    player.settle();
    EXPECT_EQ(server.player().progress.guideStep, 3);
    ASSERT_TRUE(hub && hub->isRunning());
    EXPECT_EQ(guideOn(board()), nullptr);

    GuideLayer::Guide(hub.get());
    player.settle().tap(screenCenter());
    EXPECT_FALSE(GuideLayer::isGuide());
    EXPECT_EQ(playerState().getGuide(), 1);
    EXPECT_EQ(server.player().progress.guide, 1);
    EXPECT_EQ(server.player().progress.process, 2);
    Notifications::post("NEXT_GUIDE");
    player.settle();
}

TEST_F(Guide, ALoginResumesAtTheSavedStep) {
    useScript(tutorial());
    server.player().progress.guideStep = 1;
    player.signIn();
    Settings::setBool("TRUSTEESHIP_BATTLE", true);
    showBoard();
    Seams::executeGuide(&board());
    player.settle();
    EXPECT_TRUE(player.sees(text("Drag me."))) << "it begins with the step after the save";
    EXPECT_FALSE(Settings::getBool("TRUSTEESHIP_BATTLE"));

    struct Case {
        int saved;
        bool guided;
        const char* shows;
    };
    for (const Case& each : {Case{-3, true, "Welcome, "}, Case{2, true, ""}, Case{4, false, ""}, Case{12, false, ""}}) {
        Seams::endGuide();
        server.player().progress.guideStep = each.saved;
        logInAgain();
        Settings::setBool("AUTO_BATTLE", true);
        GuideLayer::Execute(&board());
        player.settle();
        EXPECT_EQ(GuideLayer::isGuide(), each.guided) << each.saved;
        EXPECT_EQ(Settings::getBool("AUTO_BATTLE"), each.saved > 9) << each.saved;
        if (*each.shows) {
            EXPECT_TRUE(player.sees(textContaining(each.shows))) << each.saved;
        }
    }
}

TEST_F(Guide, AWordFromTheScreenDuringALineTakesTheLineDown) {
    useScript(tutorial());
    player.signIn();
    showBoard();
    GuideLayer::Execute(&board());
    player.settle();
    ASSERT_TRUE(player.sees(a<Dialogue>()));
    Notifications::post("NEXT_GUIDE");
    player.settle();
    EXPECT_FALSE(player.sees(a<Dialogue>()));
    EXPECT_TRUE(player.sees(text("Drag me.")) && fingerShown());
    EXPECT_EQ(server.player().progress.guideStep, 1);
}

TEST_F(Guide, AFeatureGuideStartsOnlyWhenDueAndNeverOverTheTutorial) {
    useScript(tutorial());
    player.signIn();
    showBoard();
    GuideLayer::Execute(&board());
    GuideLayer::Execute(&board(), 3);
    player.settle().tap(onScreen(0.5, 0.5));
    EXPECT_FALSE(player.sees(text("The arena.")));
    GuideLayer::destroyInstance();
    EXPECT_EQ(guideOn(board()), nullptr);

    for (const int finished : {4, 7}) {
        playerState().setGuide(finished);
        GuideLayer::Execute(&board(), 3);
        EXPECT_FALSE(GuideLayer::isGuide()) << finished;
    }
    playerState().setGuide(2);
    GuideLayer::Execute(&board(), 3);
    player.settle();
    EXPECT_TRUE(player.sees(text("The arena.")));
    GuideLayer::Execute(&board(), 2);
    GuideLayer::Execute(&board());
    EXPECT_EQ(player.count(a<GuideLayer>()), 1);

    player.tap(Board::CANCEL_AT);
    EXPECT_EQ(board().cancels, 1);
    EXPECT_FALSE(GuideLayer::isGuide());
    EXPECT_EQ(server.player().progress.guide, 4);
    EXPECT_EQ(playerState().getGuide(), 4);
}

TEST_F(Guide, APointIsMeasuredOnTheScreenAsItsScriptSays) {
    player.signIn();
    const Size screen = visibleSize();
    struct Case {
        Point written;
        Record how;
        Point expected;
    };
    const std::vector<Case> cases{
        {{0.5, -40}, cen(2, 1), {0.5f * screen.width, screen.height / 2 - 40}},
        {{-100, 60}, cen(0, 0), {screen.width - 100, 60}},
        {{-20, 30}, cen(1, RAW), {screen.width / 2 - 20, 30}},
        {{250, 90.5}, cen(RAW, 7), {250, 90.5}},
    };
    practice::Value step(Json::arrayValue);
    for (const Case& each : cases) {
        step.append(action("click", {{"position", list(point(each.written.x, each.written.y))},
                                     {"cen", each.how},
                                     {"rect", list(size(80, 80))},
                                     {"point_image", "common_finger"}}));
    }
    useScript(list(list(step)));
    showBoard();
    GuideLayer::Execute(&board());
    player.settle();
    for (const Case& each : cases) {
        EXPECT_NEAR(fingerAt().x, each.expected.x, 0.01) << each.written.x;
        EXPECT_NEAR(fingerAt().y, each.expected.y, 0.01) << each.written.y;
        player.tap(each.expected);
    }
    EXPECT_FALSE(GuideLayer::isGuide());
}

// ---- Over the real screens ----

/// The first lesson: the map hands over to the first battle, where the finger leads a card from the hand onto the
/// second lane and then to the start button; the guide waits while the aid cards come and the battle is fought, saves
/// on the report, and ends back on the map. Places on the battlefield are measured from the middle of the screen, those
/// in the hand from the foot of its middle.
practice::Value firstLesson() {
    const Record toLane{{"position", list(point(-69.55, 99.2), point(-51, 192))},
                        {"cen", cen(1, RAW)},
                        {"rect", list(size(130, 160))},
                        {"point_image", "common_finger"}};
    const Record toStart{{"position", list(point(408.12, 61.2))},
                         {"cen", cen(1, 1)},
                         {"rect", list(size(120, 120), size(70, 0))},
                         {"action_mask", 1},
                         {"point_image", "common_finger"},
                         {"isRemoved", "true"}};
    const Record away{{"isRemoved", "true"}};
    return list(list(list(say("The road is dark. Let us light it."), action("battle")),
                     list(say("Drag a card onto the board."), action("drag", toLane), action("click", toStart)),
                     list(action("empty", away)), list(action("save"), action("empty", away)),
                     list(say("Well fought."))));
}

class Lesson : public Guide {
protected:
    Lesson() { server.player().progress.showChapter = 1; }

    ABattleScene& battle() { return player.find<ABattleScene>(); }
    Node& handCard(int position) {
        for (const Ref<Node>& child : battle().getChildren()) {
            if (dynamic_cast<CardBattle*>(child.get()) && child->getTag() == position) return *child;
        }
        throw std::logic_error("no card at that hand position");
    }
    Point lane(int number) {
        for (const Ref<Node>& child : battle().getChildren()) {
            if (dynamic_cast<CardBit*>(child.get()) && child->getTag() == number) return child->getPosition();
        }
        throw std::logic_error("no such lane");
    }
    /// The box as large as the upright control, which may lean a little.
    static void expectOn(const Node& control, const Node& box) {
        const Rect want(control.worldBoundingBox().center() - control.getContentSize().center(),
                        control.getContentSize());
        const Rect got = box.worldBoundingBox();
        EXPECT_NEAR(got.minX(), want.minX(), 0.5);
        EXPECT_NEAR(got.minY(), want.minY(), 0.5);
        EXPECT_NEAR(got.size.width, want.size.width, 0.5);
        EXPECT_NEAR(got.size.height, want.size.height, 0.5);
    }
    const Look fight = image("Res/battle/battle_field_fight_btn.png");
};

TEST_F(Lesson, TheMapHandsTheGuideToTheFirstBattleWhoseFingerLeadsTheWay) {
    useScript(firstLesson());
    player.signIn();
    Seams::hooks().hubExists = [] { return true; };
    player.open(TARGET_MAP);
    // The map's pages fade in behind a shield.
    player.waitUntil([] { return !MapScene::getInstance()->getChildByTag(MapScene::FADE); });
    player.waitFor(text("The road is dark. Let us light it."), 5).picture("guide/lesson-map").tap(screenCenter());
    player.waitFor(a<ABattleScene>()).waitFor(text("Drag a card onto the board.")).tap(screenCenter());

    // The finger slides from the card towards the lane, over and over.
    player.picture("guide/lesson-drag");
    expectOn(handCard(1), hitBox());
    player.drag(centerOf(hitBox()), lane(2)).wait(0.5f);
    ASSERT_TRUE(fingerShown());
    expectOn(player.find(fight), hitBox());
    player.picture("guide/lesson-start").tap(fingerAt());
    EXPECT_FALSE(player.sees(a<GuideLayer>()));
    EXPECT_TRUE(GuideLayer::isGuide());

    Settings::setBool("TRUSTEESHIP_BATTLE", true);
    Settings::setBool("ACCELERATE_BATTLE", true);
    battle().optionConfirm(true);
    player.waitFor(a<BattleReport>(), 300).settle();
    EXPECT_EQ(server.player().progress.guideStep, 4) << "saved on the report";
    closeReport(player);
    // The map marks the stage as won behind a shield first.
    player.waitFor(text("Well fought."), 5).wait(3).picture("guide/lesson-back").tap(screenCenter());
    EXPECT_FALSE(GuideLayer::isGuide());
    EXPECT_EQ(server.player().progress.process, 2);
}

}  // namespace
}  // namespace tarnox
