/*
 * Tests nodes, scene changes, the canvas, timers, actions and touches, many of them by comparing
 * the order of events with an exact string. Nodes, Scenes, Time and Touches are all the Stage
 * fixture and differ only in the name of the suite. A typical test adds probes, calls journal() to
 * drop the entries of the set-up, steps frames or sends touches, and reads journal() again.
 * Waiting is counted in frames of 1/60 second, so step(60) is one second.
 */
#include <chrono>

#include "engine/action/Actions.h"
#include "engine/action/Scheduler.h"
#include "tests/engine/Stage.h"

namespace engine {
namespace {

using Nodes = Stage;
using Scenes = Stage;
using Time = Stage;
using Touches = Stage;

TEST_F(Nodes, ChildrenArePlacedFromTheLowerLeftCornerAndLayersIgnoreTheirAnchor) {
    Node* parent = scene->addChild(Node::create());
    parent->setContentSize({100, 50});
    parent->setAnchorPoint({-0.5, 1});
    parent->setPosition(200, 300);
    parent->setScale(2);
    // At double size the node is 200 x 100, so its lower left corner is at 200 + 0.5 x 200 = 300
    // and 300 - 1 x 100 = 200. Local (10, 10) lies 20 further in each direction.
    EXPECT_EQ(parent->boundingBox(), Rect(300, 200, 200, 100));
    EXPECT_EQ(parent->convertToWorldSpace({10, 10}), Point(320, 220));
    EXPECT_EQ(parent->convertToNodeSpace({320, 220}), Point(10, 10));

    Layer* layer = Layer::create();
    layer->setPosition(10, 20);
    EXPECT_EQ(layer->boundingBox(), Rect(10, 20, 960, 640));

    Node* child = parent->addChild(layer);
    EXPECT_TRUE(child->containsWorldPoint({400, 300}));
    parent->setScale(0);
    // At scale 0 everything shrinks to the parent's position, and even that point does not count
    // as inside.
    EXPECT_FALSE(child->containsWorldPoint({200, 300}));
}

TEST_F(Nodes, EnterOnceInDrawingOrderWhateverTheirHooksDo) {
    Probe* parent = probe("parent");
    Probe* front = parent->addChild(probe("front"), 1);
    Probe* doomed = parent->addChild(probe("doomed"), 2);
    Probe* back = parent->addChild(probe("back"), -1);
    // Children enter by their order numbers and the parent last. late joins while back enters and
    // still gets its turn; doomed is removed before its own, so it writes nothing.
    back->whenEntering = [&] { parent->addChild(probe("late")); };
    front->whenEntering = [&] { doomed->removeFromParent(); };
    front->whenExiting = [&] { front->removeFromParent(); };

    scene->addChild(parent);
    EXPECT_EQ(journal(),
              "back.enter late.enter front.enter parent.enter back.shown late.shown front.shown parent.shown");
    parent->removeFromParent();
    EXPECT_EQ(journal(), "back.exit late.exit front.exit parent.exit");
    EXPECT_EQ(parent->getChildren().size(), 2U);
}

TEST_F(Nodes, AChildThatOutlivesItsParentHasNone) {
    const Ref<Node> child = Node::create()->addChild(Node::create());
    step();
    EXPECT_EQ(child->getParent(), nullptr);
}

TEST_F(Scenes, ChangesCombineAndShowAtTheNextFrame) {
    scene->addChild(probe("hub"));
    const WeakRef<Node> shop = probe("shop");
    director.pushScene(Scene::create(shop));
    journal();
    EXPECT_EQ(runningScene(), scene);
    step();
    EXPECT_EQ(journal(), "hub.exit shop.enter shop.shown");

    director.pushScene(Scene::create(probe("never")));
    // Keeps only the hub's scene. The next frame shows just the outcome of the three calls: never
    // is not entered, and shop is already destroyed when cards enters.
    director.popToSceneStackLevel(1);
    Probe* cards = probe("cards");
    cards->whenEntering = [&] {
        EXPECT_FALSE(shop);
        EXPECT_EQ(runningScene(), cards->getParent());
    };
    director.pushScene(Scene::create(cards));
    step();
    EXPECT_EQ(journal(), "shop.exit cards.enter cards.shown");

    director.popScene();
    // One pop too many: the hub's scene is the last on the stack and stays.
    director.popScene();
    step();
    EXPECT_EQ(journal(), "cards.exit hub.enter hub.shown");
}

TEST_F(Scenes, AFadeSwitchesHalfWayAndTakesNoTouches) {
    Probe* page = probe("page");
    page->listenForTouches(0, true);
    director.pushScene(Scene::create(page), Fade{1});
    // The fade lasts 60 frames. After 29 the old scene still runs, after 31 the new one has
    // entered but the touch is dropped, and after 62 the page is shown and hears touches.
    step(29);
    EXPECT_EQ(runningScene(), scene);
    step(2);
    touches.began(0, {});
    EXPECT_EQ(journal(), "page.enter");
    step(31);
    touches.began(0, {});
    EXPECT_EQ(journal(), "page.shown page.began");
}

TEST(Canvas, KeepsOneSideOfTheDesignAndLetterboxesALaterResize) {
    Director& director = Director::shared();
    director.setFrameSize({1024, 768});
    director.setDesignResolution({960, 640}, Fit::FixedWidth);
    // The width stays 960, so the height is 960 x 768 / 1024 = 720. With the height fixed, 640 x
    // 1920 / 1080 rounds to 1138.
    EXPECT_EQ(visibleSize(), Size(960, 720));
    director.setFrameSize({1920, 1080});
    director.setDesignResolution({960, 640}, Fit::FixedHeight);
    EXPECT_EQ(visibleSize(), Size(1138, 640));
    EXPECT_EQ(director.pixelToPoint({1920, 0}), Point(1138, 640));

    director.setFrameSize({1138, 840});
    EXPECT_EQ(visibleSize(), Size(1138, 640));
    // The picture keeps its 640 rows, which leaves 100 free above and below, so its lower edge is
    // at pixel 740. Pixels count down from the top, points up from the bottom.
    EXPECT_EQ(director.pixelToPoint({0, 740}), Point(0, 0));
}

TEST_F(Time, TimersAndActionsWaitOffTheStageAndEndWithCleanUp) {
    const Ref<Probe> node = probe("node");
    node->schedule(&Probe::tick, 1);
    // Scheduling the same method again adds no second timer, as the single tick below shows.
    node->schedule(&Probe::tick, 1);
    node->runAction(act::moveBy(2, {120, 0}));
    step(60);
    scene->addChild(node);
    journal();
    step(60);
    EXPECT_EQ(journal(), "node.tick");
    EXPECT_NEAR(node->getPositionX(), 60, 0.01);

    director.pushScene(Scene::create());
    step(200);
    EXPECT_EQ(journal(), "node.exit");
    director.popScene();
    // One frame brings the scene back, and 60 more play the second half of the move.
    step(61);
    EXPECT_EQ(journal(), "node.enter node.shown node.tick");
    EXPECT_EQ(node->getPositionX(), 120);

    node->runAction(act::moveBy(1, {100, 0}));
    // Removal, unlike the scene change above, ends timers and actions for good, so adding the node
    // again revives neither.
    node->removeFromParent();
    scene->addChild(node);
    journal();
    step(120);
    EXPECT_EQ(journal(), "");
    EXPECT_EQ(node->getPositionX(), 120);
}

TEST_F(Time, OneSchedulerTicksAnotherWhoseTimersIgnoreTheStage) {
    const Ref<Scheduler> own = make<Scheduler>();
    Ref<Probe> offStage = probe("off");
    // own moves only when the director's scheduler calls its update. Its timer does not ask
    // whether the probe is in a scene, and falls silent once the last Ref to the probe is gone.
    director.getScheduler().schedule({own.get(), &Scheduler::update});
    own->schedule({offStage.get(), &Probe::tick}, 0.5f);
    step(60);
    EXPECT_EQ(journal(), "off.tick off.tick");
    offStage = nullptr;
    step(60);
    EXPECT_EQ(journal(), "");
}

TEST_F(Time, ASequenceSurvivesRemovingItsOwnNode) {
    Node* node = scene->addChild(Node::create());
    const WeakRef<Node> watched = node;
    std::string calls;
    const auto note = [&](char mark) { return act::call(scene, [&calls, mark] { calls += mark; }); };
    // The calls are bound to scene, which outlives the node. After removeSelf the sequence still
    // plays c, which takes no time, but not d, which waits behind a delay.
    node->runAction(act::sequence({note('a'), act::repeat(act::sequence({act::delay(0.1f), note('b')}), 3),
                                   act::removeSelf(), note('c'), act::delay(0.01f), note('d')}));
    EXPECT_EQ(calls, "");
    // One long frame must play the same steps as many short ones.
    director.step(5);
    EXPECT_EQ(calls, "abbbc");
    EXPECT_FALSE(watched);
}

TEST_F(Time, EasedActionsOvershootButEndExactly) {
    Node* node = scene->addChild(Node::create());
    node->setScale(0);
    node->runAction(act::spawn({act::easeBackOut(act::scaleTo(0.2f, 1)), act::easeExponentialIn(act::fadeOut(0.5f)),
                                act::easeExponentialInOut(act::moveTo(0.3f, {33.3, 7}))}));
    // 8 frames are 0.13 of the 0.2 seconds, where the scale is past its target; after 30 the
    // longest action, 0.5 seconds, is over.
    step(8);
    EXPECT_GT(node->getScale(), 1);
    step(22);
    EXPECT_EQ(node->getScale(), 1);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_EQ(node->getPosition(), Point(33.3, 7));
    EXPECT_EQ(node->numberOfRunningActions(), 0);
}

TEST_F(Touches, GoByPriorityThenToTheLastRegisteredUntilOneSwallows) {
    const auto listener = [&](const char* name, int priority, bool swallows) {
        Probe* node = scene->addChild(probe(name));
        node->listenForTouches(priority, swallows);
        return node;
    };
    // Lower numbers hear first, but AllTouches puts rest last in spite of its -9. A listener that
    // does not claim the touch, such as picky, swallows nothing and does not hear it end. Hiding
    // newer does not stop its touches.
    listener("rest", -9, false)->setTouchMode(TouchMode::AllTouches);
    listener("below", 5, true)->claims = false;
    Probe* older = listener("older", 0, false);
    listener("newer", 0, false)->setVisible(false);
    listener("picky", -1, true)->claims = false;
    journal();

    touches.began(0, {});
    touches.ended(0, {});
    EXPECT_EQ(journal(),
              "picky.began newer.began older.began below.began rest.began newer.ended older.ended rest.ended");

    older->setTouchPriority(-2);
    // Swallowing is switched on while the touch is being delivered and already counts for it.
    older->whenTouched = [&] { older->setSwallowsTouches(true); };
    touches.began(0, {});
    touches.cancelled(0);
    EXPECT_EQ(journal(), "older.began older.cancelled");
}

TEST_F(Touches, ListenersChangeOnlyAfterTheEvent) {
    Probe* first = scene->addChild(probe("first"));
    Probe* second = scene->addChild(probe("second"));
    first->listenForTouches(0, false);
    second->listenForTouches(1, false);
    // second still hears the touch that removed it, and new does not hear the one that added it;
    // by the next event second is out.
    first->whenTouched = [&] {
        second->removeFromParent();
        scene->addChild(probe("new"))->listenForTouches(2, false);
    };
    step();
    journal();
    touches.began(0, {});
    touches.moved(0, {1, 1});
    EXPECT_EQ(journal(), "first.began second.exit new.enter new.shown second.began first.moved");
}

TEST_F(Touches, LeavingCostsWhatLeavesAndKeepsTheOrderOfTheRest) {
    std::vector<Probe*> probes;
    for (const char* name : {"a", "b", "c", "d", "e", "f"}) {
        probes.push_back(scene->addChild(probe(name)));
        probes.back()->listenForTouches(0, false);
    }
    // Enough listeners that a search of all of them at each leaving takes many seconds.
    constexpr int CROWD = 40'000;
    Node* crowd = scene->addChild(Node::create());
    for (int i = 0; i < CROWD; ++i) crowd->addChild(Node::create())->listenForTouches(0, false);
    for (Probe* gone : {probes[1], probes[3]}) gone->setTouchEnabled(false);
    // Switching off and on registers the probe anew, so it becomes the last registered and the
    // first to hear.
    probes[0]->setTouchEnabled(false);
    probes[0]->setTouchEnabled(true);
    const auto start = std::chrono::steady_clock::now();
    crowd->removeFromParent();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    journal();
    touches.began(0, {});
    EXPECT_EQ(journal(), "a.began f.began e.began c.began");
}

TEST_F(Touches, AStolenTouchIsCancelledForTheOthers) {
    Probe* thief = scene->addChild(probe("thief"));
    thief->listenForTouches(0, false);
    scene->addChild(probe("button"))->listenForTouches(1, true);
    touches.began(7, {});
    journal();
    touches.steal(Touch(7, {}), *thief);
    touches.ended(7, {});
    EXPECT_EQ(journal(), "button.cancelled thief.ended");
}

}  // namespace
}  // namespace engine
