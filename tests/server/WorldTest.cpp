/*
 * Sends commands to the practice server as a client would, then checks both its replies and the
 * Player it holds. A feature defined here, PROBE, opens or decides battles with fixed stakes, so
 * each payout can be worked out by hand. The PracticeWorld fixture builds a new server for each
 * test, which may move the clock itself. Reply code 200 means a command was carried out and 500
 * that it was refused. The last test needs no server and holds the level functions against the
 * client's own table.
 */
#include <gmock/gmock.h>

#include <limits>
#include <sstream>

#include "engine/data/PropertyList.h"
#include "server/Feature.h"
#include "server/Files.h"
#include "server/PracticeServer.h"

namespace practice {
namespace {

// Only opens the battle; the stakes are paid when battle/battle_result reports how it ended. The
// memo marks the battle so that addProbeBonus can recognise it then.
Record openProbeBattle(Call& call) {
    Stakes stakes{.type = BattleType::Online,
                  .wins = {Gain::gold(50), Gain::experience(500), Gain::card(239)},
                  .losses = {Gain::gold(1)},
                  .memo = {{"probe", true}}};
    return openBattle(call, stakes, Army::generate(1, 1));
}

Record decideProbeBattle(Call& call) {
    const Stakes stakes{
        .type = BattleType::Online, .wins = {Gain::experience(500)}, .chests = {Gain::gold(7), Gain::gold(900)}};
    // decideBattle runs before the argument of add is evaluated, so user_info already shows the
    // chest's gold.
    return decideBattle(call, stakes, true).add({{"user_info", call.userInfo()}});
}

// Runs when an Online battle ends and leaves those without the memo alone. The bonus comes from
// the parameters of the reporting call, not from the one that opened the battle.
void addProbeBonus(Call& call, BattleOutcome& outcome) {
    if (outcome.memo.isMember("probe")) outcome.wins.push_back(Gain::diamonds(call.number("bonus")));
}

const Feature PROBE = Feature()
                          .command("probe/battle", openProbeBattle)
                          .command("probe/decide", decideProbeBattle)
                          .battleEnded(BattleType::Online, addProbeBonus);

class PracticeWorld : public testing::Test {
protected:
    // Starts the clock at the moment the player was last seen, so a test measures recovery from
    // there.
    PracticeWorld() { server.setTime(player.lastSeen); }

    Value userInfo() { return server.send("user/main")["data"]["user_info"]; }
    Value usePotion(const char* type) { return server.send("bag/quick_use_potion", {{"potion_type", type}})["code"]; }

