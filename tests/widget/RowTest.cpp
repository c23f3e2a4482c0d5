/*
 * Checks list rows, tiles, tabs and the scrolling list that holds them. ListScreen is the delegate
 * and callback target for them all and turns what it hears into short lines such as "select 0", in
 * the order of arrival. The first tests move a finger and compare those lines, where the distance
 * dragged decides between a tap and nothing. The later ones build the many row layouts, stack them
 * with exhibit() and look for pictures, texts and colours. startTutorial() changes the touch rules
 * for the rest of a test.
 */
#include <gmock/gmock.h>

#include "Helper/NativeCache.h"
#include "Helper/Seams.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "tests/support/Journey.h"
#include "widget/CUItem.h"
#include "widget/CUItemButton.h"
#include "widget/CUTab.h"
#include "widget/ControlBtnNoSwallow.h"
#include "widget/Layout.h"
#include "widget/RowList.h"

namespace tarnox {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr std::string_view ICON = "Res/common/common_default_avatar.png";
constexpr std::string_view SMALL_ICON = "Res/btn/main_btn_back.png";
constexpr std::string_view LARGE_ICON = "Res/common/common_loading_bg.png";

/// Notes what its rows, tiles and tabs report, by their tags.
class ListScreen : public Layer, public CUItemDelegate, public CUTabDelegate {
public:
    // Reads the state after the row has changed it, so a tap that turns the row off is noted as
    // "deselect".
    void itemDidSelected(CUItem* row) override { note(row->getSelected() ? "select" : "deselect", row->getTag()); }
    void itemButtonClick(Node* child) override { note("child", child->getTag()); }
    void selectTab(int index) override { note("tab", index); }
    void pressed(Node* sender) { note("press", sender->getTag()); }
    void rowTapped(int index) { note("row", index); }

    // Hands over the lines and starts afresh, so an assertion sees just what was reported since
    // the last call.
    std::vector<std::string> take() { return std::exchange(heard_, {}); }

private:
    void note(const std::string& what, int number) { heard_.push_back(what + " " + std::to_string(number)); }

    std::vector<std::string> heard_;
};

class Rows : public Journey {
protected:
    // The screen has to exist before makeRows() and makeTile() run, since both hand it to what
    // they build.
    void SetUp() override {
        player.signIn();
        screen = make<ListScreen>();
        addSubPageBackground(*screen);
        player.show(screen);
    }

    // There is no way back to the normal rules here, so a test checks those first and calls this
    // afterwards.
    static void startTutorial() {
        Seams::hooks().isGuide = [] { return true; };
    }

    // A row's tag is its index, which is why the expected lines can name rows by number.
    std::vector<CUItem*> makeRows(int count) {
        std::vector<CUItem*> rows;
        for (int i = 0; i < count; ++i) {
            rows.push_back(CUItem::createPropsItem(ICON, format("Item %d", i), "Of some use"));
            rows.back()->setTag(i);
            rows.back()->setDelegate(screen);
        }
        return rows;
    }

    CUItemButton* makeTile(int tag) {
        // Presses go straight to ListScreen::pressed, not through the delegate that rows use.
        auto* tile =
            CUItemButton::createStreng({screen.get(), &ListScreen::pressed}, ICON, format("Tile %d", tag), "Go");
        tile->setTag(tag);
        return tile;
    }

    /// The list fills the lower 400 points of the screen.
    template <class Row>
    RowList* addList(const std::vector<Row*>& rows, RowStacking stacking = {}) {
        RowList* list = screen->addChild(RowList::create({0, 400}, stacking));
        list->setRows(rows);
        return list;
    }

    /// Drags from the middle of the screen and tells whether anything was reported.
    bool reportsDrag(Point way) {
        player.dragBy(screenCenter(), way);
        // Also empties the log, so that successive calls do not see each other's lines.
        return !screen->take().empty();
    }

    /// Shows layouts one under another, takes their picture and leaves them there.
    void exhibit(std::string_view name, const std::vector<Node*>& rows) {
        // The previous set goes first. Counts made after a call therefore cover the rows of that
        // call and not those shown earlier in the test.
        if (exhibit_) exhibit_->removeFromParent();
        exhibit_ = screen->addChild(Node::create());
        float top = screen->height();
        // Rows hang from their top edge, each starting where the one above ends, whatever their
        // heights.
        for (Node* row : rows) {
            place(*exhibit_, row, {.at = Point{screen->center().x, top}, .anchor = anchors::TOP});
            top -= row->height();
        }
        player.picture(format("widget/%s", name));
    }

