#include "Helper/CUTools.h"
#include "Helper/NativeCache.h"
#include "Helper/NetConnect.h"
#include "Helper/Routes.h"
#include "Helper/Seams.h"
#include "adventure/map/MapScene.h"
#include "adventure/map/StageButton.h"
#include "adventure/map/StageLevelLayer.h"
#include "battle/BattleReport.h"
#include "battle/CBattleScene.h"
#include "battle/CardBit.h"
#include "engine/base/Notifications.h"
#include "engine/data/Settings.h"
#include "engine/scene/ColorLayer.h"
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
    player.signIn();
    // The launch wires the real hub; a plain layer stands in for it from here on.
    Routes::add(TARGET_MAIN, [](Dictionary) {
        hub = Layer::create();
        return Scene::create(hub.get());
    });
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

TEST_F(Guide, AScreenThatTakesTheGuideInWhileTheLastOneIsGoingGetsIt) {
    // Two clicks on back buttons in one place, each leaving its screen. A back button acts as the finger goes down and
    // takes its screen away; the screen below takes the guide in a moment later, which on a slow device falls within
    // the same frame, while the screen that went still exists.
    const Point back = onScreen(1, 0) + Point(-58, 51.5);
    const Record leaves{{"isRemoved", "true"}};
    useScript(list(list(list(clickAt(back, Size(98, 98), leaves), clickAt(back, Size(98, 98), leaves)))));
    player.signIn();
    showBoard();
    static Node* below;
    static Layer* top;
    below = &board();
    top = board().addChild(Layer::create(), 1);
    CUTools::backButton(top,
                        {top,
                         [](Node*) {
                             below->scheduleOnce([] { GuideLayer::Execute(below); }, 0.001f);
                             top->removeFromParent();
                         }},
                        ControlButton::DEFAULT_PRIORITY);
    const WeakRef<Layer> covering = top;
    GuideLayer::Execute(top);
    player.settle();
    ASSERT_TRUE(fingerShown());

    player.tap(back);
    ASSERT_FALSE(covering.lock()) << "the back button acted";
    EXPECT_NE(guideOn(board()), nullptr);
    EXPECT_TRUE(fingerShown());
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

/// The first three lessons. The map hands over to the first battle, where the finger leads a card from the hand onto
/// the second lane and then to the start button; the guide waits while the aid cards come and the battle is fought, and
/// saves on the report. Back on the map the finger points at the next stage and at its fight button, twice; the second
/// battle starts with a drag as the first did. It ends on the map. Places on the battlefield and the map are measured
/// from the middle of the screen, those in the hand from the foot of its middle, the fight button of a stage from the
/// upper right corner.
practice::Value threeLessons() {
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
    const auto toStage = [](double x, double y) {
        return action("click", {{"position", list(point(x, y))},
                                {"cen", cen(1, 1)},
                                {"rect", list(size(136, 156))},
                                {"point_image", "common_finger"}});
    };
    const Record toFight = action("click", {{"position", list(point(-61.6, -64.8))},
                                            {"cen", cen(0, 0)},
                                            {"rect", list(size(104, 104))},
                                            {"point_image", "common_finger"},
                                            {"isRemoved", "true"}});
    const Record away = action("empty", {{"isRemoved", "true"}});
    const practice::Value saved = list(action("save"), away);
    return list(list(list(say("The road is dark. Let us light it."), action("battle")),
                     list(say("Drag a card onto the board."), action("drag", toLane), action("click", toStart)),
                     list(say("Help has come."), away), saved, list(toStage(-170, -92), toFight),
                     list(action("drag", toLane), action("click", toStart)), saved, list(toStage(-10, -134), toFight),
                     saved, list(say("Well fought."))));
}

class Lesson : public Guide {
protected:
    Lesson() { server.player().progress.showChapter = 1; }

    ABattleScene& battle() { return player.find<ABattleScene>(); }
    /// The opponent's hand, along the top, is numbered the same way.
    Node& handCard(int position) {
        for (const Ref<Node>& child : battle().getChildren()) {
            const bool mine = centerOf(*child).y < visibleSize().height / 2;
            if (dynamic_cast<CardBattle*>(child.get()) && child->getTag() == position && mine) return *child;
        }
        throw std::logic_error("no card at that hand position");
    }
    Point lane(int number) {
        for (const Ref<Node>& child : battle().getChildren()) {
            if (dynamic_cast<CardBit*>(child.get()) && child->getTag() == number) return child->getPosition();
        }
        throw std::logic_error("no such lane");
    }
    Node& stage(int index) {
        for (Node* button : a<StageButton>().findAll()) {
            if (button->getTag() == index) return *button;
        }
        throw std::logic_error("no such stage");
    }
    /// The box as large as the upright control, which may lean a little.
    static void expectOn(const Node& control, const Node& box, float tolerance = 0.5f) {
        const Rect want(control.worldBoundingBox().center() - control.getContentSize().center(),
                        control.getContentSize());
        const Rect got = box.worldBoundingBox();
        EXPECT_NEAR(got.minX(), want.minX(), tolerance);
        EXPECT_NEAR(got.minY(), want.minY(), tolerance);
        EXPECT_NEAR(got.size.width, want.size.width, 0.5);
        EXPECT_NEAR(got.size.height, want.size.height, 0.5);
    }

    /// Drags the card that the finger points at onto the second lane, and starts the half-turn where it points next.
    void dragAndStart(std::string_view name) {
        player.waitFor(fight, 20).picture(std::string("guide/") + std::string(name) + "-drag");
        expectOn(handCard(1), hitBox());
        player.drag(centerOf(hitBox()), lane(2)).wait(0.5f);
        ASSERT_TRUE(fingerShown());
        expectOn(player.find(fight), hitBox());
        player.picture(std::string("guide/") + std::string(name) + "-start").tap(fingerAt());
        EXPECT_FALSE(player.sees(a<GuideLayer>()));
    }
    /// Lets the battle play itself; a line of the guide that comes meanwhile is heard out.
    Player& playOnToTheReport() {
        Settings::setBool("TRUSTEESHIP_BATTLE", true);
        Settings::setBool("ACCELERATE_BATTLE", true);
        player.find<BattleScene>().optionConfirm(true);
        player.waitUntil(
            [this] {
                if (player.sees(a<Dialogue>())) player.tap(screenCenter());
                return player.sees(a<BattleReport>());
            },
            300, "the report");
        return player.settle();
    }
    /// Hears out the map's story of a stage, and fights the stage where the finger points.
    void fightStage(int index, const std::string& name) {
        expectOn(stage(index), hitBox());
        player.picture("guide/" + name + "-stage").tap(fingerAt());
        while (player.sees(a<Dialogue>())) player.tap(screenCenter());
        player.waitFor(stageFight.inside(a<StageLevelLayer>()));
        expectOn(player.find(stageFight), hitBox(), 2);
        player.picture("guide/" + name + "-fight").tap(fingerAt());
    }
    /// The map marks the stage as won behind a shield first.
    Player& backOnTheMap() { return closeReport(player).wait(3); }

    const Look fight = image("Res/battle/battle_field_fight_btn.png");
    const Look stageFight = image("Res/btn/common_btn_icon_fight.png");
};

TEST_F(Lesson, TheFingerLeadsFromTheMapThroughTheFirstThreeBattles) {
    useScript(threeLessons());
    player.signIn();
    Seams::hooks().hubExists = [] { return true; };
    player.open(TARGET_MAP);
    // The map's pages fade in behind a shield.
    player.waitUntil([] { return !MapScene::getInstance()->getChildByTag(MapScene::FADE); });
    player.waitFor(text("The road is dark. Let us light it."), 5).picture("guide/lesson-map").tap(screenCenter());
    player.waitFor(a<ABattleScene>()).waitFor(text("Drag a card onto the board.")).tap(screenCenter());
    dragAndStart("lesson-1");
    EXPECT_TRUE(GuideLayer::isGuide());
    playOnToTheReport();
    EXPECT_EQ(server.player().progress.guideStep, 4) << "saved on the report";

    backOnTheMap();
    fightStage(1, "lesson-2");
    player.waitFor(a<BBattleScene>()).waitFor(a<GuideLayer>(), 20);
    dragAndStart("lesson-2");
    playOnToTheReport();
    EXPECT_EQ(server.player().progress.guideStep, 7);

    backOnTheMap();
    fightStage(2, "lesson-3");
    player.waitFor(a<CBattleScene>());
    playOnToTheReport();
    EXPECT_EQ(server.player().progress.guideStep, 9);

    backOnTheMap().waitFor(text("Well fought."), 5).picture("guide/lesson-end").tap(screenCenter());
    EXPECT_FALSE(GuideLayer::isGuide());
    EXPECT_EQ(server.player().progress.process, 2);
}

}  // namespace
}  // namespace tarnox
