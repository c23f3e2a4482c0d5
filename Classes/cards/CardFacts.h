#pragma once

#include "Helper/Prelude.h"
#include "engine/data/Dictionary.h"

namespace tarnox {

/// What a screen shows cards for: "select_scene_type" of a card choice, and "scene_type" of a card record.
enum class CardScreen {
    None = 0,
    MainCard = 1,
    Sell = 2,
    Leader = 3,
    Sacrifice = 4,
    DeckEditor = 5,
    Resolve = 6,
    VariationCard = 7,
    GuardLeader = 10,
};

// A card's "type".
constexpr int CARD_TYPE_LEADER = 1;
constexpr int CARD_TYPE_NORMAL = 2;

// Strengthening raises a card's "color" up to the first; only a variation reaches the second.
constexpr int STRENGTHENED_COLOR = 3;
constexpr int TOP_COLOR = 4;

/// The name under which a card list holds this user card id.
std::string cardKey(int id);
/// The id behind such a name, or 0.
int cardIdOf(std::string_view key);

/// Whether the card's "group" is a text without a comma.
bool hasSingleGroup(const Dictionary& card);

/// "[race kind] name". The texts of the two keys hold the kind and the closing bracket.
std::string cardHeading(const Dictionary& card, std::string_view leaderKey, std::string_view otherKey);

}  // namespace tarnox
