/*
 * Checks the icons made for rewards, the level-up layer and the particle effects. One KitJourney
 * fixture serves three suites through aliases, and each test opens its own page. Icons are placed
 * in a grid and found again by picture or number. Level-ups are compared with the table that the
 * client itself loads, and effects are judged by how often they report their end and what they
 * leave on the page.
 */
#include "engine/data/Files.h"
#include "engine/data/PropertyList.h"
#include "tests/widget/KitPage.h"
#include "widget/LevelLayer.h"

namespace tarnox {
namespace {

using Icons = KitJourney;
using LevelUp = KitJourney;
using Effects = KitJourney;

TEST_F(Icons, EveryRewardHasItsPicture) {
    openPage();
    addSubPageTitle(*page, "Res/title/title_rule.png");
    CUTools::backButton(page, {}, -1);
    // Seven cells to a row, filled from the top left: index 26 is column 5 of row 3, at (670,
    // 255). Indexes 28 to 34 make up the fifth row, which holds the ranks and the stars.
    const auto cell = [](int index) {
        return Placement{.at = Point(170 + 100 * (index % 7), 570 - 105 * (index / 7))};
    };
    for (int type = GAIN_GOLD; type <= GAIN_GUILD_BADGE; ++type) {
        const bool isCard = type == GAIN_CARD || type == GAIN_CARD_PIECES;
        if (type == GAIN_PIECES) continue;
        // Counts are 100 plus the type, so a number on the screen names the type that it belongs
        // to: 103 has to stand beside the diamond, and 123 must be absent.
        const Dictionary gain{
            {"t", type}, {"v", isCard ? 3 : 100 + type}, {"i", isCard ? "i101" : "icon_energy"}, {"s", 7}};
        place(*page, CUTools::GetResIconForDic(gain), cell(type));
    }
    for (int rank = 0; rank <= 4; ++rank) place(*page, CUTools::GetIcon("i104", rank, rank + 1), cell(28 + rank));
    place(*page, CUTools::GetResIcon(GAIN_ITEM, 0), cell(26));
    place(*page, CUTools::GetBigStars(4), cell(33));
    place(*page, CUTools::GetStars(5, 2), cell(34));
    place(*page, CUButton::create({}, "Res/btn/main_btn_map.png"), {.at = onScreen(0.99, 0.98)});
    place(*page, CUButton::create({}, BUTTON_HOLY, ""), {.at = onScreen(0.99, 0.78)});
    player.wait(1).picture("widget/icons");

    EXPECT_TRUE(player.sees(text("103").near(image("Res/res/resource_diamond.png"))));
    EXPECT_FALSE(player.sees(text("123"))) << "a random box has no count";
    // Each gain in the loop carries "s" 7, but just two icons show it.
    EXPECT_EQ(player.count(text("7")), 2);
    EXPECT_EQ(player.count(image("Res/icon/i104-2.png")), 1);
    EXPECT_EQ(player.count(image("Res/res/resource_card_star.png")), 4);
}

TEST_F(Icons, AreReportedOnlyWhileARewardPopupIsBuilt) {
    openPage();
    const Dictionary diamonds{{"t", GAIN_DIAMOND}, {"v", 50}};
    // Taken after the page has opened, so that reports sent on the way there are not counted.
    const auto before = activity.sdk.reports.size();
    CUTools::GetResIconForDic(diamonds);
    Settings::setBool("m_is_pop", true);
    // The same icon as two lines above; the setting is the one thing that differs, and it must
    // bring exactly one report, carrying the gain's 50.
    CUTools::GetResIconForDic(diamonds);
    ASSERT_EQ(activity.sdk.reports.size(), before + 1);
    EXPECT_EQ(activity.sdk.reports.back(),
              (Dictionary{{"clicked", 0}, {"who", 6}, {"diamond_form", 3}, {"m_consume_diamond", 50}}));
}

TEST_F(LevelUp, NeedsMoreThanTheThresholdAndCoversSeveralLevelsAtOnce) {
    openPage();
    const PropertyList table = PropertyList::load("Configure/LevelUpSettings.plist");
    const auto gained = [&](const char* key) { return table["6"].getInt(key) - table["1"].getInt(key); };
    int closed = 0;
    Notifications::observe("LEVELLAYER_DEL", {page.get(), [&] { ++closed; }});
    playerState().setLevel(1);
    // Exactly the threshold of level 2 is not enough; the next step shows that one point above a
    // threshold is.
    playerState().setExp(table["2"].getInt("user_exp"));
    EXPECT_EQ(CUTools::Level(), 0);

    playerState().setExp(table["6"].getInt("user_exp") + 1);
    // Five levels are gained in a single call. The layer then shows the difference between rows 6
    // and 1 of the table.
    EXPECT_EQ(CUTools::Level(), 1);
    EXPECT_EQ(playerState().getLevel(), 6);
    player.picture("widget/level-up");
    EXPECT_TRUE(player.sees(textOf("Widget_level_up_effect", gained("king_blood"), gained("card_group_num"))));
    EXPECT_TRUE(player.sees(textOf("Widget_card_po")));
    player.tap(NOWHERE);
    EXPECT_FALSE(player.sees(a<LevelLayer>()));
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(page->touches, 0);

    // A level past the end of the table must not look up a row or rise further, although the
    // experience is still high. Level 0 is lifted to 1 even with no experience.
    playerState().setLevel(table.size() + 5);
    EXPECT_EQ(CUTools::Level(), 0);
    playerState().setLevel(0);
    playerState().setExp(0);
    EXPECT_EQ(CUTools::Level(), 1);
    EXPECT_EQ(playerState().getLevel(), 1);
}

TEST_F(Effects, EveryEffectThatIsWaitedForEndsOnceEvenWithoutItsFiles) {
    allowMissingResources();
    openPage();
    int ended = 0;
    const Callback<> done{page.get(), [&] { ++ended; }};
    // The page already has children of its own, such as its background, so growth is measured from
    // here.
    const std::size_t children = page->getChildren().size();
    page->addChild(ParticleHelper::create("effect/none", 0, done));
    page->addChild(ParticleHelper::create("effect/none", 2, done));
    page->addChild(ParticleHelper::create("effect/particle/main_btn_click.plist", done));
    page->addChild(ParticleHelper::putParticle("effect/skill_small/SKILL_PICK_DEADBODY", 1, done));
    Node* healing = page->addChild(ParticleHelper::create3("effect/skill_small/SKILL_BE_TREATMENT", 1, true, done));
    EXPECT_EQ(healing->getChildren().at(0)->shownImage(), "zhiliao");
    EXPECT_FALSE(healing->getChildren().at(0)->isVisible());
    // Without a callback the effect stays. After the wait it is the one addition left on the page,
    // while the five others have reported once and removed themselves.
    const Node* kept = page->addChild(ParticleHelper::putParticle("effect/none", 2));
    EXPECT_EQ(ended, 0);

    player.wait(5);
    EXPECT_EQ(ended, 5);
    EXPECT_EQ(page->getChildren().size(), children + 1);
    EXPECT_EQ(kept->getChildren().size(), 2u);
}

TEST_F(Effects, OnlyTheBattleFormsFollowItsSpeed) {
    openPage();
    // With a count of 1 the name "spark" leads to spark_0.plist, so a copy of a real effect is
    // stored under that name in a folder that is then searched.
    Files::replacePath(profile + "/spark_0.plist", Files::read("effect/particle/main_btn_click.plist").value());
    Files::addSearchPath(profile);
    const auto life = [](Node* root) { return dynamic_cast<ParticleSystem&>(*root->getChildren().at(0)).getLife(); };
    const float normal = life(ParticleHelper::putParticle("spark", 1));
    // Guards the comparison below: with a life of 0, a factor of 0.4 would change nothing and the
    // check would pass for the wrong reason.
    ASSERT_GT(normal, 0);
    Settings::setBool("ACCELERATE_BATTLE", true);
    EXPECT_FLOAT_EQ(life(ParticleHelper::putParticle("spark", 1)), 0.4f * normal);
    EXPECT_FLOAT_EQ(life(ParticleHelper::create("spark", 1)), normal);
}

}  // namespace
}  // namespace tarnox
