/*
 * Plays whole battles and checks what comes out of them, from mana, placement, waves and auras to
 * goals, rewards and replays. A test builds a set-up record with setupOf and the small card
 * makers, then either steps a Board by hand through draws, placements and fights or lets
 * playAutomatically run a Battle to its end with one log per half-turn. Logs, hands and results
 * are mostly compared as whole values, so an extra entry fails like a missing one. Some tests
 * first set process-wide state, such as the seed or the resource root, which the battle then uses.
 */
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>

#include "Helper/Seams.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/data/Files.h"
#include "tests/battle/rules/Board.h"
#include "tests/battle/rules/RandomDecks.h"
#include "tools/battle-replay/Replay.h"

namespace tarnox::rules_test {
namespace {

using BattleFlow = RulesTest;

Dictionary numbered(int id, const Dictionary& members = {}) {
    return with(card(1, 9), members).set("id", id);
}

Dictionary costing(int cost, int kind = CARD_KIND_NORMAL) {
    return with(card(1, 9), {{"cost", cost}, {"type", kind}});
}

Dictionary stage(int id, int grade = 0) {
    return {{"battle_type", BATTLE_TYPE_STAGE},
            {"stage_data", {{"stage_sid", id}, {"stage_grade", grade}, {"stage_card_id", 77}}}};
}

/// The ids of the cards in a hand or on a field; -1 where there is none.
std::vector<int> idsIn(const auto& places) {
    // A card whose record has no id counts as 0, which is how kings appear in the expected lists.
    std::vector<int> ids;
    ids.reserve(places.size());
    for (const MBattleCard* each : places) ids.push_back(each ? each->getUserCardId() : -1);
    return ids;
}

// One log per half-turn: when the player moves first, index 0 is the player's half of round 1,
// index 1 the opponent's, and index 2 opens round 2.
std::vector<EffectLog> playOut(Battle& battle) {
    std::vector<EffectLog> logs;
    playAutomatically(battle, [&](const EffectLog& log) { logs.push_back(log); });
    return logs;
}

// Decks of a king alone leave nothing to play and nobody to attack, so only the round cap can end
// these battles and the mana is never spent.
TEST_F(BattleFlow, ManaRisesToTenAndTheRoundCapEndsTheBattle) {
    for (const auto& [type, lastRound] :
         {std::pair{BATTLE_TYPE_ARENA, 40}, {BATTLE_TYPE_WORLD_BOSS, 14}, {BATTLE_TYPE_GUILD_BOSS, 14}}) {
        Battle* battle = Battle::create(setupOf({king()}, {king()}, {{"battle_type", type}}));
        int halfTurns = 0;
        playAutomatically(*battle, [&](const EffectLog& log) {
            const int round = halfTurns++ / 2 + 1;
            EXPECT_EQ(battle->getCurRound(), round);
            EXPECT_EQ(battle->getMyCost(), std::min(round + 1, 10));
            // The side that moves second has one more mana: 2 against 3 in round 1, 9 against 10
            // in round 8, and 10 each from round 9 on.
            EXPECT_EQ(battle->getEnemyCost(), std::min(round + 2, 10));
            EXPECT_EQ(log, round == lastRound ? EffectLog(1, {{EFFECT_BATTLE_OVER, ME, 0}}) : EffectLog());
        });
        // The battle stops after the player's half of the last round: 2 x 40 - 1 = 79 half-turns
        // in the arena, 2 x 14 - 1 = 27 against the bosses.
        EXPECT_EQ(halfTurns, 2 * lastRound - 1);
        EXPECT_FALSE(battle->getBattleWin());
    }
}

TEST_F(BattleFlow, RefusedPlacementsChangeNothingAndADrawFillsTheGaps) {
    Board* board = Board::start(setupOf({king(), numbered(1, {{"cost", 3}}), numbered(2, {{"cost", 2}}), numbered(3),
                                         numbered(4), numbered(5), numbered(6), numbered(7)},
                                        {king()}));
    board->pullMyHandCard();
    // Card 1 costs 3 and round 1 gives the player only 2 mana. The other pairs name the king's
    // slot, slots outside 0 to 6 and hand positions outside 0 to 3.
    for (const auto& [position, slot] : {std::pair{0, 1}, {1, 0}, {1, 7}, {1, -1}, {-1, 1}, {4, 1}}) {
        EXPECT_FALSE(board->pushMyHandCardToFight(position, slot)) << position << " to " << slot;
    }
    EXPECT_TRUE(board->pushMyHandCardToFight(1, 2));
    EXPECT_FALSE(board->pushMyHandCardToFight(1, 3));
    EXPECT_TRUE(board->pushMyHandCardToFight(3, SIDE_SLOT));
    EXPECT_EQ(board->getMyCost(), 0);
    EXPECT_EQ(idsIn(board->getMyFightCard()), std::vector({0, -1, 2, -1, -1, -1, 4}));

    // Drawn cards go into the gaps in deck order: 5 to position 1 and 6 to position 3, while 1 and
    // 3 keep their places.
    EXPECT_EQ(board->pullMyHandCard().size(), 2u);
    EXPECT_EQ(idsIn(board->getMyHandCard()), std::vector({1, 5, 3, 6}));
}

TEST_F(BattleFlow, AutomaticPlacement) {
    struct Case {
        std::vector<Dictionary> hand;
        std::vector<int> ownSlots;
        std::vector<int> facingLanes;
        Placements expected;
    };
    // In the first case the opponent has 3 mana: position 0 pays 2 for lane 1, the next card costs
    // 2 and is passed over, and the last pays the remaining 1 for lane 2. In the second, open
    // lanes that face a card come first, so 3 and 5 are filled before 2. In the third the lanes
    // are full: the magic card takes the side slot and the others stay in hand.
    const Case cases[] = {
        {{costing(2), costing(2), costing(1)}, {}, {}, {{0, 1}, {2, 2}}},
        {{costing(0), costing(0, CARD_KIND_DORMANT), costing(0)}, {1}, {1, 3, 5}, {{0, 3}, {1, 5}, {2, 2}}},
        {{costing(0, CARD_KIND_MAGIC), costing(0, CARD_KIND_KING), costing(0)}, {1, 2, 3, 4, 5}, {}, {{0, SIDE_SLOT}}},
    };
    for (Case each : cases) {
        each.hand.insert(each.hand.begin(), king());
        Board* board = Board::start(setupOf({king()}, each.hand));
        for (const int slot : each.ownSlots) board->put(FOE, slot, card(1, 9));
        for (const int lane : each.facingLanes) board->put(ME, lane, card(1, 9));
        board->pullEnemyHandCard();
        EXPECT_EQ(board->pushEnemyHandCardToFight(), each.expected);
    }
}

TEST_F(BattleFlow, ThePlayersAutomaticOrderFollowsTheSeed) {
    // The expected order is worked out with the same generator: each draw picks among the cards
    // that are left, and the picked ones go to lanes 1 to 4 in turn. Even the last card takes a
    // draw, although its remainder can only be 0.
    for (long seed = 0; seed < 20; ++seed) {
        srand48(seed);
        Placements expected;
        for (std::vector left = {0, 1, 2, 3}; !left.empty();) {
            const auto picked = left.begin() + lrand48() % std::ssize(left);
            expected[*picked] = 5 - static_cast<int>(left.size());
            left.erase(picked);
        }
        // The fifth number after the seed; meeting it again after the placements shows that the
        // battle drew exactly four.
        const long next = lrand48();

        Clock::setFixedSeed(seed);
        Board* board = Board::start(setupOf({king(), costing(0), costing(0), costing(0), costing(0)}, {king()}));
        board->pullMyHandCard();
        EXPECT_EQ(board->autoPushMyHandCardToFight(), expected);
        EXPECT_EQ(lrand48(), next);
    }
}

TEST_F(BattleFlow, TheNextWaveWaitsForAnEmptyHand) {
    const Dictionary late = numbered(2, {{"wave", 3}, {"cost", 99}});
    Battle* battle =
        Battle::create(setupOf({king()}, {king(), with(costing(4), {{"type", CARD_KIND_DORMANT}}), late, late}));
    // Index 3 is the opponent's half of round 2, when its 4 mana first pay for the dormant card.
    // That empties the hand and calls the next wave. No card belongs to wave 2, so a single
    // announcement leads straight to wave 3, whose cards cost 99 and stay in hand.
    std::vector<EffectLog> expected(79);
    expected[3] = {{{EFFECT_NEXT_WAVE, FOE, 0}}};
    expected[78] = {{{EFFECT_BATTLE_OVER, ME, 0}}};
    EXPECT_EQ(playOut(*battle), expected);
    EXPECT_EQ(battle->getCurEnemyWave(), 3);
    EXPECT_EQ(idsIn(battle->getEnemyHandCard()), std::vector({2, 2, -1, -1}));
}

TEST_F(BattleFlow, AnAuraReachesEachFittingHandCardOnceEvenWhenTheOpponentMovesFirst) {
    // Reaches cards that cost at least 3 and have fewer than 10 hit points, which leaves only
    // position 1: position 0 costs 2, position 2 has 10 hit points and position 3 is free.
    const Dictionary cheaper = skill(0, {{"ring_attach", 1},
                                         {"ring_condition_costmore", 3},
                                         {"ring_condition_hpless", 10},
                                         {"cost_attach_sub", 4},
                                         {"next_action", EFFECT_COST_DOWN}});
    // Wants race 5, less than 9 attack and a cost below 3. Position 1 fits only because the first
    // aura has already brought its cost from 3 to 0, so the order of the two skills matters.
    const Dictionary stronger = skill(0, {{"ring_attach", 2},
                                          {"effect_a", 5},
                                          {"ring_condition_atkless", 9},
                                          {"ring_condition_costless", 3},
                                          {"atk_attach_add", 2},
                                          {"next_action", EFFECT_ATK_UP}});
    const std::vector deck = {king(100, {cheaper, stronger}), costing(2), with(costing(3), {{"race_id", 5}}),
                              with(costing(3), {{"hp", 10}, {"race_id", 5}}), with(card(9, 9), {{"race_id", 5}})};
    Board* board = Board::start(setupOf(deck, deck, {{"battle_type", BATTLE_TYPE_ONLINE}, {"first", false}}));
    EXPECT_EQ(std::pair(board->getMyCost(), board->getEnemyCost()), std::pair(3, 2));
    board->pullEnemyHandCard();
    board->pullMyHandCard();
    // The entry shows the full reduction of 4 although the cost stops at 0. The opponent's card at
    // position 1 changes as well, but only the player's side is logged.
    EXPECT_EQ(board->ringEffect(), EffectLog(1, {{EFFECT_COST_DOWN, ME, 1, 4}, {EFFECT_ATK_UP, ME, 1, 2}}));
    EXPECT_EQ(board->ringEffect(), EffectLog());
    EXPECT_FALSE(board->getMyTurn());
    for (const MBattleCard* reached : {board->getMyHandCard()[1], board->getEnemyHandCard()[1]}) {
        EXPECT_EQ(std::pair(reached->getCost(), reached->getAtk()), std::pair(0, 3));
    }
}

TEST_F(BattleFlow, TheTutorialsFirstStageStartsOnAPreparedBoard) {
    const std::vector deck = {king(), numbered(1), numbered(2), numbered(3), numbered(4)};
    // Three starts must leave the board unprepared: one outside the tutorial, one in it at grade
    // 1, and one with decks that hold only a king.
    EXPECT_EQ(Board::start(setupOf(deck, deck, stage(1)))->getMyCardStack().size(), 4u);
    Seams::hooks().isGuide = [] { return true; };
    EXPECT_EQ(Board::start(setupOf(deck, deck, stage(1, 1)))->getMyCardStack().size(), 4u);
    EXPECT_EQ(idsIn(Board::start(setupOf({king()}, {king()}, stage(1)))->getEnemyFightCard()),
              std::vector({0, -1, -1, -1, -1, -1, -1}));
    Board* board = Board::start(setupOf(deck, deck, stage(1)));
    // The hook is process-wide, so it is cleared as soon as the last battle that needs it has
    // started.
    Seams::hooks().isGuide = nullptr;

    // Lanes 1 and 5 hold cards without an id: they keep new cards out, and the fight below clears
    // them away.
    EXPECT_EQ(idsIn(board->getMyFightCard()), std::vector({0, 0, -1, 3, 4, 0, -1}));
    EXPECT_EQ(idsIn(board->getEnemyFightCard()), std::vector({0, -1, 1, 2, 3, -1, -1}));
    board->pullEnemyHandCard();
    board->pullMyHandCard();
    EXPECT_EQ(board->getCurRound(), 3);
    EXPECT_EQ(board->autoPushMyHandCardToFight().size(), 1u) << "only lane 2 is open";
    EXPECT_EQ(board->fight().size(), 4u) << "the two prepared cards attack";
    EXPECT_FALSE(board->getMyFightCard()[FIRST_LANE] || board->getMyFightCard()[LAST_LANE]);
}

TEST_F(BattleFlow, AidCardsJoinOnceAndBurstAtTheirFirstHit) {
    const Dictionary aid{{"aid_card_stack", {{"round", 2}, {"card", std::vector{numbered(8), numbered(9)}}}}};
    // Three cards fill three of the four hand positions, so only the first aid card, 8, finds
    // room. Its arrival also removes the opposing card in lane 1.
    Board* board =
        Board::start(setupOf({king(), numbered(1), numbered(2), numbered(3)}, {king()}, with(stage(4), aid)));
    board->put(FOE, 1, card(1, 9));
    board->put(FOE, 2, card(1, 9));
    board->pullMyHandCard();
    while (board->getCurRound() < 2) {
        EXPECT_EQ(board->guideHelpCards(), nullptr);
        board->pullEnemyHandCard();
    }
    ASSERT_NE(board->guideHelpCards(), nullptr);
    EXPECT_EQ(board->guideHelpCards(), nullptr);
    EXPECT_EQ(idsIn(board->getMyHandCard()), std::vector({1, 2, 3, 8}));
    EXPECT_EQ(board->getMyHandCard()[3]->getHandSlot(), 3);
    EXPECT_FALSE(board->getEnemyFightCard()[1]);

    board->pushMyHandCardToFight(3, 2);
    board->fight();
    board->fight();
    // Card 8 loses 1 of its 9 hit points and has no burst in its record, yet it bursts: an aid
    // card does not have to fall to half first.
    EXPECT_EQ(board->getBackServerParams().getInts("burst_card_idx"), std::vector{8});
}

/// Battles with a pass-condition file of the test's own.
class BattleResult : public RulesTest {
protected:
    void SetUp() override {
        std::filesystem::create_directories(folder_ / "Configure");
        Files::setResourceRoot(folder_.string());
    }

