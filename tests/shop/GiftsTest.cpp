/*
 * Checks the gift box and the bag by tapping through them and comparing the screen with the
 * server's record, the request log and the badge counts in NativeCache. Gifts and belongings are
 * put on the server's player before the screen opens, because the lists come from the reply to
 * that opening. The later steps of a test build on its earlier ones: a claimed gift or a used
 * potion must leave the list, lower its badge and not be asked for again.
 */
#include "Helper/NativeCache.h"
#include "Helper/Routes.h"
#include "cards/CardDetail.h"
#include "server/features/Gifts.h"
#include "shop/rewards/GiftLayer.h"
#include "shop/rewards/MyItemsLayer.h"
#include "tests/support/Journey.h"
#include "widget/CUPopupLayer.h"

namespace tarnox {
namespace {

const Look receive = image("Res/btn/common_btn_icon_get.png");
const Look check = image("Res/btn/common_btn_icon_check.png");
const Look yes = image("Res/pop/pop_btn_ok.png");

class GiftBox : public Journey {
protected:
    NativeCache& cache = *NativeCache::sharedNativeCache();
};

TEST_F(GiftBox, ASecondTapClaimsAReadyGiftAndLooksIntoOneThatIsNot) {
    player.open(TARGET_LOGIN_GIFT).picture("rewards/gift-box");
    // The badge is set as the box opens, so it is read afterwards; the claim must lower it by one.
    const int badge = cache.getLoginGiftNum();
    const int diamonds = server.player().diamonds;
    ASSERT_TRUE(player.sees(receive));
    EXPECT_FALSE(player.sees(check));

    // One tap is enough here, because the first gift is already selected when the box opens.
    player.tap(text("Welcome gift, day 1")).picture("rewards/gift-claimed");
    EXPECT_TRUE(player.sees(textOf("System_gift_receive_tips")));
    EXPECT_EQ(server.player().diamonds, diamonds + 50);
    EXPECT_EQ(cache.getLoginGiftNum(), badge - 1);
    // The claim also empties the cache's single login gift entry, not only the count.
    EXPECT_FALSE(cache.getMainLoginGiftDIc().has_value());
    player.tap(Point(40, 40));

    // The next day's gift is selected now, and is only to be looked at.
    EXPECT_FALSE(player.sees(text("Welcome gift, day 1")));
    EXPECT_TRUE(player.sees(check));
    EXPECT_FALSE(player.sees(receive));
    EXPECT_TRUE(player.sees(textOf("System_remain_day", 1)));
    player.tap(text("Welcome gift, day 2")).picture("rewards/gift-preview");
    EXPECT_TRUE(player.sees(textOf("System_check_gift")));
    // The search is kept to the popup, so the tap goes to the icon in the preview and opens that
    // card's details.
    player.tap(image("Res/icon/i211-1.png").inside(a<CUPopupLayer>()));
    EXPECT_TRUE(player.sees(a<CardDetail>()));
    // Still the one request from the first gift: looking into the second claimed nothing.
    EXPECT_EQ(server.requests("prize/receive_gift").size(), 1U);
}

TEST_F(GiftBox, TheLastGiftOfATabLeavesItEmptyWithoutButtons) {
    // Sent before the box opens, so that it is in the reply; it is the tab's only gift, which
    // makes the claim empty the tab.
    practice::sendGift(server.player(), "Apology", {practice::Gain::gold(777)});
    player.open(TARGET_LOGIN_GIFT).tap(textOf("System_activity_gift")).picture("rewards/gift-box-events");
    const int badge = cache.getActyGiftNum();
    // The first gift of a tab is selected as it opens, so one tap claims it.
    player.tap(text("Apology")).tap(Point(40, 40));
    EXPECT_FALSE(player.sees(text("Apology")));
    EXPECT_FALSE(player.sees(receive));
    EXPECT_FALSE(player.sees(check));
    EXPECT_EQ(cache.getActyGiftNum(), badge - 1);

    // Claimed gifts stay hidden when their tab comes back.
    player.tap(textOf("System_login_gift")).tap(textOf("System_activity_gift"));
    EXPECT_FALSE(player.sees(text("Apology")));
}

TEST_F(GiftBox, TheStoresButtonOpensTheVipGifts) {
    // Level 1 is enough for the first VIP pack to be ready, so the receive button shows at once.
    server.player().vipLevel = 1;
    player.open(TARGET_VIP_GIFT).picture("rewards/gift-box-vip");
    EXPECT_TRUE(player.sees(text("VIP 1 pack")));
    EXPECT_TRUE(player.sees(receive));
}

class Bag : public Journey {
protected:
    // Both lists are emptied first, so a tab holds just what the test puts in. me is initialised
    // before this body runs, which is what allows its use here.
    Bag() {
        me.items.clear();
        me.fragments.clear();
    }
    // The row's text holds the count, as in "Power potion X 2", so a caller must give the number
    // shown at that moment. The tap on the row selects it, and the button acts on the selection.
    Player& use(const std::string& row) { return player.tap(text(row)).tap(image("Res/btn/common_btn_icon_use.png")); }
    // Fragments have a tab of their own, which is opened first because the bag starts on the
    // potions.
    Player& combine(const std::string& row) {
        return player.tap(textOf("System_magicDebris"))
            .tap(text(row))
            .tap(image("Res/btn/common_btn_icon_compose.png"));
    }

