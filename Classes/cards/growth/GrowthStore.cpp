/*
 * Keeps the cards on offer, the player's totals and one choice for each kind of growth, for the
 * screens to share. The totals are a copy taken at the start, which the screens adjust themselves
 * after each step.
 */
#include "cards/growth/GrowthStore.h"

#include <algorithm>
#include <limits>

#include "Helper/NativeCache.h"
#include "cards/CardFacts.h"
#include "engine/base/Numbers.h"

namespace tarnox {
namespace {

constexpr std::string_view LISTS[] = {"hidden_card", "show_card", "vice_card"};

}  // namespace

int boundedSum(int a, int b) {
    // The lowest total is -INT_MAX rather than INT_MIN, so that any total can be negated.
    return std::max(addSaturating(a, b), -std::numeric_limits<int>::max());
}

GrowthStore::GrowthStore(EntryMode mode)
    : isVariation(mode == EntryMode::EditorVariation),
      entryMode_(mode),
      userData_{{"card_count", playerState().getCardCount()},
                {"card_num", playerState().getCardNum()},
                {"gold", playerState().getGold()},
                {"hero", playerState().getHeroNum()},
                {"king", playerState().getKingNum()},
                {"magic", playerState().getMagicNum()}} {}

void GrowthStore::clearChoices() {
    // Both kinds are cleared, whichever one choice() currently returns.
    normalChoice_.reset();
    variationChoice_.reset();
}

std::optional<Dictionary> GrowthStore::getCard(int id) const {
    // If an id is in several lists, the first in this order supplies the record.
    for (const std::string_view list : LISTS) {
        if (auto card = cardInfo_.getDictionary(list).findDictionary(cardKey(id))) return card;
    }
    return {};
}

void GrowthStore::removeDataByCId(int id) {
    // Goes through all three lists, since a card may be on offer both as main card and as
    // sacrifice.
    for (const std::string_view list : LISTS) {
        Dictionary cards = cardInfo_.getDictionary(list);
        cards.remove(cardKey(id));
        cardInfo_.set(list, cards);
    }
}

void GrowthStore::replaceDataById(int id, const Dictionary& card) {
    for (const char* list : {"hidden_card", "show_card"}) {
        Dictionary cards = cardInfo_.getDictionary(list);
        // A list without the id is left alone, so the card is not added where it was not offered.
        if (cards.has(cardKey(id))) cardInfo_.set(list, cards.set(cardKey(id), card));
    }
}

void GrowthStore::changeUserInfo(int delta, std::string_view name) {
    // The sum is bounded, so an extreme amount stops at the limit instead of wrapping round.
    userData_.set(name, boundedSum(userData_.getInt(name, -1), delta));
}

void GrowthStore::refreshHeroCount() {
    userData_.set("hero", playerState().getHeroNum());
}

Dictionary GrowthStore::choiceOf(Value cards, Value hiddenCards) const {
    return {{"card_list", std::move(cards)},
            {"hidden_list", std::move(hiddenCards)},
            {"card_count", userData_.get("card_count")},
            {"card_num", userData_.get("card_num")}};
}

}  // namespace tarnox