    void TearDown() override {
        RulesTest::TearDown();
        std::filesystem::remove_all(folder_);
    }

    /// Sets the goal of stage 9 at difficulty 1.
    void setGoal(int id, int v, int w) {
        std::ofstream file(folder_ / "Configure/battlePassCondition.plist");
        // The outer array is indexed by grade: entry 0 is empty and entry 1 has the goal. The %s
        // must come back unchanged, which would fail if the text were ever used as a format.
        file << "<plist><dict><key>9</key><array><array/><array><dict><key>condition_desc</key><string>100%s</string>";
        for (const auto& [key, value] : {std::pair{"id", id}, {"val", v}, {"val2", w}}) {
            file << "<key>condition_" << key << "</key><string>" << value << "</string>";
        }
        file << "</dict></array></array></dict></plist>";
    }

    /// Won in round 2 with 1234 damage, after the loss of one card and of 30 of the king's 100 hit points.
    static Board* wonBattle(const Dictionary& members) {
        // At a cost of 99 the elves never leave the hand; they are there for the goals that look
        // at race, quality, colour and cid.
        const Dictionary elf = with(costing(99), {{"race_id", 3}, {"quality", 2}, {"color", 4}, {"cid", 55}});
        Board* board = Board::start(setupOf({king(), elf, elf}, {king(1000)}, members));
        // Nobody stands opposite, so this card hits the king for 617 in rounds 1 and 2, 1234 in
        // all against 1000 hit points. In between, the opponent's lane 2 kills the card with 1 hit
        // point and its lane 3 hits the king for 30.
        board->put(ME, 1, card(617, 9));
        board->put(ME, 2, card(0, 1));
        board->put(FOE, 2, card(30, 9));
        board->put(FOE, 3, card(30, 9));
        board->pullEnemyHandCard();
        while (!board->getBattleOver()) {
            board->getMyTurn() ? board->pullMyHandCard() : board->pullEnemyHandCard();
            board->fight();
        }
        return board;
    }

