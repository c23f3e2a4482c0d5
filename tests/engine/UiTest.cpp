/*
 * Drives widgets with a simulated finger and checks what they report and how they move. Ui puts a
 * scene on the shared director and lays a Witness under everything; widgets report to it through
 * delegates and callbacks, and take() returns its notes and empties them. A touch that no widget
 * swallows reaches the Witness and raises touchesPassed. tap, slide, drag and fling send the
 * touches, the last three stepping frames as they go, and scrolling depends on that timing.
 * UiLayout adds layouts read from a temporary resource root.
 */
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

#include "engine/base/Log.h"
#include "engine/data/Files.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/NineSliceSprite.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Keyboard.h"
#include "engine/ui/Menu.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TextField.h"
#include "engine/ui/UILayer.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr float FRAME = 1.0f / 60;

/// Lies under everything, and notes what its delegates hear and which touches get through to it.
class Witness : public Node, public ScrollViewDelegate, public TableViewDelegate, public TextFieldDelegate {
public:
    std::vector<std::string> take() { return std::exchange(heard_, {}); }
    void note(std::string event) { heard_.push_back(std::move(event)); }

    template <class... Args>
    Callback<Args...> noting(const std::string& event) {
        // The lambda takes no arguments, which a Callback of any signature accepts, so one helper
        // serves different events. It copies event, because the caller's string may be gone when
        // the widget calls.
        return {this, [this, event] { note(event); }};
    }

    bool touchBegan(const Touch&) override {
        ++touchesPassed;
        return false;
    }
    void scrollViewFingerLifted(ScrollView*) override { note("lifted"); }
    void scrollViewAboutToStop(ScrollView*) override { note("stop"); }
    void tableCellTouched(TableView*, TableViewCell* cell) override {
        note("cell " + std::to_string(cell->getIndex()));
    }
    void onTextFieldAttachWithIME(TextField* field) override { note("attach " + field->getString()); }
    void onTextFieldDetachWithIME(TextField* field) override { note("detach " + field->getString()); }

    int touchesPassed = 0;

private:
    std::vector<std::string> heard_;
};

/// An empty scene with one finger. Its images are all placeholders.
class Ui : public ::testing::Test {
protected:
    Ui() {
        log::setSink([](log::Level, std::string_view) {});
        Director::shared().pushScene(scene);
        // The pushed scene comes on stage in this frame, before a test sends its first touch.
        run(FRAME);
        scene->addChild(witness)->listenForTouches(100, false);
    }
    ~Ui() override {
        // Keyboard and log are shared by the whole program, so the widgets and both hooks are
        // taken away before the next test.
        scene->removeAllChildren();
        Keyboard::setListener({});
        log::setSink({});
    }

    static void run(float seconds) {
        // run(FRAME) makes exactly one step, since time equals seconds after it.
        for (float time = 0; time < seconds; time += FRAME) Director::shared().step(FRAME);
    }
    void tap(Point point) {
        touches.began(0, point);
        touches.ended(0, point);
    }

    /// Leaves the finger down.
    void slide(Point from, Point way, int frames = 10) {
        touches.began(0, from);
        for (int frame = 1; frame <= frames; ++frame) {
            // Each move is worked out from the start and not added to the last one, so the final
            // frame lands on from + way without gathered rounding errors.
            touches.moved(0, from + way * (static_cast<float>(frame) / static_cast<float>(frames)));
            run(FRAME);
        }
    }
    void drag(Point from, Point way) {
        slide(from, way);
        // Half a second at rest lets the finger's speed die away, so the content does not coast
        // after the lift.
        run(0.5f);
        touches.ended(0, from + way);
    }
    void fling(Point from, Point way) {
        // The finger lifts while still moving: 150 points in 5 frames are 1800 a second.
        slide(from, way, 5);
        touches.ended(0, from + way);
    }

    ControlButton* addButton(Node& parent, Point at) {
        auto* button = parent.addChild(ControlButton::create("normal.png", witness->noting<Node*, int>("tapped")));
        button->setContentSize({100, 50});
        button->setPosition(at);
        return button;
    }

