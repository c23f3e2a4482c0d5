/*
 * Plays the deck screens from the list through the editor to the save, with a simulated player who
 * taps and drags and a practice server that records the requests. The fixture adds one spare card
 * beside the battle deck of three, and its helpers move cards between the two rows and return the
 * ids that a save sent. Those ids are in slot order with the leader last, so a deck of three saves
 * four. Replies are edited before a screen is opened, because opening it is what asks for them.
 */
#include <climits>

#include "Helper/Seams.h"
#include "cards/PickerView.h"
#include "cards/decks/CardScene.h"
#include "cards/decks/EditCardGroup.h"
#include "cards/decks/NoGroupCardsLayer.h"
#include "engine/input/TouchDispatcher.h"
#include "server/world/Army.h"
#include "tests/cards/CardJourney.h"
#include "widget/CUItem.h"

namespace tarnox {
namespace {

using practice::Failure;
using Ids = std::vector<int>;

class Decks : public CardJourney {
protected:
    Player& edit() { return player.open(TARGET_CARD).tap(button("group_edit")); }
    // The spare row lies near y 90 and the deck row near y 380, so a lift of 280 carries a card
    // from one to the other.
    Player& putIn(int id) { return player.dragBy(cell(id), {90, 280}); }
    // The deck row may be scrolled, so the card is brought into sight first; a drag has to start
    // on it.
    Player& takeOut(int id) {
        return player.scrollTo(cell(id), {200, 0}, Point(480, 380)).dragBy(cell(id), {90, -280});
    }
    // Returns what was sent and not what is drawn. An unchanged deck is sent as well.
    Ids saveDeck() {
        player.tap(button("icon_save"));
        return server.lastRequest("card/save_card_group").numbers("user_card_group_idx");
    }

    /// Opens the guard deck's editor on the player's own deck data.
    void editGuardDeck() {
        // The player's own deck data stands in for the guard deck. It also becomes the reply to
        // guild/edit_guard_card, so a save from this editor is answered with the data the scene
        // was opened with.
        practice::Record data = server.send("card/user_card_group")["data"];
        data["group"][0]["king_id"] = king;
        server.replaceReply("guild/edit_guard_card", data);
        player.signIn().show(CardScene::scene(Dictionary::parse(practice::compactJson(data)), true));
    }