    const std::filesystem::path folder_ = testing::TempDir() + "tarnox-goals-" + std::to_string(getpid());
    const Dictionary rewards_ = Dictionary::parse(R"({"stage_gain": {"gain_wins": [{"t": 1, "v": 9}], "gain_losts": [],
        "card": [{"cid": 5}], "pvp_gain": [{"t": 2, "v": 3}], "button": {"team_lock": 1}}})");
};

TEST_F(BattleResult, PassConditions) {
    struct Goal {
        int id, v, w;
        bool passes;
        std::string progress;
    };
    // The limits lie on either side of what wonBattle produces. Goal 3 allows v rounds and the win
    // takes 2; goal 4 allows v losses and there is 1. Goal 6 wants w cards of race v, and two
    // elves have race 3. Goal 9 counts only cards of exactly quality v, so 1 finds none, while
    // goal 10 counts colour v or higher, so 3 finds both elves of colour 4. Goal 11 compares v
    // with the king's 70 hit points. An unknown id never passes.
    const Goal goals[] = {
        {1, 0, 0, true, ""},           {2, 0, 0, false, ""},           {3, 2, 0, true, "(2)"},
        {3, 1, 0, false, "(2)"},       {4, 1, 0, true, "(1)"},         {4, 0, 0, false, "(1)"},
        {5, 2, 0, true, ""},           {5, 1, 0, false, ""},           {6, 3, 2, true, "(2)"},
        {6, 3, 3, false, "(2)"},       {7, 55, 0, true, ""},           {7, 56, 0, false, ""},
        {8, 4, 0, true, "(3)"},        {8, 3, 0, false, "(3)"},        {9, 2, 2, true, "(2)"},
        {9, 1, 1, false, "(0)"},       {10, 3, 2, true, "(2)"},        {10, 5, 1, false, "(0)"},
        {11, 70, 0, true, "(70/100)"}, {11, 71, 0, false, "(70/100)"}, {12, 0, 0, false, ""},
    };
    for (const Goal& goal : goals) {
        SCOPED_TRACE(testing::Message() << goal.id << " with " << goal.v << ", " << goal.w);
        setGoal(goal.id, goal.v, goal.w);
        Board* board = wonBattle(stage(9, 1));
        EXPECT_EQ(board->getBattleGain(), Dictionary({{"iswin", true},
                                                      {"ispass", goal.passes},
                                                      {"star", goal.passes ? 2 : 1},
                                                      {"condition", "100%s"},
                                                      {"condition_id", goal.id},
                                                      {"result_type", 1}}));
        EXPECT_EQ(board->curPassConditionStatus(), "(100%s/" + goal.progress + ")");
        EXPECT_EQ(board->getBackServerParams().getInt("stage_win"), goal.passes ? 1 : 0);
    }
    // Stage 8 is not in the file, grade 0 has an empty list, and grades 2 and -1 are out of range;
    // each falls back to killing the king.
    for (const Dictionary& unlisted : {stage(8, 1), stage(9, 0), stage(9, 2), stage(9, -1)}) {
        EXPECT_EQ(wonBattle(unlisted)->getBattleGain().getInt("condition_id"), PASS_KILL_KING);
    }
}

