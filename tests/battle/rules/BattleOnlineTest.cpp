/*
 * Runs the live-match rules without a network by handing one client's recorded placements to
 * another and comparing the two boards. join() prepares a client, receive() stands in for an
 * arriving move, and stateOf(), mirrors() and mirrored() turn one client's view into the other's.
 * The main test plays random matches to the end this way; the rest pin down round counting,
 * filtering of received placements and play with the opponent offline.
 */
#include "battle/rules/BattleOnline.h"
#include "engine/base/Clock.h"
#include "tests/battle/rules/Board.h"
#include "tests/battle/rules/RandomDecks.h"

namespace tarnox::rules_test {
namespace {

using LiveRules = RulesTest;

void drawOwnCards(Battle& client) {
    if (!client.pullMyHandCard().empty()) client.ringEffect();
}

// The deck order is from this client's point of view, so the two clients of one match are made
// with swapped decks and opposite `first` flags. Own cards are already drawn on return.
BattleOnline* join(const std::vector<Dictionary>& mine, const std::vector<Dictionary>& theirs, bool first) {
    BattleOnline* client =
        BattleOnline::create(setupOf(mine, theirs, {{"battle_type", BATTLE_TYPE_ONLINE}, {"first", first}}));
    client->battleStart();
    client->pullEnemyHandCard();
    drawOwnCards(*client);
    return client;
}

// Writes the pairs where the client keeps the opponent's placements, then draws the opponent's
// hand before placing from it. The result holds the pairs that were really applied.
Placements receive(BattleOnline& client, const Placements& pairs) {
    client.getEnemyPushCards() = pairs;
    client.pullEnemyHandCard();
    return client.pushEnemyHandCardToFight();
}

std::vector<int> stateOf(const BattleHand& hand, const BattleField& field) {
    std::vector<int> state;
    const auto add = [&](const MBattleCard* card) {
        // An empty place adds a single -1 instead of vanishing, so the same cards in different
        // lanes don't compare equal.
        if (!card) return state.push_back(-1);
        state.insert(state.end(),
                     {card->getUserCardId(), card->getAtk(), card->getHp(), card->getHpMax(), card->getCost(),
                      card->getIsSleep(), card->getIsSex(), card->getBuffValue(), card->getRingValue()});
    };
    for (const MBattleCard* card : hand) add(card);
    for (const MBattleCard* card : field) add(card);
    return state;
}

// Compares only one half: the first client's own cards with the second's enemy cards. Call it both
// ways round to cover the whole board.
bool mirrors(const Battle& one, const Battle& other) {
    return stateOf(one.getMyHandCard(), one.getMyFightCard()) ==
           stateOf(other.getEnemyHandCard(), other.getEnemyFightCard());
}

EffectLog mirrored(EffectLog log) {
    for (EffectStep& step : log) {
        // Swaps 0 and 1, so that logs written from opposite points of view can be compared
        // directly.
        for (structEffect& entry : step) entry.o = 1 - entry.o;
    }
    return log;
}

/// Passes, drags, places automatically, or drags and then leaves the rest to the automatic placement.
void move(BattleOnline& client, RandomDecks& random) {
    for (int drags = random.between(0, 2); drags > 0; --drags) {
        const int lane = random.between(FIRST_LANE, LAST_LANE);
        if (!client.getMyFightCard()[lane]) client.pushMyHandCardToFight(random.between(0, 3), lane);
    }
    if (random.between(0, 1) == 1) client.autoPushMyHandCardToFight();
}

// Both clients compute each fight on their own, so any difference in log, board or ending would
// make a live match drift apart.
TEST_F(LiveRules, TwoClientsStayInLockstep) {
    constexpr int LAST_HALF_TURN = 79;
    int endedByCap = 0;
    int endedByDeath = 0;
    for (unsigned seed = 1; seed <= 400; ++seed) {
        SCOPED_TRACE(seed);
        RandomDecks random(seed);
        Clock::setFixedSeed(seed);
        // Every fourth seed gives kings a million hit points, so 100 of the 400 matches are set up
        // to last until the turn limit.
        const int kingHp = seed % 4 == 0 ? 1'000'000 : 80;
        const std::vector<Dictionary> decks[] = {random.deck(12, kingHp), random.deck(12, kingHp)};
        BattleOnline* mover = join(decks[0], decks[1], true);
        BattleOnline* waiter = join(decks[1], decks[0], false);

        int halfTurns = 0;
        while (!mover->getBattleOver()) {
            // join() has already drawn for the first half-turn.
            if (halfTurns++ > 0) drawOwnCards(*mover);
            move(*mover, random);
            // All the placements the mover recorded must pass the waiter's checks unchanged, or
            // the fight would start from different boards.
            ASSERT_EQ(receive(*waiter, mover->getMyPushCards()), mover->getMyPushCards());
            ASSERT_EQ(mirrored(mover->fight()), waiter->fight()) << "half-turn " << halfTurns;
            ASSERT_TRUE(mirrors(*mover, *waiter) && mirrors(*waiter, *mover)) << "half-turn " << halfTurns;
            ASSERT_EQ(mover->getBattleOver(), waiter->getBattleOver());
            // The sides change roles for the next half-turn; both pointers are compared again
            // after the loop, so it doesn't matter who ends as mover.
            std::swap(mover, waiter);
        }
        ASSERT_FALSE(mover->getBattleWin() && waiter->getBattleWin());
        if (mover->getBattleWin() || waiter->getBattleWin()) {
            ++endedByDeath;
        } else {
            // With no winner, the match must have run the full 79 half-turns.
            ASSERT_EQ(halfTurns, LAST_HALF_TURN);
            ++endedByCap;
        }
        ReleasePool::drain();
    }
    // Guards the test itself: both kinds of ending have to occur often enough to have been
    // exercised.
    EXPECT_GT(endedByCap, 20);
    EXPECT_GT(endedByDeath, 20);
}

TEST_F(LiveRules, TheSecondMoverSeesRoundZeroAndThenHasThreeMana) {
    BattleOnline* client = join({king()}, {king()}, false);
    receive(*client, {});
    EXPECT_EQ(client->getCurRound(), 0);
    client->fight();
    drawOwnCards(*client);
    EXPECT_EQ(std::pair(client->getCurRound(), client->getMyCost()), std::pair(1, 3));
}

// Illegal pairs are skipped one by one, without rejecting the legal ones beside them: in the first
// row the hand indexes -1, 4 and INT_MAX fall away and {1, 4} stays. In the fourth row lane 2 is
// taken by the first pair, so the second is refused.
TEST_F(LiveRules, OnlyLegalPairsOfTheOpponentAreApplied) {
    const std::pair<Placements, Placements> receivedAndApplied[] = {
        {{{-1, 1}, {4, 2}, {INT_MAX, 3}, {1, 4}}, {{1, 4}}},
        {{{0, 0}, {1, 7}}, {}},
        {{{0, INT_MIN}, {1, SIDE_SLOT}}, {{1, SIDE_SLOT}}},
        {{{0, 2}, {1, 2}}, {{0, 2}}},
        {{{2, 1}, {3, 2}}, {}},
    };
    for (const auto& [received, applied] : receivedAndApplied) {
        BattleOnline* client = join({king()}, {king(), card(1, 9), card(1, 9), with(card(1, 9), {{"cost", 4}})}, false);
        EXPECT_EQ(receive(*client, received), applied);
        // The 1 is the enemy king, which stands on the field before anything is placed.
        EXPECT_EQ(std::ranges::count_if(client->getEnemyFightCard(), isAlive), 1 + std::ssize(applied));
    }
}

TEST_F(LiveRules, OfflineTheClientPlaysBothSidesAndRecordsNoDrops) {
    BattleOnline* client = join({king(), card(1, 9)}, {king(), card(1, 9)}, true);
    client->setOpponentOffline(true);
    EXPECT_TRUE(client->pushMyHandCardToFight(0, 4));
    EXPECT_EQ(client->getMyPushCards(), Placements());
    client->fight();
    // The received pair {0, 1} is ignored, and the client's own choice for the opponent, card 0 in
    // lane 4, is returned instead.
    EXPECT_EQ(receive(*client, {{0, 1}}), Placements({{0, 4}}));
}

}  // namespace
}  // namespace tarnox::rules_test