    /// A window of 200 x 200 at (100, 100).
    ScrollView* addScrollView(Size content, ScrollDirection direction = ScrollDirection::Vertical) {
        auto* view = scene->addChild(ScrollView::create({200, 200}, nullptr, direction));
        view->setContentSize(content);
        view->setPosition(100, 100);
        view->setDelegate(witness);
        return view;
    }

    TextField* addField(std::string_view text) {
        auto* field = scene->addChild(make<TextField>("hint", Size{200, 40}, Align::Left, "Verdana", 20.0f));
        field->setString(text);
        field->setDelegate(witness);
        return field;
    }

    Ref<Scene> scene = Scene::create();
    Ref<Witness> witness = make<Witness>();
    TouchDispatcher& touches = Director::shared().getTouchDispatcher();
};

TEST_F(Ui, ButtonFiresOnlyWhenTheFingerLiftsInsideIt) {
    ControlButton* button = addButton(*scene, {200, 200});
    button->addAction({witness.get(), [&](Node* sender, int event) {
                           EXPECT_EQ(sender, button);
                           witness->note(std::to_string(event));
                       }});
    button->addAction(witness->noting<Node*, int>("down"), TOUCH_DOWN);

    // The button spans 150 to 250 by 175 to 225, so this tap is one point inside its corner.
    tap({249, 224});
    EXPECT_THAT(witness->take(), ElementsAre("down", "tapped", "32"));

    slide({200, 200}, {60, 0});
    EXPECT_EQ(button->getState(), ControlState::Normal);
    touches.moved(0, {200, 200});
    EXPECT_EQ(button->getState(), ControlState::Highlighted);
    // The last move was inside, but the lift is at 260, beyond the edge at 250. The place of the
    // lift decides, so nothing fires.
    touches.ended(0, {260, 200});
    EXPECT_THAT(witness->take(), ElementsAre("down"));
    EXPECT_EQ(witness->touchesPassed, 0);
}

TEST_F(Ui, ButtonThatCannotBePressedLetsTheTouchPass) {
    const std::pair<const char*, void (*)(ControlButton&)> cases[] = {
        {"disabled", [](ControlButton& button) { button.setEnabled(false); }},
        {"switched off", [](ControlButton& button) { button.setTouchEnabled(false); }},
        {"hidden", [](ControlButton& button) { button.setVisible(false); }},
        {"under a hidden parent", [](ControlButton& button) { button.getParent()->setVisible(false); }},
        {"at scale 0", [](ControlButton& button) { button.setScale(0); }},
        {"clipped away",
         [](ControlButton& button) {
             button.getParent()->setClipSize(Size{100, 100});
         }},
    };
    for (const auto& [name, spoil] : cases) {
        // The spoiled buttons stay in the scene on top of each other, so each tap also has to pass
        // the earlier ones to reach the Witness.
        spoil(*addButton(*scene->addChild(Node::create()), {200, 200}));
        tap({200, 200});
        EXPECT_THAT(witness->take(), IsEmpty()) << name;
    }
    EXPECT_EQ(witness->touchesPassed, std::ssize(cases));

    ControlButton* clear = addButton(*scene, {200, 200});
    // Unlike the cases above, full transparency does not keep a button from being pressed.
    clear->setOpacity(0);
    tap({200, 200});
    EXPECT_THAT(witness->take(), ElementsAre("tapped"));
    EXPECT_EQ(clear->getBackground()->getOpacity(), 0);
}

TEST_F(Ui, ButtonShowsTheLookOfItsState) {
    ControlButton* button = addButton(*scene, {200, 200});
    const Node* lit = button->setBackground(ControlState::Highlighted, "lit.png");
    const Label* title = button->setTitle("Mail", "Verdana", 20);
    button->setTitleText("Mail (2)", ControlState::Highlighted);
    EXPECT_EQ(lit->getContentSize(), Size(100, 50));
    EXPECT_FALSE(lit->isVisible());

    button->setHighlighted(true);
    // The drag off the button leaves the highlight that setHighlighted gave, and a disabled button
    // without a look of its own goes on showing it.
    drag({200, 200}, {200, 0});
    button->setEnabled(false);
    EXPECT_TRUE(lit->isVisible());
    EXPECT_FALSE(button->getBackground()->isVisible());
    EXPECT_EQ(title->getString(), "Mail (2)");

    // With a background of its own the disabled state is shown as such, and the title, which has
    // no text for it, falls back to the normal one.
    const Node* grey = button->setBackground(ControlState::Disabled, "grey.png");
    EXPECT_TRUE(grey->isVisible());
    EXPECT_FALSE(lit->isVisible());
    EXPECT_EQ(title->getString(), "Mail");
}

