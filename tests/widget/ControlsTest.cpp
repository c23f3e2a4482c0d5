/*
 * Drives buttons, shields, toasts, badges and countdowns with simulated touches. Two counters tell
 * the result: calls, raised by the callbacks that a test hands to its widget, and page->touches,
 * raised when a touch gets through to the page underneath. The fixture opens the page in its
 * constructor, so a test can add widgets at once. Several tests take a lock, and the lock calls
 * return whether it was already held: false means that this very call has taken it.
 */
#include <gmock/gmock.h>

#include "tests/widget/KitPage.h"
#include "widget/Countdown.h"
#include "widget/Information.h"
#include "widget/LockNode.h"

namespace tarnox {
namespace {

class Controls : public KitJourney {
protected:
    Controls() { openPage(); }

    // The lambda takes no arguments and just counts, so the same body serves callbacks of
    // different signatures.
    template <class... Args>
    Callback<Args...> counter() {
        return {page.get(), [this] { ++calls; }};
    }

    CUButton* addButton(std::string_view icon, Point position) {
        return place(*page, CUButton::create(counter<Node*, int>(), icon), {.at = position});
    }

    int calls = 0;
};

TEST_F(Controls, OneTapOnAButtonStartsOneActionAfterItsEffect) {
    addButton("Res/btn/main_btn_map.png", onScreen(0.99, 0.98));
    const Look button = image("Res/btn/main_btn_map.png");
    // The second tap falls into the effect of the first, and the third must not get through to the
    // page. The action waits for the effect, hence no call until settle().
    player.tapQuickly(button).tapQuickly(button).tapQuickly(NOWHERE);
    EXPECT_EQ(calls, 0);
    player.settle();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(page->touches, 0);

    // With the busy flag taken here, the button ignores its tap but the page still receives one.
    ASSERT_FALSE(playerState().Lock());
    player.tap(button).tap(NOWHERE);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(page->touches, 1);
}

TEST_F(Controls, AButtonThatGoesDuringItsClickFreesTheBusyFlag) {
    CUButton* button = addButton("Res/btn/main_btn_map.png", screenCenter());
    player.tapQuickly(image("Res/btn/main_btn_map.png"));
    ASSERT_TRUE(playerState().isLocked());
    // The button goes while its effect still holds the busy flag. The flag must be released
    // without the action being run.
    button->removeFromParent();
    player.settle();
    EXPECT_FALSE(playerState().isLocked());
    EXPECT_EQ(calls, 0);
}

TEST_F(Controls, ALockedButtonOnlySaysWhy) {
    CUButton* button =
        place(*page, CUButton::create(counter<Node*, int>(), BUTTON_ARENA, "Opens at level 8"), {.at = screenCenter()});
    player.tap(image("Res/btn/common_btn_arena_lock.png"));
    EXPECT_TRUE(player.sees(text("Opens at level 8")));
    button->setLock(false);
    player.tap(image("Res/btn/main_btn_arena.png"));
    EXPECT_EQ(calls, 1);
}

TEST_F(Controls, TheBackButtonActsOnTouchDownAndOnceUntilEnabledAgain) {
    CUTools::backButton(page, counter<Node*>(), -1);
    const Look back = image("Res/btn/main_btn_back.png");
    player.press(back);
    EXPECT_EQ(calls, 1);
    player.release().tap(back);
    EXPECT_EQ(calls, 1);
    CUTools::enableBackButton(page);
    player.tap(back);
    EXPECT_EQ(calls, 2);
}

TEST_F(Controls, ShieldsAndTheLockHoldTouchesUntilTheyEnd) {
    ShieldLayer::createAndAdd(page);
    ShieldLayer::destructionFromTarget(page, 5);
    // This tap meets the shield and the one below meets the lock; the check of touches after them
    // covers both.
    player.tap(NOWHERE).wait(5);
    EXPECT_FALSE(LockNode::lock());
    EXPECT_TRUE(LockNode::lock());
    player.tap(NOWHERE);
    EXPECT_EQ(page->touches, 0);

    player.show(Scene::create());
    // Leaving the page for another scene and coming back ends the lock, so the touch arrives and
    // the lock can be taken again.
    Director::shared().popScene();
    player.settle().tap(NOWHERE);
    EXPECT_EQ(page->touches, 1);
    EXPECT_FALSE(LockNode::lock());
}

TEST_F(Controls, ToastsStackReplaceFadeAndFollowTheScene) {
    const auto lines = [] { return CUWarning::getInstance()->getContainers().size(); };
    for (int i = 0; i < 4; ++i) CUWarning::create("Again");
    EXPECT_EQ(lines(), 3u);
    player.wait(1.4f);
    EXPECT_EQ(lines(), 2u);
    CUWarning::create("Other");
    EXPECT_FALSE(player.sees(text("Again")));
    EXPECT_TRUE(player.wait(1.2f).sees(text("Other")));
    player.waitUntilGone(a<CUWarning>(), 1);

    CUWarning::create("Left behind");
    Director::shared().pushScene(Scene::create());
    player.wait(0.1f);
    CUWarning::create("Here");
    EXPECT_TRUE(player.sees(text("Here")));
    Director::shared().popScene();
    EXPECT_FALSE(player.wait(0.1f).sees(text("Left behind")));
}

TEST_F(Controls, ABadgeFollowsItsCounter) {
    playerState().setAchieveCount(0);
    const Information* count = place(*page, Information::create(NOTIFY_ACHIEVE), {.at = screenCenter()});
    place(*page, Information::create(NOTIFY_STRENGTHEN), {.at = onScreen(0.2, 0.2)});
    EXPECT_FALSE(count->isVisible());
    // Read before the count grows, to have a width that three digits must exceed.
    const float narrow = count->width();

    playerState().setAchieveCount(123);
    playerState().setEvolveNum(2);
    EXPECT_TRUE(player.sees(text("123")));
    EXPECT_TRUE(player.sees(text("!")));
    EXPECT_GT(count->width(), narrow);
    playerState().setAchieveCount(-1);
    EXPECT_FALSE(count->isVisible());
}

TEST_F(Controls, ACountdownEndsOnce) {
    std::vector<std::string> shown;
    auto* countdown = page->addChild(
        Countdown::create({page.get(), [&](int left) { shown.push_back(clockText(left)); }}, counter<>()));
    countdown->start(3725);
    // 0.9 seconds is too short for a tick, so 3725 is reported once, as 1 hour, 2 minutes and 5
    // seconds, before start(2) takes over. After 1.9 seconds of the new run the last report is 1;
    // the end comes at 2 seconds, and the rest of the wait must add nothing.
    player.wait(0.9f);
    countdown->start(2);
    player.wait(1.9f);
    EXPECT_EQ(calls, 0);
    player.wait(3);
    EXPECT_THAT(shown, ::testing::ElementsAre("01:02:05", "00:00:02", "00:00:01", "00:00:00"));
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace tarnox
