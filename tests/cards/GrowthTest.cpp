/*
 * Plays the card growth screens through a simulated player and compares what they show with what a
 * practice server receives and stores. A test sets up its cards, gold and materials in `me`, the
 * account on the server's side, before it enters a screen, then chains taps and reads the result
 * from the screen, from the last request and from `me`. The helpers build on one another: pick()
 * fills the main slot, tapSacrificeSlot() the second one, and succeed() runs an upgrade through to
 * the closed detail page. Several tests compare playerState() with `me`, to show that client and
 * server agree after a change.
 */
#include "cards/choice/CardScrollLayer.h"
#include "cards/choice/SelectCardLayer.h"
#include "cards/growth/EvolveCardlayer.h"
#include "engine/scene/ProgressTimer.h"
#include "server/features/Growth.h"
#include "tests/cards/CardJourney.h"
#include "widget/CUPopupLayer.h"
#include "widget/ShieldLayer.h"

namespace tarnox {
namespace {

using practice::Failure;
using practice::Item;
using Ids = std::vector<int>;

class CardGrowth : public CardJourney {
protected:
    // Without hero stones an upgrade has to use up a copy of the card, so a test that wants stones
    // must set their number itself.
    CardGrowth() { me.items[Item::HeroStone] = 0; }

    Player& enter(const std::string& entry) { return player.open(TARGET_STRENG).tap(textOf("Streng_card_" + entry)); }
    Player& pick(int id) { return player.tap(button("icon_reset_card")).tap(cell(id)).tap(button("icon_ok")); }
    Player& tapSacrificeSlot() { return player.tap(textOf("Streng_choose_sacrifices_card")); }
    // The upgrade button has two images, depending on the screen. The one in sight is tapped, so
    // tests can call this from the growth screens and from the editor alike.
    Player& upgrade() {
        return player.tap(button(player.sees(button("icon_upgrade")) ? "icon_upgrade" : "icon_upgrade_top"));
    }
    // Fits only an upgrade that goes through without a question, since it answers none. It ends
    // with the detail page closed, ready for the next upgrade.
    void succeed() {
        upgrade();
        admire();
        closeDetail();
    }
    // This finds the latest upgrade even if other requests have followed it.
    practice::Request lastUpgrade() const { return server.lastRequest("card/card_evolve_result"); }

