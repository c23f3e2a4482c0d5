/*
 * Unpacks a reply into the main card, the possible sacrifices and the terms of the next step.
 */
#include "cards/growth/GrowthChoice.h"

#include "cards/CardFacts.h"

namespace tarnox {

GrowthChoice::GrowthChoice(const Dictionary& reply)
    : mainCard(reply.getDictionary("main_evolve_card")),
      candidates(reply.getInts("vice_evolve_card")),
      candidateCards(reply.getDictionary("vice_evolve_card")),
      item(reply.getArrayItem("item_evolve", 0)) {
    // The same field is read as a list of ids and as records by id; in the second form the ids
    // come from the keys.
    for (const std::string& key : candidateCards.memberNames()) candidates.push_back(cardIdOf(key));

    const Dictionary terms = reply.getDictionary("user_data");
    // A negative price would add gold in payForStep().
    spendGold = std::max(terms.getInt("spend_gold"), 0);
    isMaterial = terms.getInt("is_material") == 1;
    wishes = terms.getFloat("wishes_val");
    boughtWishes = terms.getFloat("tmp_wishes_val");
    blessingPrice = terms.getInt("tmp_wishes_diamond");
    blessingTip = terms.getString("tmp_wishes_tips");
}

}  // namespace tarnox
