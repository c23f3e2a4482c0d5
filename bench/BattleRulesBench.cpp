// The speed of the battle rules, on stage battles with 15 cards a side and three skills a card on average.

#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/base/Clock.h"
#include "engine/data/Files.h"
#include "tests/battle/rules/RandomDecks.h"
#include "tools/battle-replay/Replay.h"

namespace tarnox {
namespace {

constexpr int SETUP_COUNT = 64;
constexpr int DECK_SIZE = 15;
constexpr int KING_HP = 300;

/// Deals out the same few set-ups in turn.
class Setups {
public:
    Setups() {
        Files::setResourceRoot(TARNOX_PACK_DIR);
        Clock::setFixedSeed(1);
        rules_test::RandomDecks random(1);
        for (int i = 0; i < SETUP_COUNT; ++i) {
            setups_.push_back({{"my_card_stack", random.deck(DECK_SIZE, KING_HP)},
                               {"enemy_card_stack", random.deck(DECK_SIZE, KING_HP)},
                               {"stage_data", {{"stage_sid", 1}}}});
        }
    }

    const Dictionary& next() { return setups_[dealt_++ % setups_.size()]; }

private:
    std::vector<Dictionary> setups_;
    std::size_t dealt_ = 0;
};

/// The budget is 20 microseconds for "half_turn", which includes the draw, the aura and the placement.
void meanHalfTurn(benchmark::State& state) {
    Setups setups;
    double halfTurns = 0;
    std::chrono::duration<double> playing{};
    for (auto _ : state) {
        Battle* battle = Battle::create(setups.next());
        bool myTurn = true;
        const auto start = std::chrono::steady_clock::now();
        playAutomatically(*battle, [&](const EffectLog&) {
            if (std::exchange(myTurn, battle->getMyTurn()) != battle->getMyTurn()) ++halfTurns;
        });
        playing += std::chrono::steady_clock::now() - start;
        ReleasePool::drain();
    }
    state.counters["half_turn"] = playing.count() / halfTurns;
    state.counters["half_turns_per_battle"] = {halfTurns, benchmark::Counter::kAvgIterations};
}
BENCHMARK(meanHalfTurn)->Unit(benchmark::kMicrosecond);

/// The budget is 1 ms, from the set-up to the result.
void wholeBattle(benchmark::State& state) {
    Setups setups;
    for (auto _ : state) {
        Battle* battle = Battle::create(setups.next());
        playAutomatically(*battle, [](const EffectLog& log) { benchmark::DoNotOptimize(log.data()); });
        benchmark::DoNotOptimize(battle->getBattleGain());
        benchmark::DoNotOptimize(battle->getBackServerParams());
        ReleasePool::drain();
    }
}
BENCHMARK(wholeBattle)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tarnox
