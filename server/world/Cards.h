#pragma once

#include <array>
#include <vector>

#include "server/world/Skills.h"

namespace practice {

/// A relic only ever sits in the side slot, where it does nothing: it is a prize to sell or resolve.
/// Magic fights in the lanes, but never wakes by itself.
enum class CardType { King = 1, Hero, Relic, Magic };
enum class Race { Any, Human, Elf, Dwarf, Beast, Undead, Demon, Dragon, Spirit };
enum class AttackType { Weapon = 1, Spell };

/// Strengthening raises a card's colour up to this; only a variation reaches `TOP_COLOR`.
constexpr int STRENGTHENED_COLOR = 3;
constexpr int TOP_COLOR = 4;
constexpr int MAX_STARS = 5;
constexpr int CAMP_COUNT = 3;

struct CardStats {
    int cost = 0;
    int attack = 0;
    /// A king has the king's health of its player's level on top of this.
    int health = 0;
};

/// A card of the catalogue, at colour 0.
struct CardTemplate {
    int cid = 0;
    const char* name = nullptr;
    /// What its art shows: a name from the emblem set of the resource builder.
    const char* emblem = nullptr;
    CardType type{};
    Race race{};
    int stars = 0;
    AttackType attackType{};
    CardStats stats;
    /// The first is open from the start; each colour opens one more.
    std::array<Skill, 3> skills{};
    const char* description = nullptr;

    CardStats statsAt(int color) const;
    /// Whether it has burst art, and bursts in battle when down to half its health.
    bool bursts() const { return type == CardType::Hero && stars >= 4; }
    /// The names of its pictures.
    std::string art() const { return "c" + std::to_string(cid); }
    std::string icon() const { return "i" + std::to_string(cid); }
};

/// Kings are 101-109 (three for each camp), heroes 201-244, magic 301-306, relics 401-402.
std::span<const CardTemplate> catalogue();
/// Refuses an unknown `cid`.
const CardTemplate& cardTemplate(int cid);
/// The ids of the heroes and magic cards within a range of stars.
std::vector<int> fighters(int minStars, int maxStars, Race race = Race::Any);
/// One of a camp's three kings: rank 0 is the one that a player starts with.
int kingOfCamp(int camp, int rank = 0);
const char* raceName(Race race);

}  // namespace practice
