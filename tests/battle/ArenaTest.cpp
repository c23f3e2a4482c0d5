/*
 * Walks from the arena hub into its pages and fights, on a practice server whose replies and
 * player state are prepared first. Fights are counted by the opponents named in the requests, so a
 * test can tell a tap that was refused on the client from one that reached the server. The costs
 * of a fight, such as power and tickets, are read from the client's own state and widgets.
 */
#include <climits>

#include "Helper/NativeCache.h"
#include "Helper/NetConnect.h"
#include "Helper/Seams.h"
#include "battle/arena/ArenaScene.h"
#include "battle/arena/CheckAwardLayer.h"
#include "battle/arena/MatchLayer.h"
#include "battle/rules/MBattleCard.h"
#include "tests/support/Battles.h"
#include "widget/BottomBar.h"
#include "widget/CUItem.h"
#include "widget/CUPopupLayer.h"
#include "widget/Card.h"

namespace tarnox {
namespace {

using practice::Record;

class Arena : public Journey {
protected:
    Player& openHub() {
        player.signIn();
        // The bottom bar only goes back where there is a home hub to go back to.
        Seams::hooks().hubExists = [] { return true; };
        return player.open(TARGET_ARENA);
    }

    static Look button(const std::string& name) { return image("Res/btn/common_btn_icon_" + name + ".png"); }
    // Lists the opponents in the order they were fought. A refresh names its opponents under
    // another key, "enemy_uidx", and so does not count as a fight.
    std::vector<int> fought() const {
        std::vector<int> ids;
        for (const auto& request : server.requests()) {
            if (request.has("enemy_uid") && request.command().starts_with("arena/"))
                ids.push_back(request.number("enemy_uid"));
        }
        return ids;
    }