TEST_F(BattleResult, RewardsDependOnPassing) {
    const Dictionary gains = rewards_.getDictionary("stage_gain");
    const Dictionary passed = wonBattle(rewards_)->getBattleGain();
    EXPECT_EQ(passed.get("gain"), gains.get("gain_wins"));
    EXPECT_EQ(passed.get("get_card"), gains.get("card"));

    // No card is lost, so this goal would be met; the lost battle alone prevents the pass, and the
    // gain comes from gain_losts.
    setGoal(PASS_FEW_LOSSES, 9, 0);
    Board* surrendered = Board::start(setupOf({king()}, {king()}, with(stage(9, 1), rewards_)));
    surrendered->setBattleOver(true);
    EXPECT_EQ(surrendered->getBattleGain(),
              Dictionary::parse(R"({"iswin": false, "ispass": false, "star": 1, "result_type": 1,
        "condition": "100%s", "condition_id": 4, "gain": [], "pvp_gain": [{"t": 2, "v": 3}], "button": {"team_lock": 1}})"));
    EXPECT_EQ(surrendered->curPassConditionStatus(), "100%s");
}

TEST_F(BattleResult, BossesPayForDamage) {
    const auto gainOf = [](const Dictionary& members) { return wonBattle(members)->getBattleGain().get("gain"); };
    // Type 4 replaces the gain of a win by the damage of 1234. Type 8 adds a tenth of it, cut to
    // 123, and a reward beyond the int range stops at 2147483647.
    EXPECT_EQ(gainOf(with(rewards_, {{"battle_type", 4}})), Value::parse(R"([{"t": 17, "v": 1234}])"));
    EXPECT_EQ(gainOf(with(rewards_, {{"battle_type", 8}})), Value::parse(R"([{"t": 1, "v": 9}, {"t": 25, "v": 123}])"));
    EXPECT_EQ(gainOf({{"battle_type", 8}, {"battle_devote_bfb", 1e30}}),
              Value::parse(R"([{"t": 25, "v": 2147483647}])"));
}

