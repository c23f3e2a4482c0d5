/*
 * Opens the forms of CUPopupLayer on a page, closes them as a player would and checks the answers
 * that come back. The fixture's answer() appends each reply to answers, so a test sees both its
 * value and how often it came. Other tests read the stored settings, the caller's own flags or the
 * words of a chat answer instead. The page underneath counts touches, which shows whether a popup
 * let one through.
 */
#include <gmock/gmock.h>

#include "tests/widget/KitPage.h"
#include "widget/RewardRow.h"

namespace tarnox {
namespace {

using ::testing::ElementsAre;

const Look OK = image("Res/pop/pop_btn_ok.png");
const Look CANCEL = image("Res/pop/pop_btn_cancel.png");
const Look I_SEE = image("Res/pop/pop_btn_isee.png");
const Look GO = image("Res/pop/pop_btn_go.png");

class Popup : public KitJourney {
protected:
    Popup() { openPage(); }

    // Bound to the page, like the other callbacks here. Appending instead of overwriting lets a
    // second reply show up as a failure.
    CUPopupLayer::Answer answer() {
        return {page.get(), [this](bool confirmed) { answers.push_back(confirmed); }};
    }

    std::vector<bool> answers;
};

Node* note(Size box = {400, 100}) {
    return makeLabel("The gates of the old keep stand open.", verdana(24).boxed(box, Align::Center, VAlign::Center));
}

std::vector<Dictionary> rewards() {
    return {{{"t", GAIN_GOLD}, {"v", 2500}, {"n", "Gold"}},
            {{"t", GAIN_CARD}, {"v", 3}, {"i", "i101"}, {"s", 2}, {"d", 101}, {"n", "The old king"}},
            {{"t", GAIN_CARD_PIECES}, {"v", 5}, {"i", "i102"}, {"s", 10}, {"n", "Pieces"}},
            {{"t", GAIN_AP}, {"v", 1}, {"i", "icon_energy"}, {"n", "Strength potion"}}};
}

TEST_F(Popup, EveryFormClosesItsOwnWayAndHidesTouchesFromThePage) {
    // An empty expected list means that the form was opened without a callback; the others must
    // answer exactly once, with false on a plain tap or a cancel.
    struct Case {
        const char* name;
        std::function<void()> open;
        std::optional<Look> exit;  // None: any tap.
        std::vector<bool> expected;
    };
    const Case cases[] = {
        {"notice", [] { CUPopupLayer::create("Your deck needs a leader before it can go into battle."); }, I_SEE, {}},
        {"delayed", [&] { CUPopupLayer::create(answer(), "No connection.", 0.5f); }, {}, {false}},
        {"tips",
         [] {
             CUPopupLayer::createTips("Rules", note({600, 300}));
         },
         {},
         {}},
        {"goods",
         [&] { CUPopupLayer::createGoods("Rewards", makeRewardRow(rewards(), {.nameSize = 24}), answer()); },
         I_SEE,
         {false}},
        {"goods-tips",
         [&] { CUPopupLayer::createGoodsTips("Chest", makeRewardRow(rewards()), "Needs 9 stars", answer()); },
         {},
         {false}},
        {"confirm", [&] { CUPopupLayer::create("Sell", "Sell this card?", answer()); }, OK, {true}},
        {"cost",
         [&] {
             CUPopupLayer::create("Reset", 120,
                                  "Reset the maze? Every chest is filled again, and every guard returns to its post.",
                                  answer());
         },
         CANCEL,
         {false}},
        {"feature", [&] { CUPopupLayer::create(note(), answer()); }, GO, {true}},
        {"close",
         [&] {
             // The two pictures are passed in by the caller, and the test finds the closing button
             // by the second one.
             CUPopupLayer::createWithClose(answer(), note(), "Res/pop/pop_btn_go.png",
                                           "Res/pop/btn_checkbox_locked.png");
         },
         image("Res/pop/btn_checkbox_locked.png"),
         {false}},
        {"stretched",
         [&] { CUPopupLayer::create(answer(), "Donate", note()); },
         image("Res/pop/btn_cancel.png"),
         {false}},
        {"wide",
         [&] {
             CUPopupLayer::createDefine(answer(), "Season rewards", note({600, 250}));
         },
         image("Res/pop/btn_ok.png"),
         {true}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        each.open();
        // Longer than the 0.5 seconds after which the delayed form appears.
        player.wait(0.6f).picture(std::string("widget/popup-") + each.name);
        each.exit ? player.tap(*each.exit) : player.tap(NOWHERE);
        EXPECT_FALSE(player.sees(a<CUPopupLayer>()));
        // Takes the answers out, so that the next case starts with an empty list.
        EXPECT_EQ(std::exchange(answers, {}), each.expected);
    }
    // Checked once for the whole loop: neither the taps on buttons nor those beside a window may
    // reach the page.
    EXPECT_EQ(page->touches, 0);
}

TEST_F(Popup, AQuestionIgnoresOutsideTapsAndAnswersOnce) {
    Settings::setBool("m_is_pop", true);
    CUPopupLayer::create("Sell", "Sell this card?", answer());
    player.settle().tap(NOWHERE);
    EXPECT_TRUE(answers.empty());

    // The position is worked out beforehand, because the second tap aims at the same place when
    // the button may already be gone.
    const Point button = centerOf(player.find(OK));
    player.tapQuickly(button).tap(button);
    EXPECT_THAT(answers, ElementsAre(true));
    // Set by hand before the popup opened; answering has to clear it.
    EXPECT_FALSE(Settings::getBool("m_is_pop"));
    EXPECT_EQ(page->touches, 0);
}

TEST_F(Popup, DoesNotComeBackFromUnderTheSceneThatItsAnswerPushed) {
    CUPopupLayer::create("Go", "Leave?", {page.get(), [] { Director::shared().pushScene(Scene::create()); }});
    player.tap(OK);
    // The pushed scene covers the popup while it is still closing. Back on the first scene, a few
    // frames later, the page must be the one child left.
    Director::shared().popScene();
    player.wait(3 * Player::FRAME);
    EXPECT_EQ(runningScene()->getChildren().size(), 1u);
}

TEST_F(Popup, TheWindowGrowsOnlyPastItsLimit) {
    // A content height of 220 still fits the normal window, and 220.5 already needs the big one.
    for (const auto& [height, window] :
         {std::pair{220.0, "Res/pop/pop_window_bg.png"}, {220.5, "Res/pop/pop_window_big_bg.png"}}) {
        CUPopupLayer::createTips("", makeBox({100, height}));
        player.waitFor(image(window)).tap(NOWHERE);
    }
}

TEST_F(Popup, TheCheckBoxIsStoredBeforeEvenACancel) {
    // The callback ignores its answer and reads the setting instead, so true proves that the tick
    // was stored before the callback ran.
    CUPopupLayer::createWithCheckBox("Your deck is not full.", "QUIET",
                                     {page.get(), [this] { answers.push_back(Settings::getBool("QUIET")); }});
    player.tap(textOf("Widget_no_tips")).picture("widget/popup-check").tap(I_SEE);
    EXPECT_THAT(answers, ElementsAre(true));
}

TEST_F(Popup, TheFilterFlipsItsFlagsEvenIfCancelled) {
    // The popup writes into this array directly, so the array has to outlive it. Tag 1000 plus an
    // index names a box: the taps clear flag 0 and set flag 6, which with flag 9 makes two
    // selected boxes. Cancelling does not turn them back.
    std::array flags{1, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    CUPopupLayer::createSiftCardOption(answer(), flags);
    player.tap(tagged(1000)).tap(tagged(1006)).picture("widget/popup-filter");
    EXPECT_EQ(player.count(image("Res/pop/btn_sale_checkbox_selected.png")), 2);
    player.tap(CANCEL);
    EXPECT_THAT(flags, ElementsAre(0, 0, 0, 0, 0, 0, 1, 0, 0, 1));
}

TEST_F(Popup, AutoBattleStaysLockedBelowItsLevel) {
    // One level short, the second box is locked although its setting is on. A locked box explains
    // itself and leaves that setting as it was.
    playerState().setLevel(playerState().getTrusteeshipLevel() - 1);
    Settings::setBool("TRUSTEESHIP_BATTLE", true);
    CUPopupLayer::createBattleOption(answer(), "Defeat the enemy leader within 20 turns.");
    // A drag that begins on the box must not tick it.
    player.dragBy(image("Res/pop/btn_checkbox_default.png"), {0, -60});
    EXPECT_FALSE(Settings::getBool("AUTO_BATTLE"));
    player.tap(image("Res/pop/btn_checkbox_default.png")).picture("widget/popup-battle");
    player.tap(image("Res/pop/btn_checkbox_locked.png"));
    EXPECT_TRUE(player.sees(textOf("Widget_autoBattle_open_tip", playerState().getTrusteeshipLevel())));
    player.tap(image("Res/pop/pop_btn_giveup.png"));
    EXPECT_THAT(answers, ElementsAre(false));
    EXPECT_TRUE(Settings::getBool("AUTO_BATTLE"));
    EXPECT_TRUE(Settings::getBool("TRUSTEESHIP_BATTLE"));

    playerState().setLevel(playerState().getTrusteeshipLevel());
    CUPopupLayer::createBattleOption(answer(), "");
    // Both settings are on by now, so two boxes are ticked; the last one belongs to
    // TRUSTEESHIP_BATTLE.
    player.tap(image("Res/pop/btn_checkbox_checked.png").nth(-1));
    EXPECT_FALSE(Settings::getBool("TRUSTEESHIP_BATTLE"));
}

TEST_F(Popup, AChatQuestionAnswersItsPayloadOrReturn) {
    std::vector<std::string> said;
    const CUPopupLayer::ChatAnswer hear{page.get(), [&](const std::string& word) { said.push_back(word); }};
    // The message contains a format sign and must appear letter for letter. A tap outside does not
    // close this form, so OK can still be pressed.
    CUPopupLayer::createChatPop("100%s", "42", hear, POPUP_CHAT_FRIEND);
    player.waitFor(textContaining("100%s")).tap(NOWHERE).picture("widget/popup-chat").tap(OK);
    CUPopupLayer::createChatPop("", "guild", hear, POPUP_CHAT_GUILD);
    player.tap(I_SEE);
    CUPopupLayer::createChatPop("", "card", hear, POPUP_CHAT_SHOW);
    player.tap(I_SEE);
    // The payload comes back for the friend form alone; the other two answer with the word
    // "return".
    EXPECT_THAT(said, ElementsAre("42", "return", "return"));
}

TEST_F(Popup, ARewardCardIsTappedWithoutClosingTheNotice) {
    int tappedCard = 0;
    // Takes "d" from the tapped gain, which is 101 for the card in rewards(). The notice's own
    // callback must stay silent, as the notice is still open.
    const Callback<const Dictionary&> tapped{page.get(),
                                             [&](const Dictionary& gain) { tappedCard = gain.getInt("d"); }};
    CUPopupLayer::createGoods("Rewards", makeRewardRow(rewards(), {.cardTapped = tapped}), answer());
    player.tap(image("Res/icon/i101-1.png"));
    EXPECT_EQ(tappedCard, 101);
    EXPECT_TRUE(answers.empty());
}

}  // namespace
}  // namespace tarnox