    Ref<ListScreen> screen;

private:
    Node* exhibit_ = nullptr;
};

TEST_F(Rows, ATapTogglesTheRowAndADragDoesNot) {
    CUItem* row = place(*screen, makeRows(1)[0], {.at = screenCenter()});
    player.tap(text("Item 0"));
    EXPECT_TRUE(player.sees(image("Res/common/common_list_item_680_type_a.png")));
    player.tap(text("Item 0"));
    EXPECT_THAT(screen->take(), ElementsAre("select 0", "deselect 0"));

    // The limit is a straight distance of 15, which itself is already too far. Moving 11 both ways
    // is about 15.6 and fails, although neither direction alone comes near the limit.
    EXPECT_TRUE(reportsDrag({14.9, 0}));
    EXPECT_FALSE(reportsDrag({-15, 0}));
    EXPECT_FALSE(reportsDrag({11, 11}));
    // Starts 3 points outside the row and ends inside it; a touch belongs to the place where it
    // began.
    player.dragBy(leftOf(*row, 3), {6, 0});
    EXPECT_THAT(screen->take(), IsEmpty());

    startTutorial();
    // In the tutorial the limit itself still counts as a tap, and anything beyond it does not.
    EXPECT_TRUE(reportsDrag({-15, 0}));
    EXPECT_FALSE(reportsDrag({-15.1, 0}));
    // After setMe() even a touch without movement does nothing.
    row->setMe();
    EXPECT_FALSE(reportsDrag({}));
}

TEST_F(Rows, ATapOnTheButtonChildLeavesTheSelectionAlone) {
    const std::vector<Node*> gifts{CUTools::GetIcon("i101", 0, 1), CUTools::GetIcon("i101", 0, 2)};
    CUItem* row = place(*screen, CUItem::createPacks("Pack", "", true, gifts, 11), {.at = screenCenter(), .tag = 7});
    row->setDelegate(screen);
    // The second icon acts as the button and reports its tag, 11. The first is plain decoration,
    // so its tap falls to the row with tag 7.
    player.tap(centerOf(*gifts[1])).tap(centerOf(*gifts[0]));
    EXPECT_THAT(screen->take(), ElementsAre("child 11", "select 7"));
}

TEST_F(Rows, WhatIsScrolledOutOfAListOrHiddenTakesNoTaps) {
    const std::vector<CUItem*> rows = makeRows(8);
    auto* button = ControlBtnNoSwallow::create(ICON, {screen.get(), &ListScreen::pressed});
    place(*rows[0], button, {.at = rows[0]->center()});
    RowList* list = addList(rows);
    // Moves row 0 above the visible part. Its button keeps a position there, and a tap on that
    // spot must be ignored.
    list->scrollToRow(1);
    player.tap(centerOf(*button));

    // New rows replace the old ones, so the same question is put to tiles.
    list->setRows(std::vector{makeTile(0), makeTile(1), makeTile(2), makeTile(3), makeTile(4), makeTile(5)});
    list->scrollToRow(1);
    player.tap(centerOf(*list->getRow(0)));
    // Row 1 is in view, so hiding the list is the one reason for this tap to fail. The check that
    // follows covers the three taps of the test.
    list->setVisible(false);
    player.tap(centerOf(*list->getRow(1)));
    EXPECT_THAT(screen->take(), IsEmpty());
}

TEST_F(Rows, ATapWhereTwoRowsOverlapGoesToTheNearerOne) {
    const std::vector<CUItem*> rows = makeRows(3);
    // A pitch of 0.8 sets rows 0.8 of their height apart, so neighbours overlap by a fifth. The
    // point halfway between two centres lies in both, and 3 points up or down decide which centre
    // is nearer.
    const RowList* list = addList(rows, {.pitch = 0.8f});
    EXPECT_NEAR(rows[0]->worldBoundingBox().maxY(), list->height(), 0.1);
    const Point between = (centerOf(*rows[0]) + centerOf(*rows[1])) * 0.5f;
    player.tap(between + Point{0, 3}).tap(between - Point{0, 3});
    EXPECT_THAT(screen->take(), ElementsAre("select 0", "select 1"));
    player.picture("widget/row-list");
}

TEST_F(Rows, DraggingAListByItsRowsTilesOrButtonsScrollsAndPressesNothing) {
    const std::vector<CUItem*> rows = makeRows(6);
    auto* button = ControlBtnNoSwallow::create(ICON, {screen.get(), &ListScreen::pressed});
    // The row's own touch is off, so a touch here concerns the button and the list.
    place(*rows[0], button, {.at = rows[0]->center(), .tag = 9})->setTouchPriority(-20);
    rows[0]->setTouchEnabel(false);
    // Spelled out as nodes because rows and tiles are mixed; the row type could not be deduced
    // from them.
    RowList* list = addList(std::vector<Node*>{rows[0], makeTile(1), rows[2], rows[3], rows[4], rows[5]});

    // The cast gives the three handles one common type. Whichever kind of child the finger starts
    // on, the list must follow it by the full 40 points.
    for (const Node* handle : {static_cast<Node*>(button), list->getRow(1), list->getRow(2)}) {
        const float before = list->getContentOffset().y;
        player.dragBy(centerOf(*handle), {0, 40});
        EXPECT_NEAR(list->getContentOffset().y, before + 40, 0.1);
    }
    EXPECT_THAT(screen->take(), IsEmpty());

    // Undoes the scrolling of the loop, which has moved the button away from its first place.
    list->scrollToTop();
    // The button allows 15 points and refuses 15.1, so one press is expected from the two drags.
    player.dragBy(centerOf(*button), {15, 0}).dragBy(centerOf(*button), {15.1, 0});
    EXPECT_THAT(screen->take(), ElementsAre("press 9"));
}

TEST_F(Rows, AListStacksScrollsAndRefills) {
    const std::vector<CUItem*> rows = makeRows(30);
    // With their own touch off, the rows leave the tap to the list, which reports the row's index
    // through rowTapped.
    for (CUItem* row : rows) row->setTouchEnabel(false);
    const float rowHeight = rows[0]->height();
    RowList* list = addList(rows, {.pitch = 1.1f, .bottomMargin = 0.5f, .order = FillOrder::BottomUp});
    list->onRowTapped({screen.get(), &ListScreen::rowTapped});
    // Filled from the bottom, a higher index lies higher up. The distance between centres is the
    // pitch times the row height.
    EXPECT_NEAR(centerOf(*rows[29]).y - centerOf(*rows[28]).y, 1.1f * rowHeight, 0.1);
    // A row far outside the view is not active in the scene.
    EXPECT_FALSE(rows[0]->isRunning());
    player.tap(text("Item 29"));

    list->scrollToRow(10);
    // Remembered before the row goes: row 9 must end up in this very place, and a tap there must
    // name it.
    const Point place = centerOf(*rows[10]);
    list->removeRow(rows[10]);
    player.tap(place);
    EXPECT_NEAR(centerOf(*rows[9]).y, place.y, 0.1);

    list->scrollToRow(0);
    // Margins are measured in row heights, so the lowest row starts half a row above the edge. The
    // tap at y 5 lands in that empty strip and adds no line.
    EXPECT_NEAR(rows[0]->worldBoundingBox().minY(), 0.5f * rowHeight, 0.1);
    player.tap(Point{100, 5});
    EXPECT_THAT(screen->take(), ElementsAre("row 29", "row 9"));

    list->clear();
    EXPECT_FALSE(player.sees(textContaining("Item")));
    // Two rows fit, so the list refuses touches even with a margin of five rows below them.
    EXPECT_FALSE(addList(makeRows(2), {.bottomMargin = 5, .stillWhenAllFit = true})->isTouchEnabled());
}

TEST_F(Rows, DuringTheTutorialAListStandsStillAndReportsOnlyTheRowThatWasPressed) {
    RowList* list = addList(makeRows(8));
    list->onRowTapped({screen.get(), &ListScreen::rowTapped});
    startTutorial();
    // Both drags begin on row 1, and one report comes out of them. It names the pressed row and
    // not row 0, over which the second drag ends, and the rows add no "select" of their own.
    player.dragBy(text("Item 1"), {60, -30}).drag(text("Item 1"), text("Item 0"));
    EXPECT_EQ(list->getContentOffset().y, list->topOffset());
    EXPECT_THAT(screen->take(), ElementsAre("row 1"));
}

TEST_F(Rows, ATileActsOnATapWhileTheClientIsNotBusy) {
    CUItemButton* tile = place(*screen, makeTile(1), {.at = screenCenter()});
    // Tiles measure each direction by itself: 14.9 both ways is about 21 in a straight line and
    // still counts, while 15 in one direction does not.
    EXPECT_TRUE(reportsDrag({14.9, 14.9}));
    EXPECT_FALSE(reportsDrag({0, 15}));
    // False means that the flag was free and is now taken. It has to be given back below, or the
    // tutorial checks would fail for that reason.
    EXPECT_FALSE(playerState().Lock());
    EXPECT_FALSE(reportsDrag({}));
    playerState().unLock();

    startTutorial();
    // The tutorial forgives a long way sideways. Up or down the press is lost even though the
    // finger stays within the tile's height.
    EXPECT_TRUE(reportsDrag({200, 0}));
    EXPECT_FALSE(reportsDrag({0, tile->height() / 2 - 10}));
}

TEST_F(Rows, TabsHighlightOneReportEveryTapAndShieldTheList) {
    const std::vector<CUItem*> rows = makeRows(1);
    // Lies directly under the tabs, so a tap that slipped through them would show up as "select
    // 0".
    place(*screen, rows[0], {.at = onScreen(0.5, 0.8)});
    // Set before the tabs are made; the count appears as a badge on them.
    playerState().setFriendApplyCount(3);
    CUTab* tabs = place(*screen, CUTab::createFriend({"Friends", "Requests", "Gifts"}), {.at = onScreen(0.5, 0.8)});
    tabs->setDelegate(screen);
    tabs->setTitle("Requests (3)", 1);
    const Look current = image("Res/common/common_tab_current.png");
    EXPECT_EQ(player.find(current).getParent()->getTag(), 0);
    EXPECT_TRUE(player.sees(text("3")));

    // The second tab is found by its first title until it is current, and by the new one
    // afterwards. Tapping it again reports it again. The third tap lands one point inside the
    // lower edge, beside any title, and must be held back from the row.
    player.tap(text("Requests")).tap(text("Requests (3)")).tap(below(*tabs, -1));
    EXPECT_THAT(screen->take(), ElementsAre("tab 1", "tab 1"));
    EXPECT_EQ(player.count(current), 1);
    rows[0]->removeFromParent();
    player.picture("widget/tabs");
}

TEST_F(Rows, GeneralLayouts) {
    CUItem* setting = CUItem::createSetItem(ICON, "Music [x]", "Plays in every screen");
    setting->cutover(false);
    // Switched off and on again, the title has to end with the word for the open state where [x]
    // stood.
    setting->cutover(true);
    CUItem* read = CUItem::createMailItem(SMALL_ICON, "Your shard was taken", "Morgana", "2025-03-11 08:15:00");
    read->mask();
    exhibit("rows-general",
            {setting, CUItem::createHelpItem(ICON, "Feedback", "Tell us what you think"),
             CUItem::createMailItem(SMALL_ICON, "Welcome back", "Aldric", "2025-03-12 11:40:00"), read});
    EXPECT_TRUE(player.sees(text("Music " + tr("Widget_open"))));
    EXPECT_TRUE(player.sees(image("Res/system/system_btn_on.png")));
    // Two letters are on show, and the one passed through mask() must have lost its mark for new
    // mail.
    EXPECT_EQ(player.count(image("Res/common/common_list_item_conner_new.png")), 1);
    EXPECT_EQ(player.find(text("2025-03-11 08:15:00")).getColor(), palette::GREY);

    CUItem* playing = CUItem::createCardItemNormal("i101", 2, 3, "Deck 1", "Rallying Cry");
    playing->setPlay(true);
    CUItem* locked = CUItem::createCardItemDisabled(25);
    CUItem* empty = CUItem::createCardItemDisabled(0);
    exhibit("rows-decks", {playing, CUItem::createCardItemNormal("", 0, 0, "Deck 2", ""), locked, empty});
    EXPECT_EQ(player.count(image("Res/common/common_list_item_conner_focus.png")), 1);
    EXPECT_FALSE(locked->isTouchEnabled());
    // Both rows come from the same method: with 25 the row takes no touches, with 0 it does.
    EXPECT_TRUE(empty->isTouchEnabled());
}

TEST_F(Rows, AchievementBarsStartAtTheSamePlaceWhateverTheirLength) {
    const struct {
        int state, progress, goal, percent;
    } cases[] = {{1, 1, 3, 33}, {2, 7, 5, 100}, {3, 5, 5, 100}, {1, 0, 0, 100}};
    // One of three gives a whole 33 percent, seven of five stops at 100, and a goal of 0 counts as
    // full, so nothing may divide by it.
    std::vector<Node*> rows;
    for (const auto& [state, progress, goal, percent] : cases) {
        rows.push_back(
            CUItem::createAchievementItem(SMALL_ICON, state, state, "Collector", "Own many cards", progress, goal, 20));
    }
    exhibit("rows-achievements", rows);

    const float start = player.find(a<ProgressTimer>()).boundingBox().minX();
    for (int i = 0; i < std::ssize(cases); ++i) {
        const auto& bar = dynamic_cast<ProgressTimer&>(player.find(a<ProgressTimer>().nth(i)));
        EXPECT_EQ(bar.getPercentage(), cases[i].percent);
        // width() is the length of a full bar, while the box ends where the filled part ends.
        // Going back from there by the filled length must lead to the same start in every row: a
        // bar 300 long at 33 percent ends 99 points after it.
        EXPECT_NEAR(bar.boundingBox().maxX() - bar.width() * bar.getPercentage() / 100, start, 1);
    }
    EXPECT_EQ(player.count(image("Res/honor/honor_diamond_type_b.png")), 2);
    EXPECT_FALSE(player.sees(text("5/5")));
}

TEST_F(Rows, PlayerLayouts) {
    const auto friendRow = [](std::string_view name, int intimacy) {
        return CUItem::createFriendsItem("i101", 1, 0, name, "Last seen 2025-03-11", "Lv. 42", intimacy);
    };
    exhibit("rows-friends", {friendRow("Close", 1), friendRow("Known", 0), friendRow("Stranger", 2)});
    EXPECT_EQ(player.find(text("Close")).getColor(), palette::YELLOW);
    // The middle row is the odd one out: with 0 its name stands further right than with 2.
    EXPECT_GT(player.find(text("Known")).getPositionX(), player.find(text("Stranger")).getPositionX());

    // Makes new icons on every call, because a node can hang under one parent only and both rows
    // below need a set.
    const auto gifts = [] {
        return std::vector<Node*>{CUTools::GetIcon("i101", 0, 2), CUTools::GetIcon("i101", 0, 4)};
    };
    exhibit("rows-gifts", {CUItem::createMemberItem("Aldric", ICON, 42, "03-11", "Elder", 1200, nullptr),
                           CUItem::createFriendsGift(ICON, -1, -1, "Morgana", "Seen 2025-03-11", 1, gifts(), 0),
                           CUItem::createPacks("Reach level 20", "3 days left", false, gifts(), 0)});
    EXPECT_TRUE(player.sees(textOf("Item_contribution_sum", 1200)));

    CUItem* own = CUItem::createArenaItemNormal("i101", 2, 3, "You", "Rank 12", "", 40);
    own->setMe();
    CUItem* beaten = CUItem::createArenaItemNormal("i101", 2, 3, "Beaten", "Rank 13", "", 39);
    beaten->setDisabled();
    exhibit("rows-opponents", {own, beaten, CUItem::createMemberItem("New", ICON, 1, "", "", -1, nullptr)});
    EXPECT_EQ(player.find(textOf("Widget_level", 40)).getColor(), palette::WHITE);
    // The last row passes -1 and an empty date; those lines must be left out and not printed with
    // such values.
    EXPECT_FALSE(player.sees(textOf("Item_contribution_sum", -1)));
    EXPECT_FALSE(player.sees(textOf("Item_last_login", "")));

    CUItem* selected = CUItem::createArenaItemChampionRank("i101", 4, 5, "You", 55, 12400, 4);
    selected->setSelected(true);
    exhibit("rows-rankings", {CUItem::createArenaItemIntegralRank("i101", 4, 5, "Aldric", 60, 23800, 1),
                              CUItem::createArenaItemOnlineRank("i101", 0, 4, "Morgana", "31 wins of 40", 3), selected,
                              CUItem::createArenaItemOnlineRank("i101", 0, 1, "Nobody", "No games", 0)});
    EXPECT_TRUE(player.sees(image("Res/arena/ranking_bg_3.png")));
    // The places are 1, 3, 4 and 0. The fourth background has to serve twice, for place 4 and for
    // the row without a place.
    EXPECT_EQ(player.count(image("Res/arena/ranking_bg_4.png")), 2);
}

TEST_F(Rows, OfferLayouts) {
    constexpr std::string_view GOODS_IMAGE = ICON;
    constexpr std::string_view CURRENCY = "Res/res/resource_jh.png";
    exhibit("rows-items", {CUItem::createMallItem(GOODS_IMAGE, "Potion", "Refills strength", CURRENCY, 50, 3, 5),
                           CUItem::createMallItem(GOODS_IMAGE, "Elixir", "Refills power", CURRENCY, 1200, 0, 5),
                           CUItem::createMallItem(GOODS_IMAGE, "Key", "Opens a chest", CURRENCY, 10),
                           CUItem::createMallItem(GOODS_IMAGE, "Heap of diamonds", "300 and 30 more", "$4.99")});
    EXPECT_EQ(player.find(textOf("Widget_buy_times", 3, 5)).getColor(), palette::GREEN);
    EXPECT_EQ(player.find(textOf("Widget_buy_times", 0, 5)).getColor(), palette::RED);
    // The third item is made without a limit, so no line about purchases may appear with zeros in
    // it.
    EXPECT_FALSE(player.sees(textOf("Widget_buy_times", 0, 0)));

    exhibit("rows-cards", {CUItem::createMallItem("i101", 0, 4, "Iron Golem", "A sturdy guard", CURRENCY, 800),
                           CUItem::createMallPiecesItem("i101", 0, 4, "Golem shard X 3", "Ten make a card", "", 0),
                           CUItem::createMallItem("i101", 1, 4, "Iron Golem", 12, 140, 6, "", true)});
    EXPECT_EQ(player.count(tagged(CUItem::TAG_CARD_ICON)), 2);
    // Three rows, but just the first names a currency; the other two pass an empty picture and
    // must not leave a blank one behind.
    EXPECT_EQ(player.count(tagged(CUItem::TAG_CURRENCY)), 1);

    constexpr std::string_view BANNER = "Res/common/level_gift_item_a.png";
    exhibit("rows-banners", {CUItem::createMallItem(BANNER, BANNER, "Summon", "One card", "Free", CURRENCY, 100),
                             CUItem::createMallItem(BANNER, BANNER, "Grand summon", "Ten cards", "", CURRENCY, 900)});
    // The text "Free" stands in place of the price of 100. The second banner has no such text and
    // shows its 900.
    EXPECT_FALSE(player.sees(text("100")));
    EXPECT_TRUE(player.sees(text("900")));
}

TEST_F(Rows, TileLayouts) {
    const ControlAction action{screen.get(), &ListScreen::pressed};
    exhibit("tiles-arena", {CUItemButton::createArenaNormal(action, LARGE_ICON, "Ladder", "Climb past other players"),
                            CUItemButton::createArenaHighlighted(action, LARGE_ICON, "Cup", "Season 3", "2 days left"),
                            CUItemButton::createArenaDisabled(action, LARGE_ICON, "Crown", "Season 4", "In 5 days")});
    player.tap(text("Crown")).tap(text("Cup"));
    // Both tiles are tapped and the disabled one must stay silent. The number of lines is compared
    // because these tiles were given no tags. take() also clears the log for the check at the end.
    EXPECT_EQ(screen->take().size(), 1u);

    exhibit("tiles-snatch",
            {CUItemButton::createSnatchHighlighted(action, LARGE_ICON, "Sun Orb", "Blaze Heal", 0),
             CUItemButton::createSnatchHighlighted(action, LARGE_ICON, "Moon Orb", "Frost", 3),
             CUItemButton::createSnatchDisabled(action, LARGE_ICON, "Star Orb", "Storm", "Opens at level 30")});
    // Nothing missing is announced in green as ready to merge; 3 missing pieces are counted in
    // red.
    EXPECT_EQ(player.find(textOf("Widget_can_merge")).getColor(), palette::GREEN);
    EXPECT_EQ(player.find(textOf("Widget_no_merge", 3)).getColor(), palette::RED);
    player.tap(text("Star Orb"));
    EXPECT_THAT(screen->take(), IsEmpty());
}

}  // namespace
}  // namespace tarnox