TEST_F(BattleResult, EachTypeReportsItsOwnMembers) {
    const Dictionary everything = with(stage(9), {{"enemy_uid", 1},
                                                  {"arena_id", 2},
                                                  {"stage_tickets", 3},
                                                  {"artifact_id", 4},
                                                  {"pvp_id", 5},
                                                  {"boss_id", 6},
                                                  {"stage_id", 7},
                                                  {"stage_rid", 8},
                                                  {"gid", 9},
                                                  {"attack_id", 10}});
    // The row number is the battle type. Row 0 takes stage_id 9 from stage_data, while the rows
    // that expect 7 take it from the set-up itself. Type 7 reports no result_type, so the default
    // of -1 shows. Type 8 gives both the full damage of 1234 and the 1000 that the king had to
    // lose.
    const std::pair<int, const char*> layoutAndParams[] = {
        {1, R"({"stage_id": 9, "stage_card_id": 77})"},
        {2, R"({"enemy_uid": 1, "stage_tickets": 3, "arena_id": 2, "pvp_id": 5})"},
        {2, R"({"enemy_uid": 1, "artifact_id": 4, "pvp_id": 5})"},
        {2, R"({"enemy_uid": 1, "arena_id": 2, "pvp_id": 5})"},
        {0, R"({"boss_id": 6, "hurt_hp": 1234})"},
        {0, R"({"stage_id": 7, "stage_rid": 8})"},
        {0, R"({"stage_id": 7})"},
        {-1, "{}"},
        {0, R"({"gid": 9, "hurt_hp": 1234, "guild_boss_damage_sum": 1000})"},
        {0, R"({"stage_id": 7, "round": 2, "attack_id": 10})"},
    };
    int type = 0;
    for (const auto& [layout, params] : layoutAndParams) {
        const Dictionary common{{"battle_type", type},
                                {"stage_win", 1},
                                {"burst_card_idx", Value::array()},
                                {"stage_blood", 0},
                                {"boss_damage_sum", 1234}};
        Board* board = wonBattle(with(everything, {{"battle_type", type++}}));
        EXPECT_EQ(board->getBattleGain().getInt("result_type", -1), layout);
        EXPECT_EQ(board->getBackServerParams().compact(), with(common, Dictionary::parse(params)).compact());
    }
}

