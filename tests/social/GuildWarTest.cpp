/*
 * Drives a simulated player through the guild boss and guild war screens against a scripted game
 * server. The tests check both sides: what the screen shows, and what the server received or now
 * holds. Two fixtures build on GuildJourney, which supplies the player, the server and the guild
 * state they share. A test first sets membership, war phase and rigged replies, then opens
 * screens, since a screen shows the data it was opened with. War phases are reached by moving the
 * server's clock, not by waiting in the game.
 */
#include "Helper/Seams.h"
#include "battle/BattleReport.h"
#include "battle/BattleScene.h"
#include "cards/decks/CardScene.h"
#include "engine/scene/Label.h"
#include "engine/ui/ControlButton.h"
#include "shell/main/MainScene.h"
#include "social/guild/GuildActionLayer.h"
#include "social/guild/GuildBossLayer.h"
#include "social/guild/GuildDefenderInfoLayer.h"
#include "social/guild/GuildPrewarLayer.h"
#include "social/guild/GuildRankingLayer.h"
#include "social/guild/GuildWarMap.h"
#include "social/guild/GuildWarMapLayer.h"
#include "tests/social/GuildJourney.h"
#include "tests/support/Battles.h"
#include "widget/CUScrollLabelTTF.h"

namespace tarnox {
namespace {

using practice::Failure;

// ---- The boss ----

class GuildBoss : public GuildJourney {
protected:
    // Membership exists before a test body runs, so boss tests can open the hall at once and read
    // guild(DAWN) without any setup of their own.
    GuildBoss() { join(DAWN, practice::MEMBER); }

    // Goes through the guild hall to the boss picture, which makes the client send
    // guildBoss/index. Returns the player so that further steps can be chained.
    Player& openBoss() { return player.open(TARGET_GUILD).tap(image("Res/guild/guild_hall_boss.png")); }
    const Look boss = text("The Ancient Wyrm");
    const Look revive = image("Res/guild/guild_button_reactivate.png");
};

// Follows one full cycle: alive, slain, reopened as dead, revived. The number on screen drops from
// 5 to 4 because one revival is spent, and the server's bossDown flag is checked after the kill
// and after the revival.
TEST_F(GuildBoss, ASlainBossIsBroughtBackWithAStone) {
    rigBattle(server, "guildBoss/battle_boss", Outcome::Win);
    openBoss().picture("guild/boss");
    EXPECT_EQ(server.lastRequest("guildBoss/index").number("gid"), DAWN);
    EXPECT_FALSE(player.sees(revive));
    EXPECT_TRUE(player.sees(text("5")));

    player.tap(boss);
    EXPECT_TRUE(player.sees(a<BattleScene>()));
    finishBattle(player);
    EXPECT_TRUE(player.sees(a<GuildBossLayer>()));
    EXPECT_TRUE(guild(DAWN).bossDown);
    EXPECT_EQ(server.requests("guildBoss/battle_boss").size(), 1U);

    // The screen shows what it was opened with; the hall opens it anew.
    player.tap(back).tap(image("Res/guild/guild_hall_boss.png"));
    // The boss is down now, so this tap must not start a battle, unlike the same tap earlier in
    // the test.
    player.tap(boss);
    EXPECT_FALSE(player.sees(a<BattleScene>()));
    player.wait(2).tap(revive);
    EXPECT_TRUE(player.sees(textOf("Guild_boss_refresh")));
    EXPECT_FALSE(player.sees(revive));
    EXPECT_TRUE(player.sees(text("4")));
    EXPECT_FALSE(guild(DAWN).bossDown);
}

/// The badges on the open report: the fixed prize of a win and the share of the damage, won or lost.
int badgesOnReport() {
    // Each badge picture inside the report stands beside its count, so the sum runs over the
    // labels that share its parent. Counts of "10" and "3" give 13. The report must still be open:
    // with none on screen nothing is found and the result is 0.
    int shown = 0;
    for (Node* badge : image("Res/res/guild_badge.png").inside(a<BattleReport>()).findAll()) {
        for (const auto& child : badge->getParent()->getChildren()) {
            // Siblings that are not labels, such as the badge picture itself, fail the cast and
            // are skipped. A label beside a badge must begin with a number, or std::stoi throws.
            if (const auto* count = dynamic_cast<const Label*>(child.get())) shown += std::stoi(count->getString());
        }
    }
    return shown;
}

// Compares three views of each fight: the badges shown, the change in the player's balance and the
// result the client reported.
TEST_F(GuildBoss, TheReportsBadgesAreTheBadgesPaid) {
    // Reads the balance afresh on each call, so calling it before and after a fight gives what
    // that fight paid.
    const auto badges = [this] { return me.owned({practice::GainType::GuildBadges}); };
    // A loss first, against a boss too tough to fall, so that it still deals damage; a win lays the boss to rest.
    const std::pair<Outcome, void (*)(practice::Record&)> fights[] = {
        {Outcome::Loss, [](practice::Record& setup) { setup["enemy_card_stack"][0]["hp"] = 1'000'000; }},
        {Outcome::Win, [](practice::Record& setup) { rig(setup, Outcome::Win); }},
    };
    // The boss screen is opened once for both fights, so closing the first report has to lead back
    // to a boss that can still be tapped.
    openBoss();
    for (const auto& [outcome, edit] : fights) {
        server.editReply("guildBoss/battle_boss", edit);
        const int before = badges();
        player.tap(boss);
        playToReport(player).wait(2);
        // Has to be read before closeReport, because the badges are looked up inside the open
        // report.
        const int shown = badgesOnReport();
        player.picture(outcome == Outcome::Win ? "guild/boss-won" : "guild/boss-lost");
        closeReport(player);

        const practice::Request result = server.lastRequest("battle/battle_result");
        EXPECT_EQ(result.number("stage_win"), outcome == Outcome::Win ? 1 : 0);
        EXPECT_EQ(result.number("gid"), DAWN);
        // Without this check, a report showing nothing and a server paying nothing would agree at
        // 0 and pass.
        EXPECT_GT(shown, 0);
        EXPECT_EQ(badges() - before, shown);
    }
}

TEST_F(GuildBoss, TheRulesComeFromTheServer) {
    openBoss().tap(button("rule")).picture("guild/boss-rules");
    EXPECT_TRUE(player.sees(textOf("Guild_boss_rule")));
    EXPECT_TRUE(player.sees(textContaining("energy stone")));
    player.tap(image("Res/pop/pop_btn_isee.png"));
    EXPECT_FALSE(player.sees(textOf("Guild_boss_rule")));
}

// ---- The war ----

class GuildWar : public GuildJourney {
protected:
    // Signs in and goes through the guild hall to the war lobby. Guild, sign-up and clock must be
    // set before the call, because the lobby is drawn for the phase the war is in when it opens.
    Player& openLobby() {
        player.signIn();
        // The map's bottom bar leads back only while there is a home hub to go back to.
        Seams::hooks().hubExists = [] { return true; };
        return player.open(TARGET_GUILD).tap(image("Res/guild/guild_hall_battle.png"));
    }

