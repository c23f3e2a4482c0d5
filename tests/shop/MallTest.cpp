#include "Helper/NativeCache.h"
#include "Helper/NetConnect.h"
#include "cards/CardDetail.h"
#include "shop/mall/BingoCard.h"
#include "shop/mall/MallScene.h"
#include "shop/store/DiamondStoreScene.h"
#include "tests/support/Journey.h"
#include "widget/CUPopupLayer.h"

namespace tarnox {
namespace {

using practice::Record;

class Mall : public Journey {
protected:
    Player& openMall(int route = TARGET_MALL) { return player.open(route); }
    Player& buy() { return player.tap(image("Res/btn/common_btn_icon_buy.png")); }
    Player& confirm() { return player.tap(image("Res/pop/pop_btn_ok.png")); }
    /// Taps wherever nothing else is: the summon result takes every touch.
    Player& tapAway() { return player.tap(Point(300, 300)); }
    MallScene& mall() { return player.find<MallScene>(); }

    /// The summon offers, or the goods, as the server sends them, for a test to change.
    static void editOffer(Record& data, const char* kind, int index, Record changes) {
        Json::Value& offer = data["mall"][kind][index];
        for (const auto& name : changes.getMemberNames()) offer[name] = changes[name];
    }

    Dictionary lastReport() const { return activity.sdk.reports.at(activity.sdk.reports.size() - 1); }
    static Dictionary spendReport(int form, int price) {
        return {{"clicked", 0}, {"who", 5}, {"diamond_form", form}, {"m_consume_diamond", price}};
    }

    NativeCache& cache = playerState();
    const Look daily = text("Daily summon");
    const Look grand = text("Grand summon");
};

TEST_F(Mall, AFreeSummonPlaysTheVideoRevealsTheCardAndCanBeRepeatedForDiamonds) {
    openMall().picture("mall/summons");
    EXPECT_TRUE(player.sees(textOf("Mall_freeTime")));
    const int diamonds = cache.getDiamond();

    player.tap(daily);
    buy();
    EXPECT_FALSE(player.sees(a<CUPopupLayer>()));
    EXPECT_EQ(server.lastRequest("mall/lucky_card").number("mall_id"), 1);
    ASSERT_EQ(activity.videos, std::vector<int>{2});
    player.wait(0.6f).picture("mall/summon-reveal");
    EXPECT_EQ(cache.getDiamond(), diamonds);
    EXPECT_EQ(lastReport(), spendReport(3, 280));

    tapAway().picture("mall/summon-list");
    EXPECT_TRUE(player.sees(image("Res/mall/list_card_result.png")));
    player.tap(image("Res/btn/btn_icon_summon_again.png")).picture("mall/summon-again-question");
    EXPECT_TRUE(player.sees(text("280")));
    confirm().wait(0.6f);
    EXPECT_EQ(activity.videos.size(), 1U);
    EXPECT_EQ(cache.getDiamond(), diamonds - 280);
    EXPECT_EQ(server.player().diamonds, cache.getDiamond());

    tapAway().tap(image("Res/btn/main_btn_back.png"));
    EXPECT_FALSE(player.sees(a<BingoCard>()));
    EXPECT_TRUE(player.sees(textContaining("Free in 05:59:")));
}

TEST_F(Mall, TenCardsTakeTenTapsAndTheRareOnesShineInTheirLight) {
    server.editReply("mall/mall_list", [](Record& data) { editOffer(data, "card", 1, {{"card_five", 0}}); });
    server.editReply("mall/lucky_card", [](Record& data) {
        data["card_info"][0]["quality"] = 5;
        data["card_info"][1]["quality"] = 4;
    });
    openMall();
    EXPECT_TRUE(player.sees(textOf("string_nowMustStar", 5)));
    EXPECT_TRUE(player.sees(textOf("string_nTimesMustStar", 4, 9)));

    player.tap(grand);
    buy().picture("mall/grand-question");
    confirm().wait(0.6f).picture("mall/legend");
    EXPECT_TRUE(player.sees(image("Res/mall/mall_card_4.png")));
    EXPECT_TRUE(player.sees(image("Res/mall/mall_light.png")));
    tapAway().wait(0.6f);
    EXPECT_TRUE(player.sees(image("Res/mall/mall_card_3.png")));
    EXPECT_TRUE(player.sees(image("Res/mall/mall_light.png")));

    int taps = 1;
    for (; !player.sees(image("Res/btn/btn_icon_summon_again.png")) && taps <= 10; ++taps) tapAway().wait(0.6f);
    EXPECT_EQ(taps, 10);
    EXPECT_FALSE(player.sees(image("Res/mall/mall_light.png")));
    player.picture("mall/ten-cards").scrollTo(image("Res/mall/list_card_legend.png"));
    EXPECT_EQ(lastReport(), spendReport(3, 2500));
}

}  // namespace
}  // namespace tarnox