    practice::Player& me = server.player();
    NativeCache& cache = *NativeCache::sharedNativeCache();
};

TEST_F(Bag, APotionRestoresAllItsPointsAndTheLastOneLeavesTheTab) {
    me.items[practice::Item::StrengthPotion] = 1;
    me.items[practice::Item::PowerPotion] = 2;
    // One below the maximum is the fullest gauge that still takes a potion. All 30 points are
    // added, ending 29 above the maximum instead of stopping there.
    me.strength = me.strengthMax - 1;
    player.open(TARGET_ITEMS).picture("rewards/bag");
    use("Strength potion X 1").picture("rewards/bag-use").tap(yes);
    EXPECT_TRUE(player.sees(textOf("System_recovernAp", 30)));
    EXPECT_EQ(cache.getStrength(), me.strengthMax - 1 + 30);
    EXPECT_EQ(server.lastRequest("bag/use_potion").number("item_id"), 1);
    player.tap(image("Res/pop/pop_btn_isee.png"));
    EXPECT_FALSE(player.sees(textContaining("Strength potion")));
    EXPECT_TRUE(player.sees(text("Power potion X 2")));

    // A full gauge needs no potion, and nothing is asked.
    me.power = me.powerMax;
    // The client judges by its cache, which does not see the change to the server's record without
    // a reply, so both are set.
    cache.setPower(me.powerMax);
    use("Power potion X 2");
    EXPECT_TRUE(player.sees(textOf("System_bp_full")));
    // The one request is the strength potion's; the full gauge stopped the second potion before
    // anything was sent.
    EXPECT_EQ(server.requests("bag/use_potion").size(), 1U);
}

TEST_F(Bag, AnEmptyTabSaysSoAndAPotionForElsewhereHidesTheButton) {
    player.open(TARGET_ITEMS);
    EXPECT_TRUE(player.sees(textOf("System_no_potion")));
    player.tap(textOf("System_material")).picture("rewards/bag-empty");
    EXPECT_TRUE(player.sees(textOf("System_no_material")));

    server.replaceReply("bag/user_item_list",
                        {{"potion", practice::list(practice::Record{{"id", 9},
                                                                    {"name", "Festival tonic"},
                                                                    {"icon", "icon_energy"},
                                                                    {"own_count", 1},
                                                                    {"type", 9},
                                                                    {"desc", "For the festival."}})}});
    // Leaving and reopening makes the bag ask again and get the replaced list.
    player.tap(image("Res/btn/main_btn_back.png")).open(TARGET_ITEMS).tap(text("Festival tonic X 1"));
    EXPECT_FALSE(player.sees(image("Res/btn/common_btn_icon_use.png")));
}

TEST_F(Bag, FragmentsBecomeTheirCardOnlyWhenThereAreEnough) {
    // The practice server asks for ten fragments a star.
    me.fragments[224] = 39;
    player.open(TARGET_ITEMS);
    combine("Sky Griffin X 39");
    EXPECT_TRUE(player.sees(textOf("System_magicDebris_merge_failure")));
    EXPECT_TRUE(server.requests("bag/make_magic_card").empty());
    player.tap(image("Res/pop/pop_btn_isee.png"));

    me.fragments[224] = 43;
    player.tap(image("Res/btn/main_btn_back.png")).open(TARGET_ITEMS);
    const int badge = cache.getBagDebrisCount();
    const std::size_t cards = me.cards.size();
    combine("Sky Griffin X 43").picture("rewards/bag-combined");
    EXPECT_TRUE(player.sees(a<CardDetail>()));
    EXPECT_EQ(me.cards.size(), cards + 1);
    // 43 - 40 leaves 3, too few for another card, which is why the badge falls by one below while
    // the row stays.
    EXPECT_EQ(me.fragments[224], 3);
    EXPECT_EQ(cache.getBagDebrisCount(), badge - 1);
    player.tap(Point(400, 30));
    EXPECT_TRUE(player.sees(text("Sky Griffin X 3")));
}

}  // namespace
}  // namespace tarnox