    const Look signUp = button("enroll");
    const Look results = button("guild_action");
    // This field hides the inherited join method, which is why tests in this fixture have to write
    // GuildJourney::join to become a member.
    const Look join = image("Res/guild/guild_button_join.png");
    const Look stage = image("Res/map/map_frame_type_4.png");
};

TEST_F(GuildWar, OnlyOfficersSignUpWhileItIsOpen) {
    const struct {
        int rank;
        bool signs;
    } cases[] = {{practice::MEMBER, false}, {practice::OFFICER, true}};
    for (const auto& [rank, signs] : cases) {
        // The first pass joins the guild as a member; the second finds the player already in it,
        // so only this assignment raises the rank to officer.
        guild(DAWN).ranks[me.uid] = rank;
        if (!guild(DAWN).has(me.uid)) GuildJourney::join(DAWN, rank);
        openLobby();
        EXPECT_EQ(player.sees(signUp), signs) << "rank " << rank;
        EXPECT_TRUE(player.sees(textOf("Guild_War_State1")));
        // Only the member's pass backs out. The officer's pass stays in the lobby, where the steps
        // after the loop go on to sign up.
        if (!signs) player.tap(back).tap(back);
    }
    player.picture("guild/war-lobby");
    const Point rules = centerOf(player.find(a<CUScrollLabelTTF>()));
    player.drag(rules, rules + Point(0, 240)).wait(1).picture("guild/war-lobby-rules-end").tap(signUp);
    EXPECT_TRUE(player.sees(textOf("Guild_sign_up_succeed")));
    EXPECT_FALSE(player.sees(signUp));
    const Label& label = dynamic_cast<const Label&>(player.find(textOf("Guild_War_State2")));
    EXPECT_EQ(label.getColor(), colors::YELLOW);
    // The start values are the opposite extremes, so the first sample replaces both. Twelve
    // samples a quarter of a second apart cover three seconds of the label's fading. A label of
    // constant opacity cannot pass, as no single value is both under 170 and over 235.
    int faintest = 255;
    int brightest = 0;
    for (int step = 0; step < 12; ++step) {
        player.wait(0.25f);
        faintest = std::min(faintest, label.getOpacity());
        brightest = std::max(brightest, label.getOpacity());
    }
    EXPECT_LT(faintest, 170);
    EXPECT_GT(brightest, 235);
    EXPECT_EQ(guild(DAWN).warState(server.world().now), practice::WarState::SignedUp);
}

// Opening the editor and saving use the same command, guild/edit_guard_card. The check after
// opening looks at the very last request, the one after saving at the last with that command.
// Nothing is changed in the editor, so the guard saved must equal the battle deck.
TEST_F(GuildWar, TheGuardDeckIsEditedInTheDeckEditor) {
    GuildJourney::join(DAWN, practice::MEMBER);
    openLobby().tap(image("Res/guild/guild_button_change.png")).picture("guild/guard-deck");
    EXPECT_TRUE(player.sees(a<CardScene>()));
    EXPECT_EQ(server.lastRequest().command(), "guild/edit_guard_card");
    player.tap(image("Res/btn/common_btn_icon_save.png"));
    const auto saved = server.lastRequest("guild/edit_guard_card");
    EXPECT_EQ(saved.number("king_id"), me.battleDeck().king);
    // Stops the test here if no guard was stored, since the next line dereferences the optional.
    ASSERT_TRUE(me.state<practice::GuildMember>().guard.has_value());
    EXPECT_EQ(me.state<practice::GuildMember>().guard->cards, me.battleDeck().cards);
    EXPECT_TRUE(player.sees(a<GuildPrewarLayer>()));
}

TEST_F(GuildWar, FromTheMapThroughABattleToTheResultsAndTheRanking) {
    GuildJourney::join(DAWN, practice::OFFICER);
    // Signs the guild up directly at the server, without the lobby. It must come before the clock
    // moves: an hour later the war is under way, with an opponent to read.
    server.send("guild/join_war");
    server.advanceTime(practice::HOUR);
    rigBattle(server, "guild/battle", Outcome::Win);

    openLobby();
    const Label& label = dynamic_cast<const Label&>(player.find(textOf("Guild_War_State3")));
    EXPECT_EQ(label.getColor(), colors::GREEN);
    player.tap(join).picture("guild/war-map");
    const int opponent = guild(DAWN).war.opponent;
    EXPECT_EQ(server.lastRequest("guild/map_stages").number("attack_gid"), opponent);
    EXPECT_EQ(server.lastRequest("guild/stage_state").number("attack_gid"), opponent);

    // A keep's stage id is its defender's uid, so this one number serves for the name on the map,
    // the stage_detail request and the key into stageStars.
    const int defender = guild(opponent).members.front();
    player.tap(text(nameOf(defender) + "'s Keep")).picture("guild/defender");
    EXPECT_EQ(server.lastRequest("guild/stage_detail").number("stage_id"), defender);
    EXPECT_EQ(player.count(image(format("Res/icon/%s-1.png", server.world().player(defender).king().kind().icon()))),
              1);
    player.tap(image("Res/guild/guild_button_combat.png"));
    EXPECT_FALSE(player.sees(a<GuildDefenderInfoLayer>()));
    EXPECT_TRUE(player.sees(a<BattleScene>()));
    finishBattle(player);

    // Back on the map, which asks for the stars at once.
    EXPECT_TRUE(player.sees(a<GuildWarMap>()));
    player.settle();
    EXPECT_EQ(guild(DAWN).war.stageStars[defender], 1);
    const Look lit = image("Res/res/resource_map_star.png");
    // Counting only near this keep's name leaves out stars lit elsewhere on the map.
    EXPECT_EQ(player.count(lit.near(text(nameOf(defender) + "'s Keep"))), 1);
    player.tap(text(nameOf(defender) + "'s Keep")).tap(image("Res/guild/guild_button_log.png"));
    EXPECT_TRUE(player.sees(textContaining("took a star")));

    // A day later the war is over, but the open screens were built before that. The steps below
    // therefore close the log, then the defender's window, then go back from map to lobby to hall,
    // and open the lobby anew to see the final state.
    server.advanceTime(practice::DAY);
    player.tap(image("Res/activity/activation_close_btn.png")).tap(image("Res/guild/guild_button_cancel.png"));
    for (int screens = 0; screens < 2; ++screens) player.tap(back);
    player.tap(image("Res/guild/guild_hall_battle.png"));
    const Label& over = dynamic_cast<const Label&>(player.find(textOf("Guild_War_State4")));
    EXPECT_EQ(over.getColor(), colors::RED);
    // The label of a finished war stands still, whereas the one shown after signing up fades in
    // and out.
    EXPECT_EQ(over.numberOfRunningActions(), 0);
    EXPECT_FALSE(player.sees(signUp));
    player.tap(results).picture("guild/war-results");
    const Label& line = dynamic_cast<const Label&>(
        player.scrollTo(text(me.nickname)).find(textContaining("Stars won").near(text(me.nickname))));
    // rfind with position 0 tests for a prefix. The space after the 1 matters: without it "Stars
    // won: 10" would match as well.
    EXPECT_EQ(line.getString().rfind("Stars won: 1 ", 0), 0U) << line.getString();
    player.tap(button("guild_ranking")).picture("guild/war-ranking");
    EXPECT_TRUE(player.sees(a<GuildRankingLayer>()));
    EXPECT_TRUE(player.sees(text("Silver Dawn")));
}

TEST_F(GuildWar, AStageUnderAttackTakesNoTapsAndStarsAreDrawnOnce) {
    GuildJourney::join(DAWN, practice::OFFICER);
    server.send("guild/join_war");
    server.advanceTime(practice::HOUR);
    const int opponent = guild(DAWN).war.opponent;
    const int defender = guild(opponent).members.front();
    const std::string id = std::to_string(defender);
    practice::Record state{{"gain_star", 2}, {"attacking_cou", 1}};
    // The lambda holds state by reference, so changing that record later in the test changes the
    // replies that follow, with no second editReply.
    server.editReply("guild/stage_state", [&](practice::Record& data) { data["stage_state"][id] = state; });

    openLobby().tap(join);
    // Covers a hundred seconds in steps of ten, enough for at least ten stage_state replies. Each
    // reports two stars, so a map that added stars per reply instead of redrawing them would show
    // far more than 2.
    for (int poll = 0; poll < 10; ++poll) player.wait(10);
    EXPECT_GE(server.requests("guild/stage_state").size(), 10U);
    const Look keep = text(nameOf(defender) + "'s Keep");
    EXPECT_TRUE(player.sees(image("Res/guild/guild_fighting.png")));
    EXPECT_EQ(player.count(image("Res/res/resource_map_star.png")), 2);
    player.tap(keep);
    // The tap on the keep must not even ask for its details while attacking_cou is 1.
    EXPECT_TRUE(server.requests("guild/stage_detail").empty());

    state["attacking_cou"] = 0;
    // Gives the map time for one more poll, which brings the changed count and frees the keep for
    // taps.
    player.wait(10);
    EXPECT_FALSE(player.sees(image("Res/guild/guild_fighting.png")));
    player.tap(keep);
    EXPECT_EQ(server.requests("guild/stage_detail").size(), 1U);
}

TEST_F(GuildWar, ThePagesAndArrowsFollowEachOther) {
    GuildJourney::join(DAWN, practice::OFFICER);
    server.send("guild/join_war");
    server.advanceTime(practice::HOUR);
    const Look left = image("Res/map/map_change_left_btn.png");
    const Look right = image("Res/map/map_change_right_btn.png");
    // Builds a map_stages reply with one keep per page, keyed by page number from 1 as a string.
    // Page 2 gets no picture on purpose: stagesOn(3) yields pictures for "1" and "3" only.
    const auto stagesOn = [](int pages) {
        practice::Record stages;
        practice::Record pictures;
        for (int page = 1; page <= pages; ++page) {
            stages[std::to_string(page)] = practice::list(practice::Record{
                {"stage_id", page}, {"stage_name", "Keep " + std::to_string(page)}, {"pos_x", 0.4}, {"pos_y", 0.4}});
            if (page != 2) pictures[std::to_string(page)] = page;
        }
        return practice::Record{{"attack_gid", 3}, {"stages", stages}, {"map_img", pictures}};
    };

    server.replaceReply("guild/map_stages", stagesOn(1));
    openLobby().tap(join);
    EXPECT_FALSE(player.sees(left));
    EXPECT_FALSE(player.sees(right));
    // Going back to the lobby and joining again makes the client fetch the map anew, so the
    // three-page reply takes effect.
    player.tap(back);

    server.replaceReply("guild/map_stages", stagesOn(3));
    player.tap(join);
    EXPECT_FALSE(player.sees(left));
    player.tap(right).wait(1);
    EXPECT_TRUE(player.sees(text("Keep 2")));
    // Page 2 came without a picture, so the map falls back to the first one; page 3 below shows
    // its own.
    EXPECT_TRUE(player.sees(image("Res/map/map-1/map-1.png")));
    player.tap(right).wait(1);
    EXPECT_TRUE(player.sees(left));
    EXPECT_FALSE(player.sees(right));
    EXPECT_TRUE(player.sees(image("Res/map/map-1/map-3.png")));
}

TEST_F(GuildWar, AMapLongerThanItsPagesShowIsBuiltOnlyAsFarAsTheyShow) {
    GuildJourney::join(DAWN, practice::OFFICER);
    server.send("guild/join_war");
    server.advanceTime(practice::HOUR);
    practice::Record stages;
    for (int page = 1; page <= GuildWarMap::MOST_PAGES + 5; ++page) {
        // Page 1 gets four times the stages a page may show, the others one each, so the limit on
        // pages and the limit on stages are tested by the same reply.
        const int count = page == 1 ? 4 * GuildWarMapLayer::MOST_STAGES : 1;
        practice::Value onPage = practice::list();
        for (int stage = 0; stage < count; ++stage) {
            onPage.append(practice::Record{
                {"stage_id", page * 1000 + stage}, {"stage_name", "Keep"}, {"pos_x", 0.4}, {"pos_y", 0.4}});
        }
        stages[std::to_string(page)] = onPage;
    }
    server.replaceReply("guild/map_stages", {{"attack_gid", 3}, {"stages", stages}, {"map_img", practice::Record{}}});
    openLobby().tap(join);
    const auto& pages = player.find<GuildWarMap>().getPages();
    // The length is asserted, not just expected, because front() and back() below need a list that
    // is not empty.
    ASSERT_EQ(std::ssize(pages), GuildWarMap::MOST_PAGES);
    EXPECT_EQ(std::ssize(pages.front()->getStageButtons()), GuildWarMapLayer::MOST_STAGES);
    // Id 1000 is page 1, stage 0 (1 * 1000 + 0), so the stages kept begin with the first one sent.
    EXPECT_EQ(pages.front()->getStageButtons().front()->getUserData<Dictionary>().getInt("stage_id"), 1000);
    EXPECT_EQ(std::ssize(pages.back()->getStageButtons()), 1);
}

TEST_F(GuildWar, FromTheHubToTheMapAndBackAgain) {
    GuildJourney::join(DAWN, practice::OFFICER);
    server.send("guild/join_war");
    server.advanceTime(practice::HOUR);
    // Starts from the real home hub instead of openLobby, whose hook merely claims that a hub
    // exists.
    player.open(TARGET_MAIN).wait(0.5f).settle().tap(image("Res/main/home_guild.png"));
    player.tap(image("Res/guild/guild_hall_battle.png")).tap(join);
    EXPECT_TRUE(player.sees(a<GuildWarMap>()));
    // The map's own way back is its bottom bar's.
    player.tap(back);
    EXPECT_TRUE(player.sees(a<GuildPrewarLayer>()));
    // One step back leads from the lobby to the guild hall, the second from the hall to the hub.
    for (int screens = 0; screens < 2; ++screens) player.tap(back);
    EXPECT_TRUE(player.sees(a<MainScene>()));
    EXPECT_FALSE(player.sees(a<GuildWarMap>()));
}

// Calls the layout function directly with a handmade stage, so neither a war nor a server reply is
// needed.
TEST_F(GuildWar, TheDefendersCardsLieSideBySideLeaderFirst) {
    player.signIn();
    const Dictionary card{{"icon", "i201"}, {"color", 1}};
    const Dictionary stage{{"king", Dictionary{{"icon", "i101"}, {"color", 2}}}, {"card_idx", std::vector{card, card}}};
    Node* strip = GuildDefenderInfoLayer::getScrollViewContainer(stage);
    // One leader and two cards make three icons. Asserted because the checks below index into the
    // children.
    ASSERT_EQ(std::ssize(strip->getChildren()), 3);
    const auto& icons = strip->getChildren();
    EXPECT_EQ(icons[0]->getPositionX(), 0);
    EXPECT_GT(icons[1]->getPositionX(), icons[0]->getPositionX());
    EXPECT_GT(icons[2]->getPositionX(), icons[1]->getPositionX());
    // The strip is exactly as wide as its icons, 3 times one width, with no extra margin at the
    // end.
    EXPECT_EQ(strip->width(), 3 * icons[0]->width());

    // Without a leader there is nothing to show, whatever else the stage holds.
    Dictionary leaderless = stage.clone();
    leaderless.remove("king");
    EXPECT_EQ(std::ssize(GuildDefenderInfoLayer::getScrollViewContainer(leaderless)->getChildren()), 0);
}

}  // namespace
}  // namespace tarnox