TEST_F(Ui, MenuFiresTheItemUnderTheLiftedFinger) {
    MenuItem* left = MenuItem::create("a.png", "b.png", witness->noting<Node*>("left"));
    MenuItem* right = MenuItem::create("a.png", "b.png", witness->noting<Node*>("right"));
    Menu* menu = scene->addChild(Menu::create({left, nullptr, right}));
    menu->setPosition(400, 300);
    // The null item is passed over, and the gap of 10 is centred on the menu's 400, from 395 to
    // 405.
    menu->alignItemsHorizontally(10);
    EXPECT_FLOAT_EQ(left->worldBoundingBox().maxX(), 395);
    EXPECT_FLOAT_EQ(right->worldBoundingBox().minX(), 405);

    // The tap hits the gap and passes through, as does the one on the disabled menu. The drag
    // begins on left and lifts on right, which alone fires.
    tap({400, 300});
    drag({390, 300}, {20, 0});
    menu->setEnabled(false);
    tap({390, 300});
    EXPECT_THAT(witness->take(), ElementsAre("right"));
    EXPECT_EQ(witness->touchesPassed, 2);
    EXPECT_FALSE(right->getSelectedImage()->isVisible());
}

TEST_F(Ui, ScrollViewFollowsADragAlongItsAxisWithoutSwallowing) {
    ScrollView* view = addScrollView({200, 1000});
    drag({150, 250}, {30, -120});
    EXPECT_NEAR(view->getContentOffset().y, -120, 0.01);
    EXPECT_EQ(view->getContentOffset().x, 0);
    EXPECT_THAT(witness->take(), ElementsAre("lifted", "stop"));
    EXPECT_EQ(witness->touchesPassed, 1);

    drag({150, 350}, {0, -120});
    EXPECT_NEAR(view->getContentOffset().y, -120, 0.01) << "a drag that begins outside the window";
}

TEST_F(Ui, FlungContentCoastsAndStopsUnderTheNextFinger) {
    ScrollView* view = addScrollView({5000, 200}, ScrollDirection::Horizontal);
    fling({280, 200}, {-150, 0});
    run(0.2f);
    // The finger moved the content by 150; the other 200 come from coasting after the lift.
    EXPECT_LT(view->getContentOffset().x, -350);
    EXPECT_THAT(witness->take(), ElementsAre("lifted"));
    run(3);
    EXPECT_THAT(witness->take(), ElementsAre("stop"));

    fling({280, 200}, {-150, 0});
    touches.began(0, {200, 200});
    const Point caught = view->getContentOffset();
    run(1);
    EXPECT_EQ(view->getContentOffset(), caught);
}

TEST_F(Ui, ContentResistsBeyondItsEndsAndSpringsBack) {
    ScrollView* view = addScrollView({200, 500});
    drag({150, 150}, {0, 100});
    // Content of 500 in a window of 200 may lie from -300 to 0. Beyond an end it follows at 0.4 of
    // the finger's way, here 40 of 100, and springs back only after the lift.
    EXPECT_NEAR(view->getContentOffset().y, 40, 0.01);
    run(1);
    EXPECT_EQ(view->getContentOffset().y, 0);

    fling({150, 290}, {0, -250});
    run(2);
    EXPECT_EQ(view->getContentOffset().y, -300);

    view->setContentSize({200, 80});
    view->setContentOffset({0, 33});
    tap({150, 150});
    run(1);
    EXPECT_EQ(view->getContentOffset().y, 33) << "neither setting an offset nor a tap clamps";
    // Content 80 high rests at 200 - 80 = 120, where it touches the top of the window.
    drag({150, 150}, {0, -20});
    run(1);
    EXPECT_EQ(view->getContentOffset().y, 120) << "short content rests at the top";
}

