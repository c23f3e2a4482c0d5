/*
 * Turns a reward or price into its name and its record, and passes it through an archive. Cards
 * and items keep only an id and look up the rest in their catalogues, while an artifact piece
 * brings its stars, picture and name along.
 */
#include "server/world/Gain.h"

#include "server/world/Cards.h"

namespace practice {

std::string Gain::name() const {
    switch (type) {
        case GainType::Gold: return "Gold";
        case GainType::Experience: return "Experience";
        case GainType::Goddess: return "Goddess tears";
        case GainType::Diamonds: return "Diamonds";
        case GainType::Card: return cardTemplate(id).name;
        case GainType::Item: return itemTemplate(static_cast<Item>(id)).name;
        case GainType::ArtifactPiece: return pieceName;
        case GainType::ArenaPoints: return "Arena points";
        case GainType::Tickets: return "Arena tickets";
        case GainType::Prick: return "Soul shards";
        case GainType::WinPoints: return "Victory points";
        case GainType::RankUp: return "Rank up";
        case GainType::RankKept: return "Rank kept";
        case GainType::Angel: return "Angel feathers";
        case GainType::Damage: return "Damage";
        case GainType::Strength: return "Strength";
        case GainType::Power: return "Power";
        case GainType::Essence: return "Essence";
        // The template's name is a plain pointer, so the other side has to be a string for the two
        // to be joined.
        case GainType::CardFragments: return cardTemplate(id).name + std::string(" fragments");
        case GainType::Snatch: return "Snatch";
        case GainType::RandomBox: return "Mystery box";
        case GainType::EnergyStones: return "Energy stones";
        case GainType::GuildBadges: return "Guild badges";
    }
    // Reached only by a value that the enum does not list, such as 10.
    return {};
}

Record Gain::record() const {
    Record entry{{"t", type}, {"v", amount}, {"n", name()}};
    if (type == GainType::Card || type == GainType::CardFragments) {
        const CardTemplate& card = cardTemplate(id);
        // The stars take the place of the amount in "v", and the amount moves to "s":
        // `Gain::card(205, 2)` gives "v" 3, "i" "i205" and "s" 2.
        entry.add({{"v", card.stars}, {"i", card.icon()}, {"s", amount}});
        if (type == GainType::Card) entry["d"] = id;
    } else if (type == GainType::Item) {
        entry["i"] = itemTemplate(static_cast<Item>(id)).icon;
    } else if (type == GainType::ArtifactPiece) {
        entry.add({{"v", pieceStars}, {"i", pieceImage}});
    }
    return entry;
}

void Gain::fields(Archive& archive) {
    // The type has to come first, as the next line decides by it whether the fields of a piece
    // follow.
    archive("type", type)("amount", amount)("id", id);
    if (type == GainType::ArtifactPiece) archive("stars", pieceStars)("image", pieceImage)("name", pieceName);
}

}  // namespace practice