    // Initialised after the base constructor has cut the collection down to the king and the deck,
    // so this card is kept and belongs to no deck.
    const int spare = own(PIKEMAN);
};

TEST_F(Decks, ANewDeckGetsItsLeaderAndCardsAndThenFights) {
    me.setLevel(10);
    me.hasNewCard = true;
    const int queen = own(104);
    player.open(TARGET_CARD).picture("cards/decks").tap(text("Deck 2"));
    // Opening the card screen is enough to clear the mark for new cards.
    EXPECT_FALSE(playerState().getHasNewCard());
    EXPECT_TRUE(player.tap(button("group_edit")).sees(textOf("Card_setupKing")));
    // An empty deck is refused on the screen itself: the message appears, no request goes out and
    // the battle deck stays the first one.
    player.tap(button("icon_set"));
    EXPECT_TRUE(player.sees(textOf("Card_cannotEmptyGroup")));
    EXPECT_TRUE(server.requests("card/set_battle_card").empty());
    EXPECT_EQ(me.battleDeckIndex, 0);

    player.tap(button("leader_select")).tap(cell(queen)).picture("cards/leader").tap(button("icon_ok"));
    player.tap(text("Deck 2")).tap(button("group_edit"));
    putIn(spare);
    putIn(deck[1]);
    // deck[1] is in the battle deck too, so one card may serve in several decks.
    EXPECT_EQ(saveDeck(), (Ids{spare, deck[1], queen}));
    // Its first cards gave the deck its id: opened again, it holds them.
    player.tap(button("group_edit"));
    // Two cards and the leader.
    EXPECT_EQ(saveDeck().size(), 3U);
    EXPECT_EQ(server.requests("card/save_card_group").size(), 2U);

    player.tap(button("icon_set"));
    // The army is built from the server's player, so this shows that the choice arrived there. It
    // keeps the king apart, hence two cards where the save sent three ids.
    const practice::Army army = practice::Army::of(me);
    EXPECT_EQ(army.king.id, queen);
    EXPECT_EQ(army.cards.size(), 2U);
    EXPECT_EQ(player.count(image("Res/common/common_list_item_conner_focus.png")), 1);
}

TEST_F(Decks, WithoutABattleDeckTheButtonsWaitForARow) {
    // With the mark taken from the first deck, no row is chosen when the list opens. The three
    // taps must then send nothing, so the last request is still the one that loaded the list.
    server.editReply("card/user_card_group", [](practice::Record& data) { data["group"][0]["battle"] = 0; });
    player.open(TARGET_CARD).tap(button("icon_set")).tap(button("leader_select")).tap(button("group_edit"));
    EXPECT_EQ(server.lastRequest().command(), "card/user_card_group");
    EXPECT_TRUE(player.sees(a<CardScene>()));
}

TEST_F(Decks, CardsAreSavedInSlotOrderWithTheLeaderLast) {
    me.setLevel(1);
    const int late = own(KNIGHT, 2);
    for (const int cid : {208, 219, 225, 230, 301}) own(cid);
    edit().picture("cards/editor");
    // The spare row ends where the back button's seat begins, so that no card lies under the button.
    const auto& spareRow = dynamic_cast<const NoGroupCardsLayer&>(player.find(a<NoGroupCardsLayer>()));
    EXPECT_LE(spareRow.getView()->worldBoundingBox().maxX(),
              player.find(image("Res/common/common_panel_right_bottom_type_1.png")).worldBoundingBox().minX());
    putIn(spare);
    takeOut(deck[0]);
    putIn(late).picture("cards/editor-changed");
    EXPECT_TRUE(player.sees(text("4/6")));
    EXPECT_EQ(playerState().getCardNestCount(), 2);
    // The row closes up when a card leaves and new cards join at its end. Three cards and the
    // spare, less deck[0], plus `late`, make the four of six slots, in this order.
    EXPECT_EQ(saveDeck(), (Ids{deck[1], deck[2], spare, late, king}));
    EXPECT_FALSE(player.sees(a<EditCardGroup>()));
}

TEST_F(Decks, ADeckClaimsOnlyTheCardsThatListItsOwnId) {
    server.editReply("card/user_card_group", [](practice::Record& data) {
        int index = 0;
        // The entries go to deck[0], deck[1], deck[2] and the spare, in that order. The deck's id
        // is 1: "12" and "21," contain the digit but not the id, while "3,1" and "1" list it.
        // Searching the text for "1" would claim all four.
        for (const char* group : {"12", "21,", "3,1", "1"}) data["card"][index++]["group"] = group;
    });
    edit();
    EXPECT_EQ(saveDeck(), (Ids{deck[2], spare, king}));
}

TEST_F(Decks, AMissedDropACancelledTouchAndAFullDeckLeaveTheCardInItsRow) {
    // This drop ends far below the deck row.
    edit().dragBy(cell(spare), {40, 45});
    // Here the card is already over the deck row when the touch is cancelled, so the cancel must
    // not count as a drop. It must return to its row exactly once.
    player.press(cell(spare)).moveTo(Point(300, 380));
    Director::shared().getTouchDispatcher().cancelAll();
    EXPECT_EQ(player.settle().count(cell(spare)), 1);
    EXPECT_EQ(saveDeck().size(), 4U);

    // A limit of 3 is just reached, and a limit of 2 is already exceeded by the three cards.
    // Neither lets another card in, and the lower one does not push out a card that the deck
    // already holds.
    for (const int limit : {3, 2}) {
        server.editReply("card/user_card_group",
                         [=](practice::Record& data) { data["group"][0]["card_limit"] = limit; });
        edit();
        EXPECT_TRUE(putIn(spare).sees(cell(spare)));
        EXPECT_EQ(saveDeck().size(), 4U);
    }
}

// A slot is a tile of the row, so a wild number of slots must not become as many tiles.
TEST_F(Decks, AWildNumberOfSlotsStillOpensTheEditor) {
    server.editReply("card/user_card_group", [](practice::Record& data) {
        data["group"][0]["card_limit"] = INT_MAX;
        data["user"]["level_open_card"] = Json::Value(Json::arrayValue);
        for (int i = 0; i < 3; ++i)
            data["user"]["level_open_card"].append(practice::Record{{"level", 99}, {"card_limit", INT_MAX}});
    });
    edit().picture("cards/deck-wild-slots");
    // The wild limit must not change what the deck holds: three cards and the leader.
    EXPECT_EQ(saveDeck().size(), 4U);
}

// The deck list does not scroll, so rows below the screen's edge would never be seen.
TEST_F(Decks, AListOfThousandsOfDecksShowsTheRowsThatFitOnTheScreen) {
    server.editReply("card/user_card_group", [](practice::Record& data) {
        // The remainder keeps the source among the first three decks, while the list grows by
        // 5000.
        for (int copy = 0; copy < 5000; ++copy) data["group"].append(data["group"][copy % 3]);
    });
    player.open(TARGET_CARD).picture("cards/decks-thousands");
    const int rows = player.count(a<CUItem>().inside(a<CardScene>()));
    // Bounds are used instead of an exact number, so the test does not depend on how many rows the
    // screen has room for.
    EXPECT_GE(rows, 3);
    EXPECT_LT(rows, 10);
    EXPECT_TRUE(player.tap(text("Deck 2")).sees(text("Deck 2")));
}

TEST_F(Decks, LeavingAsksOnlyAboutAnotherSetOfCardsAndCanBeTriedAgain) {
    edit();
    takeOut(deck[0]);
    // The card returns at the end of the row, so the order differs but the set is the same.
    // Leaving must then close the editor without a question.
    EXPECT_FALSE(putIn(deck[0]).tap(back).sees(a<EditCardGroup>()));

    player.tap(button("group_edit"));
    for (const int id : deck) takeOut(id);
    // Agreeing to save an empty deck brings the message and keeps the editor open, so the next
    // step can still put a card in.
    EXPECT_TRUE(player.tap(back).picture("cards/leave").tap(yes).sees(textOf("Card_groupMustOneCard")));
    server.fail("card/save_card_group", Failure::httpStatus(500));
    // The save fails with status 500 and the editor has to stay, or the changes would be lost.
    EXPECT_TRUE(putIn(spare).tap(back).tap(yes).sees(a<EditCardGroup>()));
    // Declining the save leaves the editor.
    EXPECT_FALSE(player.tap(back).tap(no).sees(a<EditCardGroup>()));
    // The empty deck, the failed save and the declined one must all leave the server's deck as it
    // was, order included.
    EXPECT_EQ(me.battleDeck().cards, deck);
}

TEST_F(Decks, TheSpareRowIsSortedAndDrawsOnlyTheCardsInSight) {
    for (int copy = 0; copy < 30; ++copy) own(ARCHER, 1);
    const int strongest = own(PALADIN);
    // The tap beside the picker closes it without a choice, so the row is not yet sorted and the
    // strongest card is still out of sight.
    edit().tap(textOf("Card_strengthenTopdown")).picture("cards/picker").tap(Point(100, 300));
    EXPECT_FALSE(player.sees(a<PickerView>()));
    EXPECT_FALSE(player.sees(cell(strongest)));
    player.tap(textOf("Card_strengthenTopdown")).tap(textOf("Card_starsTopdown"));
    // Sorted by stars from the top, the strongest card is the first in the row, at the left edge.
    EXPECT_LT(centerOf(player.find(cell(strongest))).x, 100);

    // A slow scroll is no tap, and leaves no card in sight without its picture.
    player.press(Point(800, 90)).moveTo(Point(180, 90), 4).wait(0.3f).release().settle();
    EXPECT_FALSE(player.sees(a<CardDetail>()));
    int drawn = 0;
    for (Node* node : a<CardItem>().findAll()) {
        auto& item = dynamic_cast<CardItem&>(*node);
        // The search also finds the cards of the deck row, which are not part of this count.
        if (item.getRow() != CardItem::Row::Spare) continue;
        drawn += item.hasPicture();
        // A card may lack its picture only while it lies wholly off the screen.
        EXPECT_TRUE(item.hasPicture() || !item.worldBoundingBox().intersects({{}, visibleSize()}));
    }
    // Nine of the 32 spare cards: the 30 copies, the strongest and the fixture's own.
    EXPECT_EQ(drawn, 9);
}

TEST_F(Decks, InTheTutorialOnlySpareCardsMoveAndOnlyDeckCardsOpen) {
    player.signIn();
    // Set only after the sign-in, which therefore runs outside the tutorial.
    Seams::hooks().isGuide = [] { return true; };
    edit().tap(cell(spare));
    EXPECT_FALSE(player.sees(a<CardDetail>()));
    const Point place = centerOf(player.find(cell(deck[2])));
    // The second drag starts from the noted place and not from the card, so it tries a sideways
    // move at the spot where the card must still be.
    player.dragBy(cell(deck[2]), {90, -280}).dragBy(place, {300, 0});
    EXPECT_EQ(centerOf(player.find(cell(deck[2]))), place);
    EXPECT_TRUE(player.tap(cell(deck[2])).sees(a<CardDetail>()));
    closeDetail();
    putIn(spare);
    // The spare card did move: four cards and the leader.
    EXPECT_EQ(saveDeck().size(), 5U);
}

TEST_F(Decks, ACardThatIsSoldOrResolvedIsNotOfferedAgain) {
    const int rare = own(PALADIN);
    const int gold = me.gold;
    const int essence = me.essence;
    EXPECT_FALSE(edit().tap(cell(spare)).sees(button("icon_resolve")));
    // Declining the sale returns to the open detail, from which the next tap can sell.
    EXPECT_TRUE(player.tap(button("icon_sell")).tap(no).sees(a<CardDetail>()));
    player.tap(button("icon_sell")).picture("cards/sell-one").tap(yes);
    player.tap(cell(rare)).picture("cards/detail-buttons").tap(button("icon_resolve")).tap(yes);
    // The sale and the resolving together bring 300 gold; the essence comes to 50.
    EXPECT_EQ(playerState().getGold(), gold + 50 + 250);
    EXPECT_EQ(playerState().getEssence(), essence + 50);

    // The first pass looks at the editor as it stands, the second after leaving and reopening it.
    // Both must show just the three deck cards, so the two that are gone may not return from older
    // data.
    for (int visit = 0; visit < 2; ++visit) {
        EXPECT_EQ(player.count(a<CardItem>()), 3);
        player.tap(back).tap(button("group_edit"));
    }
}

TEST_F(Decks, AStrengthenedCardComesBackAndItsSacrificeLeavesEvenTheDeckRow) {
    // The same template as deck[2], which makes it usable as the sacrifice.
    const int copy = own(215);
    edit();
    // The copy is put in the deck row first but not saved, so the strengthening has to remove it
    // from there and not only from the spare row.
    putIn(copy).tap(cell(deck[2])).tap(button("icon_upgrade"));
    player.tap(button("icon_reset_card")).tap(image("Res/card_frame/big/frame_base_level_0.png"));
    player.picture("cards/editor-strengthen").tap(button("icon_upgrade"));
    EXPECT_EQ(server.lastRequest("card/card_evolve_result").text("from"), "group");
    admire();
    closeDetail().tap(back);
    EXPECT_EQ(player.find<CardDetail>().getCard().getInt("color"), 1);
    // The only other copy has been used up, so there is nothing left to strengthen the card with.
    EXPECT_FALSE(player.sees(button("icon_upgrade")));

    closeDetail();
    // The cell in the row must carry the new record too, not just the popup.
    EXPECT_EQ(dynamic_cast<CardItem&>(player.find(cell(deck[2]))).getCard().getInt("color"), 1);
    EXPECT_EQ(saveDeck(), (Ids{deck[0], deck[1], deck[2], king}));
}

TEST_F(Decks, TheDetailOffersOnlyWhatCanBeDoneWithTheCard) {
    // Row 2 never offers resolving or selling. Colour 3 turns the plain upgrade into the top one,
    // and colour 4 or no material leaves none. The lock takes away the top upgrade and resolving,
    // but not the plain upgrade or selling: {1, 3, 1, true} keeps only "icon_sell ".
    const struct {
        int row, color, material;
        bool locked;
        std::string buttons;
    } cases[] = {
        {2, 0, 1, true, "icon_upgrade "},
        {2, 0, 0, false, ""},
        {2, 3, 1, false, "icon_upgrade_top "},
        {2, 3, 1, true, ""},
        {2, 4, 1, false, ""},
        {1, 0, 1, false, "icon_resolve icon_sell "},
        {1, 3, 1, false, "icon_upgrade_top icon_resolve icon_sell "},
        {1, 3, 1, true, "icon_sell "},
    };
    player.signIn();
    playerState().setVariationNum(1);
    for (const auto& [row, color, material, locked, buttons] : cases) {
        playerState().setIsVariationLock(locked);
        playerState().setIsResolveLock(locked);
        CardDetail* popup =
            CardDetail::show({{"scene_type", 5}, {"card_type", row}, {"color", color}, {"material", material}});
        std::string shown;
        // The order of the names and the space after each must match the strings in `cases`.
        for (const std::string name : {"icon_upgrade", "icon_upgrade_top", "icon_resolve", "icon_sell"}) {
            if (player.sees(button(name))) shown += name + " ";
        }
        EXPECT_EQ(shown, buttons) << "row " << row << ", colour " << color;
        // Otherwise the buttons of this popup would still be seen in the next case.
        popup->removeFromParent();
    }
}

TEST_F(Decks, TheGuardDeckKeepsItsRowsOverALeaderChoiceAndOwnsItsDetail) {
    const int queen = own(104);
    const int sold = own(ARCHER);
    editGuardDeck();
    // The spare card is not saved before the leader is chosen, so the changed row has to survive
    // the trip to the leader screen and back.
    putIn(spare).picture("cards/guard-deck").tap(button("leader_select")).tap(cell(queen)).tap(button("icon_ok"));
    player.tap(cell(sold)).tap(button("icon_sell")).tap(yes);
    // The three deck cards and the spare one; the sold card must be gone.
    EXPECT_EQ(player.count(a<CardItem>()), 4);

    player.tap(button("icon_save"));
    const auto request = server.lastRequest("guild/edit_guard_card");
    EXPECT_EQ(request.number("king_id"), queen);
    EXPECT_EQ(request.numbers("card_idx"), (Ids{deck[0], deck[1], deck[2], spare, queen}));
    EXPECT_EQ(CardScene::getInstance(), nullptr);
}

TEST_F(Decks, TheServerRefusesWhatWouldBreakADeck) {
    const auto save = [](Ids ids) { return practice::Record{{"user_card_group", 1}, {"user_card_group_idx", ids}}; };
    // Sent straight to the server, past the checks of the screens. The saves have no card beside
    // the leader, a card twice, an unowned id, and the leader first instead of last. The sales
    // include the king, one card twice, and the cards of the battle deck. The last request
    // strengthens a card with one of another template that is in the battle deck.
    const std::pair<const char*, practice::Record> requests[] = {
        {"card/save_card_group", save({king})},
        {"card/save_card_group", save({spare, spare, king})},
        {"card/save_card_group", save({9999, king})},
        {"card/save_card_group", save({king, spare})},
        {"card/sale_card_result", {{"user_card_idx", Ids{spare, king}}}},
        {"card/sale_card_result", {{"user_card_idx", Ids{spare, spare}}}},
        {"card/sale_card_result", {{"user_card_idx", deck}}},
        {"card/card_evolve_result", {{"main_card_id", spare}, {"vice_card_id", deck[0]}}},
    };
    for (const auto& [command, parameters] : requests) EXPECT_EQ(server.send(command, parameters)["code"], 500);
    // A refusal must change nothing, not even in part: the sale of the spare card together with
    // the king may not take the spare card.
    EXPECT_EQ(me.battleDeck().cards, deck);
    EXPECT_TRUE(owns(spare));
}

}  // namespace
}  // namespace tarnox
