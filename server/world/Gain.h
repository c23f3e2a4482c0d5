#pragma once

#include <vector>

#include "server/Archive.h"
#include "server/world/Items.h"

namespace practice {

/// The "t" of a `GainItem`.
enum class GainType {
    Gold = 0,
    Experience = 1,
    Goddess = 2,
    Diamonds = 3,
    Card = 4,
    Item = 5,
    ArtifactPiece = 6,
    ArenaPoints = 7,
    Tickets = 8,
    Prick = 9,
    WinPoints = 13,
    RankUp = 14,
    RankKept = 15,
    Angel = 16,
    Damage = 17,
    Strength = 18,
    Power = 19,
    Essence = 20,
    CardFragments = 21,
    Snatch = 22,
    RandomBox = 23,
    EnergyStones = 24,
    GuildBadges = 25,
};

/// A reward or a price. Types without a maker are written `Gain{GainType::Tickets, 3}`.
struct Gain {
    static Gain gold(int amount) { return {GainType::Gold, amount}; }
    static Gain experience(int amount) { return {GainType::Experience, amount}; }
    static Gain diamonds(int amount) { return {GainType::Diamonds, amount}; }
    static Gain essence(int amount) { return {GainType::Essence, amount}; }
    static Gain strength(int amount) { return {GainType::Strength, amount}; }
    static Gain power(int amount) { return {GainType::Power, amount}; }
    static Gain card(int cid, int count = 1) { return {GainType::Card, count, cid}; }
    static Gain fragments(int cid, int count) { return {GainType::CardFragments, count, cid}; }
    static Gain item(Item item, int count = 1) { return {GainType::Item, count, static_cast<int>(item)}; }
    /// One piece, whose picture is "Res/pieces/<image>.png".
    static Gain artifactPiece(int id, int stars, std::string image, std::string name) {
        return {GainType::ArtifactPiece, 1, id, stars, std::move(image), std::move(name)};
    }

    std::string name() const;
    /// The `GainItem`. A card's "d" is its `cid`.
    Record record() const;
    void fields(Archive& archive);

    GainType type = GainType::Gold;
    int amount = 0;
    /// Which card, item or artifact piece.
    int id = 0;
    int pieceStars = 0;
    std::string pieceImage;
    std::string pieceName;
};

using Gains = std::vector<Gain>;

}  // namespace practice