TEST_F(Ui, SwitchingTouchesOffEndsADrag) {
    ScrollView* view = addScrollView({200, 500});
    slide({150, 150}, {0, 100});
    // Counts as the lift. The later move and end of the same finger change nothing, although
    // touches are on again by then, so the lift is noted once.
    view->setTouchEnabled(false);
    touches.moved(0, {150, 100});
    view->setTouchEnabled(true);
    touches.ended(0, {150, 100});
    run(1);
    EXPECT_EQ(view->getContentOffset().y, 0);
    EXPECT_THAT(witness->take(), ElementsAre("lifted", "stop"));
}

/// Cell 0 has no height, and the others are 50 high.
class Cells : public Object, public TableViewDataSource {
public:
    int numberOfCells(TableView*) override { return count; }
    Size cellSizeAtIndex(TableView*, int index) override { return {200, index == 0 ? 0 : 50}; }
    TableViewCell* cellAtIndex(TableView* table, int) override {
        // Asks for a used cell first, so made counts only the cells that reuse could not supply.
        if (TableViewCell* used = table->dequeueCell()) return used;
        ++made;
        return TableViewCell::create();
    }

    int count = 101;
    int made = 0;
};

TEST_F(Ui, TableOpensAtItsTopAndReportsTapsInEitherOrder) {
    const Ref cells = make<Cells>();
    for (const FillOrder order : {FillOrder::BottomUp, FillOrder::TopDown}) {
        TableView* table = scene->addChild(TableView::create(cells, {200, 200}, order));
        table->setDelegate(witness);
        // The window shows four rows. Bottom-up, cell 100 is at the top and 97 in the fourth row,
        // and a drag by 100 moves two rows on, to 98. Top-down, cell 0 takes no room, so the same
        // taps find 1, 4 and then 3. The drags report no cell.
        tap({100, 190});
        tap({100, 10});
        drag({100, 20}, {0, 100});
        tap({100, 190});
        // The next table takes the same place, so this one must not stay to hear its touches.
        table->removeFromParent();
    }
    EXPECT_THAT(witness->take(), ElementsAre("cell 100", "cell 97", "cell 98", "cell 1", "cell 4", "cell 3"));
}

TEST_F(Ui, TableReusesItsCellsAndKeepsItsPlaceOnReload) {
    const Ref cells = make<Cells>();
    TableView* table = scene->addChild(TableView::create(cells, {200, 200}));
    table->setDelegate(witness);
    for (int stroke = 0; stroke < 10; ++stroke) drag({100, 10}, {0, 150});
    EXPECT_LE(cells->made, 8);

    cells->count += 10;
    table->reloadData();
    // The place is kept as a distance from the top, 10 x 150 = 1500, although the new cells change
    // topOffset().
    EXPECT_NEAR(table->getContentOffset().y, table->topOffset() + 1500, 0.1);

    cells->count = 3;
    table->reloadData();
    // Three cells make two rows, from y = 100 to 200: the first tap hits cell 2, and the second
    // falls below the content.
    tap({100, 190});
    tap({100, 50});
    EXPECT_THAT(witness->take(), ElementsAre("cell 2"));
}

TEST_F(Ui, OneFieldHoldsTheKeyboardAndReportsOnlyRealChanges) {
    bool open = false;
    Keyboard::setListener([&](bool now) { open = now; });
    TextField* first = addField("1");
    TextField* second = addField("2");

    // A detach without the keyboard and a second attach change nothing, so neither is reported.
    // Attaching second makes first let go before it, and removing second closes the keyboard, so
    // the last text reaches neither field.
    first->detachWithIME();
    first->attachWithIME();
    first->attachWithIME();
    second->attachWithIME();
    Keyboard::insertText("b");
    EXPECT_TRUE(open);
    second->removeFromParent();
    Keyboard::insertText("c");
    EXPECT_FALSE(open);
    EXPECT_THAT(witness->take(), ElementsAre("attach 1", "detach 1", "attach 2", "detach 2b"));
}

