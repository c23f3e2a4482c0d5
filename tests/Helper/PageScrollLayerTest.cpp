/*
 * Drives a pager of three pages by touch and by direct calls, and judges it by the page numbers
 * its delegate was told and by where the pages stand on the screen. The pager is a child of the
 * Book that is also its delegate. The list of arrivals grows through a whole test, so a check of
 * it also covers the earlier calls that must report nothing.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "Helper/PageScrollLayer.h"
#include "engine/ui/ControlButton.h"
#include "tests/support/Journey.h"
#include "widget/Layout.h"

namespace tarnox {
namespace {

using ::testing::ElementsAre;

// With page 1 at x 0, page 2 begins at the book's width less this.
constexpr int WIDTH_OFFSET = 160;

class Book : public Layer, public PageScrollLayerDelegate {
public:
    void scrollLayerScrolledToPageNumber(PageScrollLayer*, int page) override { arrivals.push_back(page); }

    std::vector<int> arrivals;
};

class Pager : public Journey {
protected:
    void SetUp() override {
        player.signIn();
        book = make<Book>();
        pager = book->addChild(
            PageScrollLayer::nodeWithLayers({Layer::create(), Layer::create(), Layer::create()}, WIDTH_OFFSET));
        pager->setDelegate(book);
        player.show(book);
    }

    /// Starts the slide with the first 30 points, then goes on by `way`.
    void swipe(float way) {
        // The start takes the sign of `way`: -29 travels 59 points in all, but only the last 29
        // count towards a turn.
        const Point start = screenCenter() + Point{std::copysign(30.0f, way), 0};
        player.press(screenCenter()).moveTo(start).moveTo(start + Point{way, 0}).release().wait(0.4f);
    }

    Ref<Book> book;
    PageScrollLayer* pager = nullptr;
};

TEST_F(Pager, ASwipeOfThirtyPointsTurnsOnePageAndStopsAtTheEnds) {
    // In turn: 30 reports page 0 again, -29 reports nothing, -30 reaches 1, -300 goes no further
    // than 2, -100 reports 2 again, and 30 returns to 1.
    for (const float way : {30.0f, -29.0f, -30.0f, -300.0f, -100.0f, 30.0f}) swipe(way);
    player.picture("widget/pager");
    EXPECT_THAT(book->arrivals, ElementsAre(0, 1, 2, 2, 1));
    EXPECT_EQ(pager->getPages()[1]->worldBoundingBox().minX(), 0);
    EXPECT_EQ(pager->getPages()[2]->worldBoundingBox().minX(), book->width() - WIDTH_OFFSET);
}

TEST_F(Pager, ASwipeTakesTheTouchFromAButtonOnThePage) {
    int presses = 0;
    pager->setTouchPriority(50);
    addImageButton(*pager->getPages()[0], "Res/common/common_default_avatar.png", {book.get(), [&] { ++presses; }},
                   -128, {.at = screenCenter()});
    player.tap(screenCenter());
    swipe(40);
    EXPECT_EQ(presses, 1);
}

TEST_F(Pager, ReplacingAPageMovesNothingButRemovingTheLastOneDoes) {
    pager->selectPage(2);
    // The reference keeps the replaced page alive, so that it can still be asked whether it runs.
    const Ref<Node> old = pager->getPages()[2];
    Layer* fresh = Layer::create();
    pager->replacePageAtIndex(2, fresh);
    // The pages are numbered 0 to 2, so this one lies past the end and must neither move the pager
    // nor report an arrival.
    pager->moveToPage(3);
    player.wait(1);
    EXPECT_EQ(fresh->worldBoundingBox().minX(), 0);
    EXPECT_FALSE(old->isRunning());

    pager->removePage(fresh);
    player.wait(1);
    EXPECT_THAT(book->arrivals, ElementsAre(1));
}

TEST_F(Pager, APageAddedBehindTheCurrentOneMovesNothingButOneBeforeItDoes) {
    pager->selectPage(1);
    Node* shown = pager->getPages()[1];
    pager->addPage(Layer::create(), 3);
    player.wait(1);
    EXPECT_EQ(pager->getTotalScreens(), 4);
    EXPECT_EQ(shown->worldBoundingBox().minX(), 0);
    EXPECT_TRUE(book->arrivals.empty());

    // This pushes the shown page up to index 2, and the pager reports an arrival at 1.
    pager->addPage(Layer::create(), 0);
    player.wait(1);
    EXPECT_THAT(book->arrivals, ElementsAre(1));
}

}  // namespace
}  // namespace tarnox
