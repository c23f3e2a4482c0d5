/*
 * Converts card ids to and from list keys, and reads the group and the heading out of a card
 * record.
 */
#include "cards/CardFacts.h"

#include <charconv>

#include "Helper/CUTools.h"

namespace tarnox {

std::string cardKey(int id) {
    return std::to_string(id);
}

int cardIdOf(std::string_view key) {
    int id = 0;
    // Reads up to the first non-digit and leaves 0 on failure: "12a" gives 12, "abc" gives 0.
    std::from_chars(key.data(), key.data() + key.size(), id);
    return id;
}

bool hasSingleGroup(const Dictionary& card) {
    return card.typeOf("group") == Value::Type::Text && card.getString("group").find(',') == std::string::npos;
}

std::string cardHeading(const Dictionary& card, std::string_view leaderKey, std::string_view otherKey) {
    const bool leads = card.getInt("type") == CARD_TYPE_LEADER;
    return "[" + card.getString("race_name") + tr(leads ? leaderKey : otherKey) + card.getString("name");
}

}  // namespace tarnox