TEST_F(Ui, FieldIsEditedByWholeCharacters) {
    TextField* field = addField("");
    field->attachWithIME();
    Keyboard::deleteBackward();
    EXPECT_EQ(field->getString(), "");
    EXPECT_EQ(field->shownText(), "hint");

    // The tab is dropped on entry, and one deletion takes all four bytes of the last character.
    Keyboard::insertText("é\t龙🐉");
    Keyboard::deleteBackward();
    EXPECT_EQ(field->shownText(), "é龙");

    // A line break ends the editing: the text before it is kept, the rest is dropped, and the
    // field gives up the keyboard.
    Keyboard::insertText("!\nlost");
    EXPECT_EQ(field->getString(), "é龙!");
    EXPECT_FALSE(field->isAttached());

    // A text set from elsewhere may hold invalid bytes: each goes alone, and the character before it stays.
    field->setString("é\x80\xbf");
    field->attachWithIME();
    Keyboard::deleteBackward();
    EXPECT_EQ(field->getString(), "é\x80");
    Keyboard::deleteBackward();
    EXPECT_EQ(field->getString(), "é");
}

// Puts the layout file in a folder named after the process, so that parallel runs do not clash.
// previousRoot_ is read at construction, before load changes the root, and is put back at the end.
class UiLayout : public Ui {
protected:
    ~UiLayout() override {
        Files::setResourceRoot(previousRoot_);
        std::filesystem::remove_all(folder_);
    }

    UILayer* load(std::string_view json) {
        std::filesystem::create_directories(folder_);
        std::ofstream(folder_ + "/layout.json") << json;
        Files::setResourceRoot(folder_);
        UILayer* layer = scene->addChild(UILayer::create(0));
        layer->load("layout.json");
        return layer;
    }

private:
    const std::string previousRoot_ = Files::resourceRoot();
    const std::string folder_ = ::testing::TempDir() + "tarnox-layout-" + std::to_string(getpid());
};

TEST_F(UiLayout, WidgetsArePlacedFromTheCentreAndTakeTouchesThroughTheirLayer) {
    UILayer* layer = load(R"({"x": 300, "y": 200, "width": 400, "height": 100, "children": [
        {"type": "label", "name": "count", "text": "7", "align": "left", "x": 100},
        {"type": "button", "name": "go", "image": "up.png", "pressed": "down.png", "x": -150}]})");
    // Children are placed from their parent's centre, so the label is at 300 + 100 = 400. Aligned
    // left, it begins there: 403 hits and 397 misses.
    EXPECT_TRUE(layer->getWidgetByName("count")->hitTest({403, 200}));
    EXPECT_FALSE(layer->getWidgetByName("count")->hitTest({397, 200}));

    UIWidget* button = layer->getWidgetByName("go");
    button->onPress(witness->noting<Node*>("press"));
    button->onRelease(witness->noting<Node*>("release"));
    // The button's centre is at 300 - 150 = 150. The tap gives press and release; the drag lifts
    // 150 points away and gives only press.
    tap({147, 197});
    drag({150, 200}, {150, 0});
    EXPECT_THAT(witness->take(), ElementsAre("press", "release", "press"));
    EXPECT_EQ(witness->touchesPassed, 0);

    // No widget lies at the centre of the layout, so this touch passes, as do those on the button
    // switched off and under a hidden parent.
    tap({300, 200});
    button->setTouchEnabled(false);
    tap({150, 200});
    button->setTouchEnabled(true);
    button->getParent()->setVisible(false);
    tap({150, 200});
    EXPECT_THAT(witness->take(), IsEmpty());
    EXPECT_EQ(witness->touchesPassed, 3);
}

TEST_F(UiLayout, ABrokenLayoutIsEmptyAndLogged) {
    std::string nested;
    // The 20,000 objects left open try the depth that the reader can take, as well as a text that
    // stops too early.
    for (int depth = 0; depth < 20000; ++depth) nested += R"({"name": "go", "children": [)";
    for (const std::string& json : {std::string(R"({"name": "go", "x": )"), nested}) {
        int warnings = 0;
        log::setSink([&](log::Level level, std::string_view) { warnings += level == log::Level::Warning; });
        // An unknown name still yields a widget and not null; having no parent shows that it is
        // not part of the layout.
        EXPECT_EQ(load(json)->getWidgetByName("go")->getParent(), nullptr);
        EXPECT_GT(warnings, 0);
    }
}

}  // namespace
}  // namespace engine
