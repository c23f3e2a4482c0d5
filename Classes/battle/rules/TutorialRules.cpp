// What the tutorial's stages do differently: a prepared board and aid cards.

#include <algorithm>

#include "battle/rules/Battle.h"

namespace tarnox {
namespace {

constexpr int DEMONSTRATION_STAGE = 1;
/// The demonstration joins a battle in progress.
constexpr int DEMONSTRATION_DRAWS_MADE = 3;

/// A lane that is emptied on both sides when the aid cards of a stage arrive.
struct ClearedLane {
    int stageId;
    int lane;
};
constexpr ClearedLane CLEARED_LANES[] = {{4, FIRST_LANE}, {5, LAST_LANE}};

void deploy(BattleSide& side, BattleCards::iterator card, int lane) {
    (*card)->setIsSleep(false);
    (*card)->setFightSlot(lane);
    side.field[lane] = *card;
    side.stack.erase(card);
}

}  // namespace

void Battle::layDemonstrationBoard() {
    if (!isEasiestGradeOf(DEMONSTRATION_STAGE)) return;
    halfTurnCounter_ = DEMONSTRATION_DRAWS_MADE;
    for (const int lane : {FIRST_LANE, LAST_LANE}) mine_.field[lane] = make<MBattleCard>();
    for (const int lane : {4, 3}) {
        if (!mine_.stack.empty()) deploy(mine_, mine_.stack.end() - 1, lane);
    }
    for (const int lane : {2, 3, 4}) {
        if (!enemy_.stack.empty()) deploy(enemy_, enemy_.stack.begin(), lane);
    }
}

const BattleCards* Battle::guideHelpCards() {
    if (curRound_ != helpInRound_ || helpCards_.empty()) return nullptr;
    for (MBattleCard* card : helpCards_) {
        auto* const free = std::ranges::find(mine_.hand, nullptr, &Ref<MBattleCard>::get);
        if (free == mine_.hand.end()) break;
        card->setHandSlot(static_cast<int>(free - mine_.hand.begin()));
        *free = card;
    }
    for (const auto& [stageId, lane] : CLEARED_LANES) {
        if (isEasiestGradeOf(stageId)) mine_.field[lane] = enemy_.field[lane] = nullptr;
    }
    helpInRound_ = 0;
    return &helpCards_;
}

}  // namespace tarnox
