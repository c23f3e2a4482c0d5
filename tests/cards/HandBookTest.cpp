/*
 * Opens the card handbook with data from the practice server and checks which touches count: on
 * the list, on a card's page and on the button that shows a card in the chat. The fixture owns one
 * PALADIN of color 2, and the tests start from openHeroes(), which leaves the player on the list
 * of normal cards.
 */
#include "cards/handbook/HandBookCard.h"
#include "cards/handbook/HandBookLayer.h"
#include "social/chat/ChatHelper.h"
#include "tests/cards/CardJourney.h"
#include "widget/Card.h"

namespace tarnox {
namespace {

class HandBook : public CardJourney {
protected:
    // The map is fetched from the server directly and turned into text and back, because the scene
    // takes the engine's Dictionary and not the server's own JSON type.
    Player& openHeroes() {
        const Dictionary data = Dictionary::parse(practice::compactJson(server.send("card/card_map")["data"]));
        return player.signIn().show(HandBookLayer::scene(data)).tap(textOf("System_normal_card"));
    }
    // Levels count from 0 but the images from 1, so level 3 of type "a" is
    // btn_icon_evo_4_type_a.png.
    static Look levelTab(int level, const char* type) {
        return image(format("Res/book/btn_icon_evo_%d_type_%s.png", level + 1, type));
    }

    const int paladin = own(PALADIN, 2);
    const Look paladinIcon = image("Res/icon/i207-1.png");
    const Look burstArt = image("Res/card/big/b207.png");
};

TEST_F(HandBook, OnlyATapOnAnOwnedCardOpensItsPage) {
    // The first icon belongs to a card that is not owned, and the second touch slides 40 down from
    // an owned one. Neither may ask for a card's details.
    openHeroes().picture("cards/handbook").tap(image("Res/race/i201.png")).dragBy(paladinIcon, {0, 40});
    EXPECT_TRUE(server.requests("card/card_detail").empty());
    player.tap(textOf("System_magic_card")).picture("cards/handbook-magic");
    player.tap(textOf("System_king_card")).picture("cards/handbook-leaders");
    player.tap(textOf("System_normal_card")).tap(paladinIcon);
    EXPECT_EQ(server.lastRequest().number("user_card_id"), paladin);
    EXPECT_TRUE(player.tap(back).sees(paladinIcon));
}

TEST_F(HandBook, ThePageShowsTheLevelsReachedAndTheBurstArt) {
    const practice::CardTemplate& kind = practice::cardTemplate(PALADIN);
    // The card has reached level 2. Tapping the tab of level 3 changes nothing, so the health
    // stays that of level 0, with which the page opens.
    openHeroes().tap(paladinIcon).tap(levelTab(3, "a"));
    EXPECT_EQ(player.find<Card>().getHP(), kind.statsAt(0).health);
    player.tap(levelTab(2, "b")).picture("cards/handbook-page");
    EXPECT_EQ(player.find<Card>().getHP(), kind.statsAt(2).health);

    const Point face = centerOf(player.find<Card>());
    // Two touches that must not turn the card: one that moves by just 5, and one that begins
    // elsewhere and ends on the face. A stroke of 30 that starts on the face does it, and choosing
    // a level turns it back.
    EXPECT_FALSE(player.dragBy(face, {5, 0}).drag(Point(700, 200), face).sees(burstArt));
    EXPECT_TRUE(player.dragBy(face, {0, 30}).picture("cards/handbook-burst").sees(burstArt));
    EXPECT_FALSE(player.tap(levelTab(1, "b")).sees(burstArt));
}

TEST_F(HandBook, AShownCardGoesToTheWorldChat) {
    openHeroes().tap(paladinIcon).tap(image("Res/achat/show.png"));
    EXPECT_TRUE(player.sees(textOf("IS_SHOW", "")));
    // The message may be sent later than the tap. The test stops here if it never comes, since the
    // lines below read that request.
    ASSERT_TRUE(server.waitFor("chat/send"));
    const practice::Request shown = server.lastRequest("chat/send");
    EXPECT_EQ(shown.number("card_id"), paladin);
    EXPECT_EQ(shown.number("recv_uid"), ChatHelper::WORLD_CHANNEL);
}

}  // namespace
}  // namespace tarnox
