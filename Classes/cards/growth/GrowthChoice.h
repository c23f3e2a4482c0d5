#pragma once

#include "Helper/Prelude.h"
#include "engine/data/Dictionary.h"

namespace tarnox {

/// A main card with what its next step takes: the reply of card/choose_evolve_card or card/card_evolve_result.
struct GrowthChoice {
    explicit GrowthChoice(const Dictionary& reply);

    Dictionary mainCard;
    /// The ids of the cards that may be sacrificed, first one first.
    std::vector<int> candidates;
    /// Their records by id. Only a reply for the deck editor brings them.
    Dictionary candidateCards;
    int spendGold = 0;
    /// Growth material may replace the sacrifice.
    bool isMaterial = false;
    /// The growth material; empty for none.
    Dictionary item;

    /// The blessing of a variation, and what was bought on top of it, in percent.
    float wishes = 0;
    float boughtWishes = 0;
    int blessingPrice = 0;
    /// Why no blessing can be bought; empty when it can.
    std::string blessingTip;
};

}  // namespace tarnox