TEST_F(BattleResult, HonorAndTheTeamBattlesOtherWayToWin) {
    const std::tuple<int, int, int> typeKingHpAndHonor[] = {
        {BATTLE_TYPE_ARENA, 9, 5}, {BATTLE_TYPE_ARENA, 1, 7}, {BATTLE_TYPE_TEAM, 9, 1}};
    for (const auto& [type, kingHp, honor] : typeKingHpAndHonor) {
        Battle* battle = Battle::create(setupOf({king(kingHp), card(9, 9)}, {king(9)}, {{"battle_type", type}}));
        playOut(*battle);
        EXPECT_TRUE(battle->getBattleGain().getBool("iswin"));
        EXPECT_TRUE(battle->getBattlePass());
        EXPECT_EQ(battle->computeBattleHonor(), honor);
    }
}

// Each hit is a number that the screen shows in turn: beyond the most that it shows, the damage is spread over those.
TEST_F(BattleFlow, AWildHitCountShowsTheMostHitsThatTheScreenPlays) {
    struct Case {
        int hits;
        std::size_t shown;
        int each;
    };
    // An attack of 9; the last multiplies it past the range, as every product in the rules does.
    const Case cases[] = {{2, 2, 9}, {Battle::MOST_SHOWN_HITS, 10, 9}, {11, 10, 9}, {INT_MAX, 10, 2147483639 / 10}};
    for (const auto& [hits, shown, each] : cases) {
        Board* board = Board::start(setupOf({king()}, {king()}));
        board->put(FOE, 1, card(0, 1000));
        board->put(ME, 1,
                   card(9, 9,
                        {skill(GROUP_MULTI_HIT, {{"cat", SKILL_MANY_ATK},
                                                 {"damage_attach_mul", hits},
                                                 {"target_orientation", ORIENTATION_OTHER},
                                                 {"next_action", EFFECT_DAMAGE}})}));
        const EffectStep numbers = board->fight().at(1);
        EXPECT_EQ(numbers, EffectStep(shown, {EFFECT_DAMAGE, FOE, 1, each, 0})) << hits;
    }
}