    const Look back = image("Res/btn/main_btn_back.png");
};

TEST_F(Arena, TheHubKeepsClosedArenasClosedAndOpensItsPages) {
    // The hub shows an arena with this value as opening soon, and a tap on it must open no
    // opponent page.
    server.editReply("arena/arena_main", [](Record& data) { data["arena_info"][2]["is_open"] = 1; });
    openHub().picture("arena/hub").tap(text("The Ladder"));
    player.tap(back).tap(text("Champions' Ring (opens soon)"));
    EXPECT_FALSE(player.sees(a<MatchLayer>()));

    player.tap(button("reward")).picture("arena/prizes");
    EXPECT_EQ(activity.webAddress(), server.gameUrl() + "/web/arena_rewards");
    player.tap(image("Res/arena/btn_close.png"));
    EXPECT_EQ(activity.webAddress(), "");
    // The page gives way to the popup that says the server cannot be reached, and can still be closed.
    player.tap(button("reward"));
    // The reward page must be open before the server stops, because the failed request is meant to
    // raise its popup over that page.
    server.stop();
    NetConnect::requestHttp(apiRequest("arena", "arena_main"));
    player.waitFor(textOf("Helper_cannot_connect_server")).settle().picture("arena/prizes-server-down");
    EXPECT_EQ(activity.webAddress(), "");
    // Running again before the popup is answered, so that requests sent from here on can succeed.
    server.start();
    player.find<CUPopupLayer>().onClick(true);
    player.settle().tap(image("Res/arena/btn_close.png"));
    player.tap(button("rule")).picture("arena/rules").tap(back).tap(back);
    EXPECT_FALSE(player.sees(a<ArenaScene>()));
}

TEST_F(Arena, AWinOnTheLadderTakesTheRivalsPlace) {
    rigBattle(server, "arena/arena_battle", Outcome::Win);
    openHub().tap(text("The Ladder")).picture("arena/ladder");
    EXPECT_TRUE(player.sees(textOf("Arena_my_rank", 25)));

    finishBattle(player.tap(button("fight")));
    player.waitFor(textOf("Arena_my_rank", 24));
    // One ladder fight takes 6 power from a full store, and the client must have taken it off as
    // well.
    EXPECT_EQ(playerState().getPower(), server.player().powerMax - 6);

    player.tap(image("Res/btn/btn_icon_reward_generic.png"))
        .picture("arena/ladder-prize")
        .tap(textOf("Arena_reward_note"));
    EXPECT_TRUE(player.sees(a<CheckAwardLayer>()));
    player.tap(Point(20, 300));
    EXPECT_FALSE(player.sees(a<CheckAwardLayer>()));
}

// A card draws one star sprite a rank, and such a set-up once grew the client past 20 GB.
TEST_F(Arena, AFightWhoseCardsClaimTheHighestPossibleRankOpensAtOnce) {
    server.editReply("arena/arena_battle", [](Record& data) {
        for (const char* deck : {"my_card_stack", "enemy_card_stack"}) {
            // The loop goes by reference, so the rank is changed in the reply itself and not in a
            // copy.
            for (Json::Value& card : data[deck]) card["quality"] = INT_MAX;
        }
    });
    openHub().tap(text("The Ladder")).tap(button("fight"));
    player.waitFor(image("Res/battle/battle_field_fight_btn.png"), 20).picture("arena/highest-rank");
    // The kings and the hand, none of them in a lane yet.
    EXPECT_EQ(player.count(image("Res/card_frame/small/rank_star.png")), HIGHEST_STAR_RANK * player.count(a<Card>()));
}

TEST_F(Arena, EachAutomaticFightDropsOneOpponentUntilTheListIsRenewed) {
    openHub().tap(text("Proving Grounds")).picture("arena/grounds");
    expectNoRowUnder(player.find(a<BottomBar>()));
    for (int fight = 0; fight < 6; ++fight) closeReport(player.tap(button("fight_auto"))).settle();
    const std::vector<int> ids = fought();
    ASSERT_EQ(ids.size(), 6U);
    // The first five fights must meet five different opponents. The sixth comes from a renewed
    // list, so its opponent may be one met before.
    EXPECT_EQ(std::set(ids.begin(), ids.begin() + 5).size(), 5U);

    // Too little power for another fight: the client offers a refill and the count of requests
    // stays at six.
    playerState().setPower(5);
    player.tap(button("fight_auto"));
    EXPECT_EQ(fought().size(), 6U);
    EXPECT_TRUE(player.sees(image("Res/pop/pop_btn_cancel.png"))) << "the refill is offered";
}

TEST_F(Arena, ARefreshNamesTheShownOpponentsAndTheRankingFindsThePlayer) {
    openHub().tap(text("Proving Grounds"));
    const int gold = playerState().getGold();
    player.tap(button("refresh")).picture("arena/refresh").tap(image("Res/pop/btn_ok.png"));
    EXPECT_EQ(server.lastRequest("arena/arena_game").numbers("enemy_uidx").size(), 5U);
    EXPECT_EQ(playerState().getGold(), gold - 1000);

    const Look me = text(server.player().nickname);
    player.tap(button("ranking")).picture("arena/ranking");
    // The player must be missing from the list at first, or the next check would prove nothing
    // about the button.
    EXPECT_FALSE(player.sees(me));
    player.tap(button("my_ranking"));
    EXPECT_TRUE(player.sees(me));
}

TEST_F(Arena, TheChampionsRingTakesTicketsAndASecondTapOnARowFights) {
    server.player().tokens[practice::GainType::Tickets] = 1;
    rigBattle(server, "arena/arena_battle", Outcome::Loss);
    // The first tap on a row selects it and sends nothing. The second tap on the same row starts
    // the fight.
    openHub().tap(text("Champions' Ring")).tap(a<CUItem>().nth(1));
    EXPECT_TRUE(fought().empty());
    finishBattle(player.tap(a<CUItem>().nth(1))).settle();
    // The single ticket is spent although the battle was lost.
    EXPECT_EQ(player.find<ArenaScene>().bottomBar().getTicket(), 0);

    player.tap(button("fight"));
    EXPECT_TRUE(player.sees(textOf("Arena_no_ticket")));
    EXPECT_EQ(fought().size(), 1U);
}

TEST_F(Arena, TheHubsButtonsAreDeadUnderAnOpponentPage) {
    // Moves the server's clock before the hub is opened, so that the hub is told of the finals.
    server.advanceTime(3 * practice::DAY);
    openHub();
    // The place is noted while the hub is on top. Tapping the bare point later shows whether the
    // covered button still answers.
    const Point rules = centerOf(player.find(button("rule")));
    player.tap(text("Weekend Finals")).picture("arena/finals");
    expectNoRowUnder(player.find(a<BottomBar>()));
    player.tap(rules);
    EXPECT_TRUE(player.sees(a<MatchLayer>()));
}

}  // namespace
}  // namespace tarnox