    PracticeServer server;
    // Must stay below server: members are initialised in declaration order, and this reference is
    // taken from it. Through it tests see the server's changes at once.
    Player& player = server.player();
};

TEST_F(PracticeWorld, AWinPaysOnceAndItsReplyLacksTheExperienceThatTheReportAdds) {
    player.gold = player.diamonds = 0;
    const Value setup = server.send("probe/battle")["data"];
    EXPECT_EQ(setup["my_card_stack"][0]["id"], player.king().id);
    // The king leads the stack, ahead of the deck's cards, hence the one extra.
    EXPECT_EQ(setup["my_card_stack"].size(), player.battleDeck().cards.size() + 1);
    EXPECT_EQ(setup["stage_gain"]["card"][0]["cid"], 239);

    // A report of the wrong battle type is refused and leaves the open battle in place, for the
    // win below still pays.
    EXPECT_EQ(server.send("battle/battle_result", {{"battle_type", BattleType::Maze}, {"stage_win", 1}})["code"], 500);
    const Record win{{"battle_type", BattleType::Online}, {"stage_win", 1}, {"bonus", 4}};
    const Value info = server.send("battle/battle_result", win)["data"]["user_info"];
    EXPECT_EQ(info["user_gold"], 50);
    EXPECT_EQ(info["user_diamond"], 4);
    EXPECT_EQ(info["user_exp"], 0);
    EXPECT_EQ(info["user_level"], 1);
    EXPECT_EQ(userInfo()["user_exp"], 500);

    // The first report used the battle up, so repeating it pays nothing.
    EXPECT_EQ(server.send("battle/battle_result", win)["code"], 500);
    server.send("probe/battle");
    server.send("battle/battle_result", {{"battle_type", BattleType::Online}, {"stage_win", 0}});
    // Losses are what a defeat pays out, not what it costs: 50 from the win and 1 from the defeat
    // make 51.
    EXPECT_EQ(player.gold, 51);
    EXPECT_EQ(player.owned(Gain::card(239)), 1);
}

// Of the chests worth 7 and 900 gold only the 7 arrives. The experience is stored as 500 at once,
// though the reply still shows 0.
TEST_F(PracticeWorld, ADecidedBattlePaysTheFirstChestOnly) {
    player.gold = 0;
    const Value result = server.send("probe/decide")["data"];
    EXPECT_EQ(result["user_info"]["user_gold"], 7);
    EXPECT_EQ(result["user_info"]["user_exp"], 0);
    EXPECT_EQ(player.experience, 500);
}

TEST_F(PracticeWorld, RefillsUsePotionsThenDiamondsUpToADailyLimit) {
    player.strength = 0;
    player.diamonds = 1000;
    player.items = {{Item::SmallStrengthPotion, 1}, {Item::StrengthPotion, 1}};
    EXPECT_EQ(usePotion("7"), 200);
    // The only small potion is gone, and diamonds do not stand in for this type.
    EXPECT_EQ(usePotion("7"), 500);
    EXPECT_EQ(usePotion("4"), 200);
    const Value info = userInfo();
    EXPECT_EQ(player.strength, info["ap_small_point"].asInt() + info["ap_point"].asInt());
    EXPECT_EQ(player.diamonds, 1000);

    // Read once before buying, since it is the day's allowance that the loop uses up. With the
    // last potion spent, each further "4" costs ap_price diamonds.
    const int allowed = info["ap_buy_num"].asInt();
    for (int bought = 0; bought < allowed; ++bought) EXPECT_EQ(usePotion("4"), 200);
    EXPECT_EQ(usePotion("4"), 500);
    EXPECT_EQ(player.diamonds, 1000 - allowed * info["ap_price"].asInt());
    server.advanceTime(DAY);
    EXPECT_EQ(userInfo()["ap_buy_num"], allowed);
}

// Thirty minutes give 10 points, one for every three minutes. Asking each minute must not throw
// away the part of a point already earned, or strength would stay at 0. Power above its maximum is
// neither cut back nor raised.
TEST_F(PracticeWorld, GaugesRecoverHoweverOftenThePlayerAsks) {
    player.strength = 0;
    player.power = player.powerMax + 5;
    for (int minute = 0; minute < 30; ++minute) {
        server.advanceTime(MINUTE);
        userInfo();
    }
    EXPECT_EQ(player.strength, 10);
    server.advanceTime(400 * DAY);
    EXPECT_EQ(userInfo()["user_strength"], player.strengthMax);
    EXPECT_EQ(player.power, player.powerMax + 5);
}

TEST_F(PracticeWorld, AStatusReportChangesOnlyWhatItNames) {
    server.send("user/update_user_status", {{"guide_step", 4}, {"show_chapter", 2}});
    // The empty list for show_chapter counts as no value, so the 2 reported earlier stays, as does
    // guide_step, which this report omits.
    server.send("user/update_user_status", {{"guide", 1}, {"user_process", 2}, {"show_chapter", list()}});
    EXPECT_EQ(userInfo()["user_status_values"], (Record{{"user_process", 2},
                                                        {"guide", 1},
                                                        {"guide_step", 4},
                                                        {"selected_map", 0},
                                                        {"show_chapter", 2},
                                                        {"stage_dialog_step", 0}}));
}

TEST_F(PracticeWorld, AVeteranHasEveryLockOpenAndABeginnerNone) {
    // Even with this switch on, the first login answers with a beginner and the second with a
    // veteran. A lock of 1 is closed, 0 open.
    server.setVeteran(true);
    const Value beginner = server.send("user/login", {{"code", "first"}})["data"]["user_info"];
    const Value veteran = server.send("user/login", {{"code", "second"}})["data"]["user_info"];
    for (const std::string name : {"snatch", "arena", "team", "resolve", "variation", "guild"}) {
        EXPECT_EQ(beginner["user_" + name + "_lock"], 1) << name;
        EXPECT_EQ(veteran["user_" + name + "_lock"], 0) << name;
    }
}

TEST_F(PracticeWorld, ACardRecordFollowsItsDecksAndItsSacrifices) {
    player.items.clear();
    const int id = player.addCard(229).id;
    EXPECT_EQ(cardRecord(player, player.card(id))["material"], 0);

    const int copy = player.addCard(229).id;
    player.decks[0].cards.push_back(id);
    player.decks[2].cards.push_back(id);
    const Record record = cardRecord(player, player.card(id));
    // Decks are numbered from one here, so indexes 0 and 2 read "1,3".
    EXPECT_EQ(record["group"], "1,3");
    EXPECT_EQ(record["material"], 1);
    EXPECT_EQ(record["skill_b"]["is_open"], 0);
    // The copy has no sacrifice because its only twin sits in decks, while the twin counts the
    // free copy as material.
    EXPECT_TRUE(sacrificesFor(player, player.card(copy)).empty());

    // Removing a card also takes it out of its decks; the king cannot be removed at all.
    player.removeCard(id);
    EXPECT_FALSE(player.isInDeck(id));
    EXPECT_THROW(player.removeCard(player.king().id), Refusal);
}

TEST_F(PracticeWorld, EveryCommandTakesTheExtremeIntegersInStride) {
    // Every parameter that some command reads as a number, and the progress that the client reports.
    const std::string keys =
        "activity_id apply_id arena_id arena_ranking_type artifact_card_sort attack_gid battle_type boss_id card_id "
        "card_quality card_sort cheer_uid delete_type email_type enemy_uid evolve_type friend_type friend_uid "
        "gain_type gid gift_type guide guide_step hurt_hp is_revenge item_id king_id main_card_id mall_id map_enter "
        "map_id map_pid material maze_strength maze_type mem_uid platform_type potion_type potion_value recv_uid "
        "revenge_confirm routine_id sacrifice_id selected_map server shop_id show_chapter stage_dialog_step "
        "stage_grade stage_id stage_rid stage_win stone sweep_layer task_id team_id type user_activity_id user_camp "
        "user_card_group user_card_id user_card_uid user_gift_id user_king_card_group user_king_card_new "
        "user_mail_id user_map_pid user_process vice_card_id";
    constexpr const char* LISTS[] = {"card_idx",   "enemy_uidx",          "friend_idx",
                                     "prep_pcidx", "user_card_group_idx", "user_card_idx"};
    server.setVeteran(true);
    for (const int extreme : {std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), -1}) {
        // The value is part of the code, so each pass logs in under a different one.
        Record params{{"code", "extreme" + std::to_string(extreme)}};
        std::istringstream words(keys);
        for (std::string key; words >> key;) params[key] = extreme;
        // Both entries are the same, so lists with duplicates are tried too.
        for (const char* key : LISTS) params[key] = list(extreme, extreme);
        server.send("user/login", params);
        server.send("user/update_user_status", params);
        for (const auto& [command, answer] : Feature::all().commands) {
            const Value code = server.send(command, params)["code"];
            EXPECT_TRUE(code == 200 || code == 500) << command << " " << extreme;
        }
    }
}

TEST(PracticeLevels, TheClientsTableAgreesWithTheServer) {
    const auto table =
        engine::PropertyList::parse(readFile(TARNOX_PACK_DIR "/Configure/LevelUpSettings.plist").value());
    ASSERT_EQ(table.size(), MAX_LEVEL);
    // A row holds the last experience total of the level below, and one point more reaches its
    // level. If row 2 said 100, then 100 would be level 1 and 101 level 2. Row 1 has no level
    // below to compare with.
    for (int level = 2; level <= MAX_LEVEL; ++level) {
        const auto row = table[std::to_string(level)];
        EXPECT_EQ(levelFor(row.getInt("user_exp")), level - 1);
        EXPECT_EQ(levelFor(row.getInt("user_exp") + 1), level);
        EXPECT_EQ(row.getInt("king_blood"), kingHealth(level));
        EXPECT_EQ(row.getInt("card_group_num"), deckSize(level));
    }
}

}  // namespace
}  // namespace practice