// The sanitizers do most of the checking here.
TEST_F(BattleFlow, RandomAndHostileSetUpsPlayToAnEndWithSoundLogs) {
    log::setSink([](log::Level, std::string_view) {});
    const std::size_t objectsBefore = Object::liveCount();
    for (unsigned seed = 1; seed <= 2000; ++seed) {
        RandomDecks random(seed, seed % 2 == 0);
        Clock::setFixedSeed(seed);
        Battle* battle =
            Battle::create(setupOf(random.deck(random.between(1, 10), 80), random.deck(random.between(1, 10), 80, 4),
                                   {{"battle_type", random.between(-1, 10)}, {"first", random.between(0, 1)}}));
        const std::vector<EffectLog> logs = playOut(*battle);
        for (const EffectLog& log : logs) {
            const auto isSound = [](const structEffect& entry) {
                return entry.e != 0 && entry.s >= 0 && entry.s <= SIDE_SLOT;
            };
            const auto endsBattle = [](const EffectStep& step) { return step.front().e == EFFECT_BATTLE_OVER; };
            // This has to come before the next check, which reads the front of each step and so
            // needs steps that are not empty.
            for (const EffectStep& step : log) ASSERT_TRUE(!step.empty() && std::ranges::all_of(step, isSound)) << seed;
            // The comparison by address asks for the closing entry in the last log and in no
            // earlier one.
            ASSERT_EQ(std::ranges::any_of(log, endsBattle), &log == &logs.back()) << seed;
        }
        ASSERT_EQ(battle->getBattleGain().getBool("iswin"), battle->getBattleWin());
        ASSERT_GE(battle->getBackServerParams().size(), 5);
        // Releases the finished battle before the next begins; the final count of live objects
        // then shows whether any card or battle was kept.
        ReleasePool::drain();
    }
    log::setSink({});
    EXPECT_EQ(Object::liveCount(), objectsBefore);
}

TEST_F(BattleFlow, AReplayGivesEveryLogOrAnError) {
    const Dictionary request{{"seed", 1}, {"setup", setupOf({king(), card(9, 9)}, {king(9)}, stage(1))}};
    // An entry lists effect, side, slot, value and show type. The last log reads: the player's
    // lane 1 attacks, the opposing king is hit, shakes and takes 9, dies, and the battle ends.
    EXPECT_EQ(replay(request.compact()).compact(), Dictionary::parse(R"({"win": true,
        "logs": [[], [], [], [[[17,0,1,0,0]], [[1,1,0,0,0], [4,1,0,0,0], [8,1,0,9,0]], [[13,1,0,0,0]], [[3,0,0,0,0]]]],
        "params": {"battle_type": 0, "stage_id": 1, "stage_card_id": 77, "burst_card_idx": [], "stage_blood": 5,
                   "boss_damage_sum": 9}})")
                                                       .compact());

    // A seed of the wrong type, a set-up that is no record and a deck without a king each give an
    // error alone, with no partial logs beside it.
    for (const Dictionary& fault :
         {Dictionary{{"seed", "1"}}, Dictionary{{"setup", 1}}, Dictionary{{"setup", setupOf({king()}, {})}}}) {
        EXPECT_EQ(replay(with(request, fault).compact()).memberNames(), std::vector<std::string>{"error"});
    }
    EXPECT_TRUE(replay("{\"seed\":").has("error"));
}

}  // namespace
}  // namespace tarnox::rules_test
