/*
 * Builds cards in three sizes from small dictionaries, puts them on a page and checks what the
 * player sees: numbers and their colours, pictures and stars. The page comes from openPage(),
 * which signs in first, so the tests that place cards on it call that before anything else.
 * record() supplies the values, and text() and image() find the drawn result by its content. The
 * last test shows a plain coloured layer instead and compares captured pixels.
 */
#include <climits>
#include <utility>

#include "engine/render/TextureCache.h"
#include "engine/scene/ColorLayer.h"
#include "tests/support/Screen.h"
#include "tests/widget/KitPage.h"
#include "widget/CUSpriteMask.h"
#include "widget/Card.h"

namespace tarnox {
namespace {

using CardPicture = KitJourney;

constexpr int KING = 1, FIGHTER = 2, MAGIC = 3;

// Quality is one more than colour, so colours 0 to 4 give qualities 1 to 5, and atk_type
// alternates between 1 and 2. Hp, attack and cost default to three different numbers, so a count
// of one does not pick up another.
Dictionary record(int type, int color = 0, int hp = 24) {
    return {{"icon", "c10" + std::to_string(type)},
            {"type", type},
            {"color", color},
            {"atk_type", 1 + color % 2},
            {"race_id", 1 + color},
            {"quality", 1 + color},
            {"hp", hp},
            {"atk", 13},
            {"cost", 5}};
}

TEST_F(CardPicture, EachKindShowsItsOwnNumbersInEverySize) {
    openPage();
    place(*page, Card::createCard(record(FIGHTER, 4)), {.at = Point(180, 380)});
    for (const int type : {KING, FIGHTER, MAGIC}) {
        place(*page, Card::createMidCard(record(type, type)), {.at = Point(280 + 185 * type, 500)});
        place(*page, Card::createBattleCard(record(type, type - 1)), {.at = Point(280 + 185 * type, 280)});
    }
    place(*page, Card::createBattleCard(record(FIGHTER, 3)), {.at = Point(650, 95)})->shelling();
    player.picture("widget/cards");

    // Eight cards are on the page: one large, three middle and four for battle. They share the
    // same three numbers, so a count below eight means that some kind or form leaves that number
    // out.
    EXPECT_EQ(player.count(text("24")), 6);
    EXPECT_EQ(player.count(text("13")), 4);
    EXPECT_EQ(player.count(text("5")), 5);
    for (const char* name : {"Res/card/big/c102-2.png", "Res/card/big/c103-1.png", "Res/card/small/sc101-1.png",
                             "Res/card_frame/big/leader_frame_base_level_1.png"}) {
        EXPECT_TRUE(player.sees(image(name))) << name;
    }
}

TEST_F(CardPicture, ChangedNumbersKeepTheirColourOnTheBattlefield) {
    openPage();
    Card* card = place(*page, Card::createBattleCard(record(FIGHTER, 0, 999)), {.at = screenCenter()});
    EXPECT_TRUE(player.sees(text("999")));
    card->setAttackTextureAtlas(15);
    card->setHPMax(1000);
    card->setHP(1000);
    card->shelling();
    card->setCostTextureAtlas(2);
    // Attack rose from 13 to 15 and is blue; 1000 has a fourth digit and shows as ###, in green.
    // Both are read after shelling(), so the colours have to survive that change of form.
    EXPECT_EQ(player.find(text("15")).shownImage(), "Res/common/common_number_blue.png");
    EXPECT_EQ(player.find(text("###")).shownImage(), "Res/common/common_number_green.png");
    EXPECT_FALSE(player.sees(text("2")));
    EXPECT_EQ(card->getCost(), 2);
}

TEST_F(CardPicture, WhatALayoutOrThePackLacksIsLeftOut) {
    openPage();
    for (const Dictionary& values : {record(MAGIC), Dictionary{{"type", FIGHTER}, {"color", 9}}}) {
        Card* card = place(*page, Card::createMidCard(values), {.at = screenCenter()});
        card->setAttackTextureAtlas(77);
        card->setHP(-3);
        card->setCard("Res/card/big/none.png");
        EXPECT_EQ(card->getAtk(), 77);
    }
    EXPECT_FALSE(player.sees(text("77")));
    EXPECT_EQ(CUSpriteMask::create("Res/card/big/c101-1.png", "Res/none.png"), nullptr);
}

// One sprite a star, so a wild rank once grew the client by gigabytes.
TEST_F(CardPicture, TheStarRowStopsAtTheHighestRank) {
    openPage();
    // The star count is the quality held between 0 and 5. The large and the middle card share one
    // star picture, so quality 3 must show 6 big stars and 3 small ones.
    const std::pair<int, int> qualityAndStars[] = {{-7, 0}, {0, 0}, {3, 3}, {5, 5}, {6, 5}, {100'000, 5}, {INT_MAX, 5}};
    for (const auto& [quality, stars] : qualityAndStars) {
        Dictionary values = record(FIGHTER);
        values.set("quality", quality);
        Node* cards = page->addChild(Node::create());
        place(*cards, Card::createCard(values), {.at = Point(200, 320)});
        place(*cards, Card::createMidCard(values), {.at = Point(480, 320)});
        place(*cards, Card::createBattleCard(values), {.at = Point(700, 320)});
        // On the first wrong count, so that a row without a bound is never built.
        ASSERT_EQ(player.count(image("Res/card_frame/big/rank_star.png")), 2 * stars) << quality;
        ASSERT_EQ(player.count(image("Res/card_frame/small/rank_star.png")), stars) << quality;
        if (quality == INT_MAX) player.picture("widget/cards-most-stars");
        // Emptied after each round, because the counts cover everything on the screen.
        cards->removeFromParent();
    }
}

TEST_F(CardPicture, NoArtStaysCachedAfterItsCard) {
    openPage();
    place(*page, Card::createCard(record(KING)))->setCard("Res/card/big/c105-1.png");
    place(*page, Card::createBattleCard(record(KING)));
    player.wait(0.1f);
    page->removeAllChildren();
    player.wait(0.1f);
    // The first picture was replaced by setCard(), the second took its place, and the third
    // belongs to the battle card.
    for (const char* art : {"Res/card/big/c101-1.png", "Res/card/big/c105-1.png", "Res/card/small/sc101-1.png"}) {
        EXPECT_FALSE(TextureCache::contains(art)) << art;
    }
}

TEST_F(CardPicture, MaskedArtFillsTheMaskAndSurvivesALostContext) {
    // Pixels are read where the canvas puts them at its own size.
    player.useScreen(960, 640).signIn();
    Node* ground = ColorLayer::create({255, 0, 255, 255});
    auto* art = place(*ground, CUSpriteMask::create("Res/card/small/sc101-1.png", "Res/card_frame/big_mask.png"),
                      {.at = screenCenter()});
    // The art must still be drawn at opacity 0: 12 points in from its left edge the magenta ground
    // has to be covered, while 2 points in the mask leaves it bare.
    art->setOpacity(0);
    player.show(ground);

    const Bitmap before = Screen::capture();
    const int left = static_cast<int>(art->boundingBox().minX());
    const Color magenta{255, 0, 255};
    EXPECT_EQ(before.at(left + 2, 320).rgb(), magenta);
    EXPECT_NE(before.at(left + 12, 320).rgb(), magenta);

    Screen::loseContext();
    Director::shared().restoreContext();
    EXPECT_TRUE(Screen::capture().pixels == before.pixels);
}

}  // namespace
}  // namespace tarnox
