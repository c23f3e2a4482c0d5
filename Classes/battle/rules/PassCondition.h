#pragma once

#include <optional>

#include "Helper/Prelude.h"

namespace tarnox {

/// What a won battle must also meet to count as passed. `v` and `w` are the condition's two values.
enum PASS_RULE : int {
    PASS_KILL_KING = 1,
    PASS_KILL_ALL = 2,         ///< The opponent has no card left but its king.
    PASS_WITHIN_ROUNDS = 3,    ///< By round v.
    PASS_FEW_LOSSES = 4,       ///< With at most v cards lost.
    PASS_STARS_AT_MOST = 5,    ///< No card in the deck has more than v stars.
    PASS_CARDS_OF_RACE = 6,    ///< The deck has w cards of race v.
    PASS_WITH_CARD = 7,        ///< The deck has the card with template id v.
    PASS_SMALL_DECK = 8,       ///< The deck has fewer than v cards.
    PASS_CARDS_OF_STARS = 9,   ///< The deck has w cards with exactly v stars.
    PASS_CARDS_OF_COLOR = 10,  ///< The deck has w cards of colour v or above.
    PASS_KING_HP = 11,         ///< The player's king has v hit points left.
};

/// The goal of one battle.
struct PassCondition {
    /// The goal of a stage at a difficulty counted from 0; `killKing` when the configuration has none.
    static PassCondition ofStage(int stageId, int grade);
    /// The same, but nothing when the configuration has none.
    static std::optional<PassCondition> configured(int stageId, int grade);
    static PassCondition killKing();
    /// The goal of a team battle, which is also won when the opponent runs out of cards.
    static PassCondition killKingOrAllCards();

    int id = PASS_KILL_KING;
    int value = 0;
    int value2 = 0;
    std::string description;
};

}  // namespace tarnox