    /// Makes the next variation fail unless it is fully blessed.
    void loadTheDice() {
        while (practice::Dice(server.world().dice).below(100) != 99) server.world().dice.below(100);
    }
    // The cast is to a reference, so an image that is no ProgressTimer throws and fails the test
    // instead of giving a wrong percentage.
    float gauge(const std::string& name) {
        return dynamic_cast<ProgressTimer&>(player.find(image("Res/evo/" + name + ".png"))).getPercentage();
    }
    // The ids come in the order of the row, so comparing them checks the sorting as well as the
    // choice of cards.
    Ids offered() {
        Ids ids;
        for (const auto& item : player.find<CardScrollLayer>().getItems()) ids.push_back(item->getCardId());
        return ids;
    }
};

// The last command must still be the one named here after both locked entries were tapped; a
// request of another kind sent by either tap would replace it.
TEST_F(CardGrowth, LockedEntriesOnlyExplainThemselves) {
    me.setLevel(5);
    enter("evolve").picture("cards/hub-locked");
    EXPECT_TRUE(player.sees(text(practice::lockedText(practice::Unlock::Variation))));
    player.tap(image("Res/pop/pop_btn_isee.png")).tap(textOf("Streng_card_resolve"));
    EXPECT_EQ(server.lastRequest().command(), "card/user_card_strengthen");
}

// The hero starts at color 1 and reaches 3 by two upgrades. The first takes the copy picked by
// hand, the second the remaining one, which the test never picks: the screen has to move on to it
// by itself.
TEST_F(CardGrowth, ACardIsStrengthenedWithTheChosenCopyAndThenWithTheNext) {
    const int hero = own(DUELLIST, 1);
    const int plain = own(DUELLIST);
    const int precious = own(DUELLIST, 1);
    const int gold = me.gold;
    EXPECT_EQ(player.open(TARGET_STRENG).picture("cards/hub").count(text("!")), 1);
    player.tap(textOf("Streng_card_streng")).picture("cards/strengthen-empty");
    EXPECT_TRUE(upgrade().sees(textOf("Streng_please_choose_main_card")));

    player.tap(textOf("Streng_choose_main_card")).tap(cell(hero)).picture("cards/main-choice").tap(button("icon_ok"));
    tapSacrificeSlot().tap(cell(precious)).tap(button("icon_ok")).picture("cards/strengthen");
    // The chosen copy has color 1, and its use must be confirmed. Answering no leaves the choice
    // in place, so the next tap on upgrade asks again.
    upgrade().tap(no);
    upgrade().tap(yes).wait(1).picture("cards/absorb");
    EXPECT_EQ(lastUpgrade().number("vice_card_id"), precious);
    admire().picture("cards/strengthened");
    closeDetail();

    succeed();
    EXPECT_EQ(lastUpgrade().number("vice_card_id"), plain);
    EXPECT_EQ(me.card(hero).color, 3);
    // Color 3 is the end of strengthening; from there a card goes on by variation. No copies are
    // left either, so the row of main cards is empty and the mark counted at the start is gone.
    EXPECT_TRUE(upgrade().sees(textOf("Streng_top_level_to_evolve")));
    player.tap(button("icon_reset_card"));
    EXPECT_EQ(offered(), Ids{});
    EXPECT_EQ(player.tap(button("icon_ok")).tap(back).tap(back).count(text("!")), 0);
    // The two upgrades cost 800 and 1200 gold. The upgrade that was declined and the one at the
    // top level must cost nothing, or this sum would not match.
    EXPECT_EQ(me.gold, gold - 800 - 1200);
    EXPECT_EQ(playerState().getGold(), me.gold);
}

// The hero climbs from color 0 to 3 in three steps: two are paid with stones, which the screen
// counts down as 2 and 1, and the third takes the copy because the stones are used up.
TEST_F(CardGrowth, StonesStandInForACopyUntilTheyRunOut) {
    me.items[Item::HeroStone] = 3;
    const int hero = own(PIKEMAN);
    const int copy = own(PIKEMAN);
    enter("streng").tap(button("icon_reset_card"));
    EXPECT_GT(offered().size(), 2U);
    player.tap(textOf("Card_canStrengthen_onlyMaterial"));
    EXPECT_EQ(offered(), (Ids{hero, copy}));
    player.tap(button("icon_ok")).picture("cards/material").tap(image("Res/res/sitem-1.png").nth(0));
    EXPECT_TRUE(player.sees(text("Hero stone")));

    closeDetail();
    // Leaving the choice of a sacrifice without taking a card must not block the way to the
    // material, which is chosen right after.
    tapSacrificeSlot().tap(back).picture("cards/material-declined").tap(textOf("Streng_choose_material_card"));
    for (const int uses : {2, 1}) {
        EXPECT_TRUE(player.sees(textOf("Streng_material_count", uses)));
        succeed();
        // An id of 0 tells the server that no card is given up. In the last step it is the other
        // way round: the material is 0 and the copy goes.
        EXPECT_EQ(lastUpgrade().number("vice_card_id"), 0);
    }
    EXPECT_TRUE(owns(copy));
    succeed();
    EXPECT_EQ(lastUpgrade().number("material"), 0);
    EXPECT_EQ(me.card(hero).color, 3);
}

// With 1499 gold the first upgrade is refused. With 9000 the leader's first upgrade passes and the
// second stops for lack of material, although gold is plentiful and two copies were provided.
TEST_F(CardGrowth, ALeaderNeedsSealsAndEveryCardGold) {
    me.items[Item::KingSeal] = 3;
    me.card(king).color = 1;
    for (int copy = 0; copy < 2; ++copy) own(me.king().cid);
    const int lone = own(PALADIN, 2);
    own(PALADIN, 1);
    me.gold = 1499;
    enter("streng");
    pick(lone);
    EXPECT_TRUE(upgrade().sees(textOf("Streng_no_enough_coin")));

    me.gold = 9000;
    // The gold was changed on the server's side, so the screens are left and entered again before
    // the next attempt.
    player.tap(back).tap(back);
    enter("streng");
    pick(king).picture("cards/strengthen-leader");
    succeed();
    EXPECT_TRUE(upgrade().sees(textOf("Streng_no_enough_material")));
    // Three upgrades were tapped but one request arrived: missing gold and missing material are
    // both noticed before anything is sent.
    EXPECT_EQ(server.requests("card/card_evolve_result").size(), 1U);
}

// The three failures are a refusal by the server, an HTTP error and an answer without data. After
// each the shield that blocks input must be gone, and the count of three requests proves that the
// button worked again every time.
TEST_F(CardGrowth, AnUpgradeThatComesToNothingCanBeTriedAgain) {
    const int hero = own(PIKEMAN);
    own(PIKEMAN);
    enter("streng");
    pick(hero);
    for (const Failure& failure : {Failure::refusal("Not now"), Failure::httpStatus(500), Failure::noData()}) {
        server.fail("card/card_evolve_result", failure);
        EXPECT_FALSE(upgrade().sees(a<ShieldLayer>()));
    }
    EXPECT_EQ(server.requests("card/card_evolve_result").size(), 3U);
    // A finger that slides off the button has started nothing.
    player.dragBy(button("icon_upgrade"), {-200, 0});
    EXPECT_TRUE(tapSacrificeSlot().sees(a<SelectCardLayer>()));
}

// The blessing starts at 40. The failed attempt adds 20, which makes 60, and the first purchase
// brings the second gauge to 80. Another purchase of 20 makes 100, and then even the loaded roll
// cannot make the variation fail.
TEST_F(CardGrowth, AFailedVariationFeedsTheBlessingAndABoughtOneSucceeds) {
    const int hero = own(DUELLIST, 3);
    const int first = own(DUELLIST);
    const int second = own(DUELLIST);
    me.state<practice::Blessings>().earned[4] = 40;
    enter("evolve");
    pick(hero);
    loadTheDice();
    EXPECT_TRUE(upgrade().sees(textOf("Streng_evolve_failure")));
    // A failed variation still uses up its sacrifice, which is why a second copy is needed for the
    // next attempt.
    EXPECT_FALSE(owns(first));
    EXPECT_EQ(gauge("evo_bless_progress"), 60);

    player.tap(button("diamond_blessing")).picture("cards/blessing").tap(yes);
    // Opening the sacrifice choice and leaving it again must not lose the blessing just bought;
    // the gauge is read afterwards.
    tapSacrificeSlot();
    EXPECT_EQ(offered(), Ids{second});
    player.tap(back).wait(2).picture("cards/variation");
    EXPECT_EQ(gauge("evo_bless_progress_temp"), 80);
    EXPECT_TRUE(player.tap(button("diamond_blessing")).sees(textOf("Streng_popup_buy_blessing", 40, 4)));

    player.tap(yes);
    loadTheDice();
    upgrade();
    admire().picture("cards/varied");
    closeDetail();
    EXPECT_EQ(me.card(hero).color, 4);
    EXPECT_TRUE(upgrade().sees(textOf("Streng_top_level")));
}

// Both sacrifices are lost to failed variations. After the first, the row may offer just the
// survivor; after the second, the screen must report that no copy is left instead of sending a
// card that is gone.
TEST_F(CardGrowth, AVariationThatFailsInTheEditorDoesNotOfferItsSacrificeAgain) {
    me.card(deck[2]).color = 3;
    const int first = own(215);
    const int second = own(215);
    player.open(TARGET_CARD).tap(button("group_edit")).tap(cell(deck[2])).tap(button("icon_upgrade_top"));
    loadTheDice();
    upgrade();
    // Which copy the editor takes first is left open, so the test looks up the one that remains.
    const int left = owns(first) ? first : second;
    tapSacrificeSlot();
    EXPECT_EQ(offered(), Ids{left});

    player.tap(back);
    loadTheDice();
    upgrade();
    EXPECT_TRUE(upgrade().sees(textOf("Streng_no_same_card")));
    player.tap(back);
    EXPECT_EQ(closeDetail().count(a<CardItem>()), 3);
}

// A second tap on choose_all clears the choice, which brings the count back to 0. Later the filter
// leaves the two PIKEMAN cards in the row, and it has to stay in force after one is sold: choosing
// all must then send `common` alone.
TEST_F(CardGrowth, ChooseAllSellsOnlyWhatTheFilterShowsAlsoAfterASale) {
    const int common = own(PIKEMAN);
    const int other = own(PIKEMAN);
    const int kept = own(KNIGHT);
    const int rare = own(PALADIN);
    const int gold = me.gold;
    enter("sale").tap(button("icon_ok")).tap(button("choose_all")).picture("cards/sell").tap(button("choose_all"));
    EXPECT_TRUE(player.sees(textOf("Streng_already_choose_num", 0)));
    player.tap(textOf("Card_showThreeUp"));
    EXPECT_EQ(offered(), (Ids{common, other, kept, rare}));

    player.tap(textOf("Card_siftcard")).tap(textOf("Card_star3")).tap(textOf("Card_star5")).picture("cards/filter");
    // Opening the filter and confirming it unchanged while a card is chosen must keep that choice,
    // because the sale that follows relies on it.
    player.tap(yes).tap(cell(other)).tap(textOf("Card_siftcard")).tap(yes).tap(button("icon_ok")).tap(yes);
    EXPECT_FALSE(owns(other));
    player.tap(button("choose_all")).tap(button("icon_ok")).picture("cards/sell-question").tap(yes);
    EXPECT_EQ(server.lastRequest().numbers("user_card_idx"), Ids{common});
    EXPECT_EQ(offered(), Ids{});
    EXPECT_EQ(playerState().getGold(), gold + 100);
    EXPECT_EQ(me.gold, gold + 100);
}

// The question names 2 cards and 68 essence, and the same 68 must arrive in the player's state.
// The card that was not tapped stays in the row.
TEST_F(CardGrowth, SeveralCardsAreResolvedAtOnce) {
    const Ids cards{own(KNIGHT), own(DUELLIST), own(PALADIN)};
    const int essence = me.essence;
    enter("resolve").tap(cell(cards[0])).tap(cell(cards[2])).picture("cards/resolve").tap(button("icon_ok"));
    EXPECT_TRUE(player.sees(textOf("Streng_sure_resolve", 2, 340, 68)));
    player.tap(yes);
    EXPECT_EQ(offered(), Ids{cards[1]});
    EXPECT_EQ(playerState().getEssence(), essence + 68);
    EXPECT_EQ(playerState().getGold(), me.gold);
}

TEST_F(CardGrowth, TheCarouselConfirmsTheCardThatItShowsInFocus) {
    for (int copy = 0; copy < 12; ++copy) own(PIKEMAN);
    // Since the confirmation never gets data, the carousel stays open and one test can try many
    // strokes.
    server.fail("card/choose_evolve_card", Failure::noData(), practice::PracticeServer::ALWAYS);
    enter("streng").tap(button("icon_reset_card"));
    const Ids ids = offered();

    // The row moves twice as far as the finger, coasts a quarter further, and snaps on beyond 0.3 of a card.
    const std::pair<int, int> strokes[] = {{-18, 0}, {-25, 1}, {200, 0}, {-300, 5}, {-700, 11}, {70, 10}};
    for (const auto& [way, focus] : strokes) {
        player.dragBy(Point(way < 0 ? 300 : 100, 200), {way, 0}).tap(button("icon_ok"));
        EXPECT_EQ(server.lastRequest().number("user_card_id"), ids[focus]) << "after " << way;
        EXPECT_EQ(player.count(textOf("Streng_click_to_detail").inside(cell(ids[focus]))), 1);
        // Counted once inside the focused cell and once overall, the hint cannot also be on a
        // neighbour.
        EXPECT_EQ(player.count(textOf("Streng_click_to_detail")), 1);
    }
    player.tap(textOf("Streng_click_to_detail"));
    EXPECT_EQ(player.find<CardDetail>().getCard().getInt("id"), ids[10]);
}

// A movement of 9 must still count as a tap and must not scroll the row, or the later taps would
// choose other cards. The indexes rise, so the order of tapping is also the order in the row.
TEST_F(CardGrowth, ATapChoosesTheTappedCardEvenWithATremblingFinger) {
    for (int copy = 0; copy < 30; ++copy) own(PIKEMAN);
    enter("sale");
    const Ids ids = offered();
    Ids tapped;
    for (const int index : {0, 1, 3, 6, 9, 11}) {
        tapped.push_back(ids[index]);
        player.dragBy(cell(ids[index]), {-9, 0});
    }
    player.tap(button("icon_ok")).tap(yes);
    EXPECT_EQ(server.lastRequest().numbers("user_card_idx"), tapped);
}

}  // namespace
}  // namespace tarnox
