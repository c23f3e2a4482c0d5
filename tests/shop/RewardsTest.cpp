/*
 * Plays the achievement list, the sign-in calendar and the gift code prompt through a scripted
 * player, and compares the screen with the client's cache and with what the practice server holds
 * or received. Achievement tests set the server's win count before the screen opens, and arrange a
 * failing answer just before the tap that is to meet it. Calendar tests hand the layer a
 * dictionary, either parsed from a server reply or built by hand for shapes such as a broken day.
 * The gift code tests put their layer straight onto the running scene and type into it.
 */
#include <climits>

#include "Helper/NativeCache.h"
#include "Helper/NetConnect.h"
#include "engine/scene/Director.h"
#include "engine/ui/Keyboard.h"
#include "shop/rewards/AchievementLayer.h"
#include "shop/rewards/DaysLoginLayer.h"
#include "shop/rewards/PrizeLayer.h"
#include "tests/support/Journey.h"

namespace tarnox {
namespace {

using practice::Failure;

class Achievements : public Journey {
protected:
    // Thirty wins cover two levels: after the first claim the row reads "Win 30 battles", and
    // after the second it stands at 30/150.
    Achievements() { server.player().deeds["wins"] = 30; }

    // Finds the row by its title, which stays the same as the level rises, so one helper serves
    // successive claims.
    Player& claimWins() { return player.tap(text("Conqueror")); }
    NativeCache& cache = *NativeCache::sharedNativeCache();
};

TEST_F(Achievements, AClaimPaysOnceAndBringsUpTheNextLevel) {
    player.open(TARGET_ACHIEVEMENT).picture("rewards/achievements");
    const int diamonds = cache.getDiamond();
    player.tap(text("Old Hand"));
    // Checked before the first claim, while the log of award requests can still be empty.
    EXPECT_TRUE(server.requests("task/award_upgrade").empty());

    claimWins().picture("rewards/achievement-claimed").tap(image("Res/pop/pop_btn_isee.png"));
    EXPECT_TRUE(player.sees(text("Win 30 battles")));
    claimWins().tap(image("Res/pop/pop_btn_isee.png"));
    EXPECT_TRUE(player.sees(text("30/150")));
    // The first level pays 10 and the second 30.
    EXPECT_EQ(cache.getDiamond(), diamonds + 10 + 30);
    EXPECT_EQ(server.player().diamonds, cache.getDiamond());
    // An assertion, because the next check reads index 1 and must not run on a shorter list.
    ASSERT_EQ(activity.sdk.reports.size(), 2U);
    EXPECT_EQ(activity.sdk.reports[1],
              Dictionary({{"clicked", 0}, {"who", 6}, {"diamond_form", 3}, {"m_consume_diamond", 30}}));

    player.tap(image("Res/btn/main_btn_back.png"));
    EXPECT_FALSE(player.sees(a<AchievementLayer>()));
}

TEST_F(Achievements, AClaimThatComesToNothingGivesTheBadgeItsCountBack) {
    player.open(TARGET_ACHIEVEMENT);
    // One claim goes through first, so the failures below hit the second level, which 30 wins also
    // satisfy. The badge is read after it as the value to return to.
    claimWins().tap(image("Res/pop/pop_btn_isee.png"));
    const int badge = cache.getAchieveCount();
    for (const Failure& failure : {Failure::refusal("Not now"), Failure::httpStatus(500), Failure::noData()}) {
        // Set anew in each round, right before the claim it is meant for.
        server.fail("task/award_upgrade", failure);
        claimWins();
        EXPECT_EQ(cache.getAchieveCount(), badge);
    }
    // One paid claim and three failed ones. The count shows that the row took a tap again after
    // each failure.
    EXPECT_EQ(server.requests("task/award_upgrade").size(), 4U);
    EXPECT_TRUE(player.sees(text("Win 30 battles")));
}

TEST_F(Achievements, AnAchievementWhoseEveryLevelIsPaidTakesNoMoreClaims) {
    // Replaces the fixture's 30 before the list is opened, so that all three levels can be claimed
    // in turn.
    server.player().deeds["wins"] = 150;
    player.open(TARGET_ACHIEVEMENT);
    // The pop-up is closed after each claim so that the next tap reaches the row.
    for (int level = 0; level < 3; ++level) claimWins().tap(image("Res/pop/pop_btn_isee.png"));
    EXPECT_TRUE(player.sees(text("Win 150 battles")));
    const int badge = cache.getAchieveCount();
    claimWins();
    // The fourth tap stays in the client: the log still holds the three paid claims.
    EXPECT_EQ(server.requests("task/award_upgrade").size(), 3U);
    EXPECT_EQ(cache.getAchieveCount(), badge);
}

using SignIn = Journey;

TEST_F(SignIn, EachNewDayIsStampedOnceAndAnyTouchCloses) {
    player.signIn();
    const int diamonds = server.player().diamonds;
    for (int day = 0; day < 2; ++day) {
        server.advanceTime(practice::DAY);
        // The first login of a day carries the sign-in data and the second does not, so the order
        // of these two calls matters.
        EXPECT_TRUE(server.send("user/login")["data"]["user_info"].isMember("signin_info"));
        EXPECT_FALSE(server.send("user/login")["data"]["user_info"].isMember("signin_info"));
    }
    // The purse was read after the first sign-in, so the 10 diamonds belong to the two later days
    // together.
    EXPECT_EQ(server.player().diamonds, diamonds + 10);

    // Goes through JSON text because the practice server's record and the client's dictionary are
    // different types.
    const auto reply = Dictionary::parse(practice::compactJson(server.send("user/singin_prize")));
    player.show(DaysLoginLayer::create(reply.getDictionary("data"))).wait(1).picture("rewards/calendar");
    EXPECT_EQ(player.count(image("Res/common/common_resource_box.png")), 31);
    // One stamp for the first sign-in and two for the days of the loop.
    EXPECT_EQ(player.count(image("Res/user/user_award_stamp.png")), 3);
    player.tap(Point(5, 5));
    EXPECT_FALSE(player.sees(a<DaysLoginLayer>()));
}

TEST_F(SignIn, ACardDayShowsItsStarsAndABrokenDayAnEmptyBox) {
    player.signIn();
    const Dictionary card{{"t", GAIN_CARD}, {"v", 3}, {"i", "i106"}};
    // Three days are stamped, but their rewards differ in shape: a list with one card, an empty
    // list, and a string where a list belongs.
    const Dictionary month{
        {"m", 2}, {"num", 3}, {"sginin", std::vector<Value>{std::vector{card}, Value::array(), "x"}}};
    player.show(DaysLoginLayer::create({{"signin_info", month}})).wait(1);
    EXPECT_TRUE(player.sees(image("Res/icon/i106-1.png")));
    // The card's value of 3 becomes three stars. The two days without a usable reward make up the
    // two plain boxes, and all three days keep their stamps.
    EXPECT_EQ(player.count(image("Res/res/resource_icon_star.png")), 3);
    EXPECT_EQ(player.count(image("Res/common/common_resource_box.png")), 2);
    EXPECT_EQ(player.count(image("Res/user/user_award_stamp.png")), 3);
}

TEST_F(SignIn, AMonthLongerThanTheSheetShowsItsFirstThirtyOneDays) {
    player.signIn();
    const Dictionary gold{{"t", GAIN_GOLD}, {"v", 5}};
    // Both numbers overshoot: 40 days of rewards and a stamp count of INT_MAX. Each is cut to the
    // 31 boxes of the sheet.
    const Dictionary month{{"m", 1}, {"num", INT_MAX}, {"sginin", std::vector<Value>(40, std::vector{gold})}};
    player.show(DaysLoginLayer::create({{"signin_info", month}})).wait(1).picture("rewards/calendar-overfull");
    EXPECT_EQ(player.count(image("Res/common/common_resource_box.png")), 31);
    EXPECT_EQ(player.count(image("Res/user/user_award_stamp.png")), 31);
}

class GiftCode : public Journey {
protected:
    // Leaves the code typed but not sent, so that the test decides when to tap OK.
    Player& typeCode(std::string_view code) {
        player.signIn();
        runningScene()->addChild(PrizeLayer::create());
        return player.tap(image("Res/common/common_input_d.png")).type(code);
    }
    const Look ok = image("Res/user/user_nickname_ok_btn.png");
};

TEST_F(GiftCode, ArrivesAsTypedAndShowsItsRewards) {
    // Quotes, backslashes and ampersands have a meaning in JSON or in form data, so a missing
    // escape would change the code on its way.
    typeCode(R"(a"b\&)").tap(ok);
    EXPECT_EQ(server.lastRequest().text("cdkey"), R"(a"b\&)");
    EXPECT_TRUE(player.sees(text("There is no such code.")));

    player.wait(2);
    typeCode("WELCOME").picture("rewards/gift-code").tap(ok).picture("rewards/gift-code-redeemed");
    EXPECT_FALSE(player.sees(a<PrizeLayer>()));
    EXPECT_TRUE(player.sees(text("5000")));
}

TEST_F(GiftCode, AnEmptyCodeIsNotSentAndATapOutsideLetsGoOfTheKeyboard) {
    typeCode("").tap(ok);
    // The prompt must still be open here, or the tap outside would prove nothing.
    EXPECT_TRUE(player.sees(a<PrizeLayer>()));
    player.tap(Point(5, 5));
    EXPECT_FALSE(player.sees(a<PrizeLayer>()));
    // The closed layer owned the text field, so the keyboard must not go on pointing to it.
    EXPECT_EQ(Keyboard::getField(), nullptr);
    EXPECT_TRUE(server.requests("cdkey/receive_cdkey_reward").empty());
}

}  // namespace
}  // namespace tarnox
