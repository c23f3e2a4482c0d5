/*
 * Serves the card handbook: one command lists the whole catalogue in tabs with the player's best
 * copy of each kind, the other shows a single owned card with its values at every colour.
 */
#include "server/Feature.h"

namespace practice {
namespace {

const char* tabOf(CardType type) {
    return type == CardType::King ? "1" : type == CardType::Hero ? "2" : "3";
}

/// The player's most strengthened copy; its id is 0 when there is none.
OwnedCard bestCopy(const Player& player, int cid) {
    // Id 0 marks that nothing was found yet, so the first copy is taken whatever its colour.
    // Between equal colours the earlier copy stays.
    OwnedCard best;
    for (const OwnedCard& card : player.cards) {
        if (card.cid == cid && (best.id == 0 || card.color > best.color)) best = card;
    }
    return best;
}

Record listAllCards(Call& call) {
    Record tabs;
    for (const CardTemplate& kind : catalogue()) {
        const OwnedCard copy = bestCopy(call.player, kind.cid);
        tabs[tabOf(kind.type)].append(Record{{"id", kind.cid},
                                             {"icon", kind.icon()},
                                             {"quality", kind.stars},
                                             {"color", copy.color},
                                             {"user_card_id", copy.id}});
    }
    return tabs;
}

/// A card that was shared in the chat comes with its owner's id.
Record showCard(Call& call) {
    const Player& owner = call.has("user_card_uid") ? call.world.player(call.number("user_card_uid")) : call.player;
    const OwnedCard& card = owner.card(call.number("user_card_id"));
    const Spares spares(owner);
    Record record = cardRecord(spares, card);
    for (int color = 0; color <= TOP_COLOR; ++color) {
        // The same card is recorded again as if it had this colour. Colour 0 gives `hp_a`, colour
        // 4 `hp_e`; a `TOP_COLOR` above 4 would need more letters.
        const Record level = cardRecord(spares, {card.id, card.cid, color});
        for (const std::string number : {"hp", "atk", "cost"}) record[number + '_' + "abcde"[color]] = level[number];
    }
    return record;
}

const Feature FEATURE = Feature().command("card/card_map", listAllCards).command("card/card_detail", showCard);

}  // namespace
}  // namespace practice
