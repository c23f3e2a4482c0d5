/*
 * Holds the catalogue of cards as a constant table and answers questions about it. The rows are
 * the cards at colour 0; `statsAt` works out the higher colours from them, so nothing is stored
 * for each colour. `cardTemplate` finds a row by its `cid` and `fighters` filters the rows by
 * stars and race, while `kingOfCamp` computes a `cid` by arithmetic and so depends on how the
 * kings are numbered. The table never changes while the program runs, so the references and spans
 * into it stay valid and can be shared.
 */
#include "server/world/Cards.h"

#include <algorithm>

#include "server/Refusal.h"

namespace practice {
namespace {

using enum AttackType;
using enum CardType;
using enum Race;
using enum SkillKind;

// The kings must fill the ids from here on without a gap, camp after camp, since `kingOfCamp`
// counts from this one instead of searching the table.
constexpr int FIRST_KING = 101;
// With `CAMP_COUNT` camps this makes 3 * 3 = 9 kings, 101 to 109. Raising either number needs new
// rows in the table, or `kingOfCamp` would give ids that `cardTemplate` refuses.
constexpr int KINGS_PER_CAMP = 3;

// clang-format off
constexpr CardTemplate CARDS[] = {
    // cid, name, emblem, type, race, stars, attack type, {cost, attack, health}, skills, description
    {101, "Warden Aldric", "closed-barbute", King, Human, 3, Weapon, {0, 0, 4}, {{{Fortify, 1}, {HumanBanner, 1}}},
     "He has held the northern gate for thirty winters."},
    {102, "Thane Borrin", "viking-head", King, Dwarf, 4, Weapon, {0, 0, 8}, {{{Fortify, 2}, {Rally, 1}}},
     "His halls have never fallen, and he means to keep it so."},
    {103, "Empress Solenne", "imperial-crown", King, Human, 5, Weapon, {0, 0, 12}, {{{HumanBanner, 2}, {Fortify, 2}, {Rally, 1}}},
     "Where her banner stands, the sun does not set."},
    {104, "Sage Ilyra", "woman-elf-face", King, Elf, 3, Spell, {0, 0, 8}, {{{Thrift, 1}, {ElfBanner, 1}}},
     "She read the end of this war long ago."},
    {105, "Archon Vael", "wizard-face", King, Spirit, 4, Spell, {0, 0, 10}, {{{Thrift, 1}, {Rally, 1}}},
     "He gave up his body for more time to study."},
    {106, "Morwen the Pale", "crowned-skull", King, Undead, 5, Spell, {0, 0, 12}, {{{UndeadBanner, 2}, {Thrift, 1}, {Fortify, 2}}},
     "Her subjects never leave her service."},
    {107, "Captain Rook", "pirate-captain", King, Human, 3, Weapon, {0, 0, 0}, {{{Muster, 1}, {BeastBanner, 1}}},
     "No flag, no master, and no patience."},
    {108, "Goldmane", "lion", King, Beast, 4, Weapon, {0, 0, 6}, {{{BeastBanner, 2}, {Muster, 1}}},
     "The plains go quiet when he lifts his head."},
    {109, "Tyrant Ashkar", "spiked-dragon-head", King, Dragon, 5, Spell, {0, 0, 10}, {{{Rally, 2}, {Muster, 1}, {Fortify, 1}}},
     "He broke his chains and then the empire that forged them."},

    {201, "Militia Pikeman", "pikeman", Hero, Human, 1, Weapon, {1, 2, 4}, {{{BeastHunter}, {Armour, 1}}},
     "A farmer in spring, a soldier by autumn."},
    {202, "Border Archer", "bowman", Hero, Human, 1, Weapon, {2, 3, 5}, {{{Ambush}, {Pierce}}},
     "The first arrow is the only warning."},
    {203, "Shield Bearer", "spartan", Hero, Human, 2, Weapon, {2, 2, 8}, {{{Armour, 1}, {Counter}}},
     "Nobody has seen the back of her shield."},
    {204, "Field Sister", "nun-face", Hero, Human, 2, Spell, {3, 2, 9}, {{{Mend, 3}, {Exorcist}, {Holy}}},
     "She carries bandages, and a very heavy book."},
    {205, "Royal Lancer", "mounted-knight", Hero, Human, 3, Weapon, {4, 4, 12}, {{{Lance}, {Armour, 1}, {Haste}}},
     "He aims at the king, whoever stands between."},
    {206, "Blade Dancer", "swordwoman", Hero, Human, 4, Weapon, {5, 3, 16}, {{{TwinStrike}, {Counter}, {Pierce}}},
     "Two swords, one step, no answer."},
    {207, "Sun Paladin", "sun-priest", Hero, Human, 5, Weapon, {7, 8, 24}, {{{Hymn, 2}, {Armour, 2}, {Holy}}},
     "Dawn follows him onto the field."},

    {208, "Glade Sprite", "fairy", Hero, Elf, 1, Spell, {1, 1, 4}, {{{Mend, 2}, {Ethereal, 3}}},
     "Small hands, quick stitches."},
    {209, "Leaf Scout", "elf-helmet", Hero, Elf, 2, Weapon, {2, 3, 5}, {{{Haste}, {BeastHunter}}},
     "Back with the report before you sent her."},
    {210, "Briar Warden", "tree-face", Hero, Elf, 3, Weapon, {4, 4, 15}, {{{Thorns, 2}, {Pure}, {Devotion, 2}}},
     "Every axe that touched him regrets it."},
    {211, "Moon Singer", "lyre", Hero, Elf, 3, Spell, {4, 3, 11}, {{{Hymn, 2}, {Silence}, {MagicShield, 2}}},
     "Her song closes wounds and unravels spells."},
    {212, "Storm Ranger", "archer", Hero, Elf, 4, Weapon, {6, 3, 15}, {{{Flurry}, {Pierce}, {DragonSlayer}}},
     "Three arrows are in the air before the first lands."},
    {213, "Silver Unicorn", "unicorn", Hero, Elf, 5, Spell, {6, 7, 20}, {{{Smite}, {Mend, 4}, {Pure}}},
     "It bows to the humble and runs the proud through."},

    {214, "Tunnel Miner", "dwarf-face", Hero, Dwarf, 1, Weapon, {2, 3, 6}, {{{Pierce}, {Armour, 1}}},
     "Armour is only ore that got above itself."},
    {215, "Hammer Guard", "dwarf-helmet", Hero, Dwarf, 2, Weapon, {3, 3, 10}, {{{Stun}, {Armour, 1}}},
     "He knocks once."},
    {216, "Siege Crew", "catapult", Hero, Dwarf, 3, Weapon, {4, 4, 10}, {{{Siege}, {Armour, 1}}},
     "They have never met the people they fight."},
    {217, "Axe Berserker", "barbarian", Hero, Dwarf, 4, Weapon, {5, 5, 17}, {{{Rage, 2}, {Unyielding}, {Cleave}}},
     "Hitting him only makes it worse."},
    {218, "Iron Colossus", "metal-golem-head", Hero, Dwarf, 5, Weapon, {7, 13, 28}, {{{Ponderous}, {Cleave}, {Armour, 2}}},
     "Slow to wind up, and impossible to stop."},

    {219, "Sewer Rat", "rat", Hero, Beast, 1, Weapon, {1, 1, 3}, {{{Poison, 1}, {Haste}}},
     "The bite is nothing. The fever is not."},
    {220, "Grey Wolf", "wolf-head", Hero, Beast, 1, Weapon, {2, 2, 6}, {{{Bloodlust, 1}, {Haste}}},
     "The first taste only whets its hunger."},
    {221, "Bristle Boar", "boar", Hero, Beast, 2, Weapon, {3, 3, 10}, {{{Rage, 1}, {Thorns, 1}}},
     "It was in a bad mood to begin with."},
    {222, "Marsh Cobra", "snake", Hero, Beast, 2, Weapon, {3, 3, 8}, {{{Poison, 2}, {Ambush}}},
     "Mind the reeds."},
    {223, "Cave Bear", "bear-head", Hero, Beast, 3, Weapon, {5, 5, 17}, {{{Counter}, {Scavenge, 3}, {Armour, 1}}},
     "Let it sleep."},
    {224, "Sky Griffin", "griffin-symbol", Hero, Beast, 4, Weapon, {5, 6, 14}, {{{Haste}, {Ambush}, {MagicShield, 2}}},
     "Its shadow arrives at the same time as its claws."},

    {225, "Restless Bones", "skeleton", Hero, Undead, 1, Weapon, {2, 3, 4}, {{{Unyielding}, {Pierce}}},
     "Dying once taught it nothing."},
    {226, "Grave Ghoul", "shambling-zombie", Hero, Undead, 2, Weapon, {3, 4, 8}, {{{Scavenge, 3}, {Poison, 1}}},
     "It tidies up after every battle."},
    {227, "Tomb Keeper", "mummy-head", Hero, Undead, 3, Spell, {4, 4, 13}, {{{DarkShield, 1}, {Poison, 2}, {Unyielding}}},
     "Four thousand years without a day off."},
    {228, "Night Countess", "female-vampire", Hero, Undead, 4, Spell, {5, 5, 15}, {{{DrinkBlood, 3}, {Charm}, {DarkShield, 1}}},
     "Her guests always stay for dinner."},
    {229, "The Harvester", "grim-reaper", Hero, Undead, 5, Weapon, {7, 8, 21}, {{{EatSoul, 2}, {Execute}, {DarkShield, 1}}},
     "He is never early and never late."},

    {230, "Cinder Imp", "imp", Hero, Demon, 1, Spell, {2, 2, 4}, {{{Fireball}, {MagicShield, 1}}},
     "It plays with fire because nobody else will play."},
    {231, "Hooded Knife", "hooded-assassin", Hero, Demon, 2, Weapon, {3, 4, 6}, {{{Ambush}, {Haste}}},
     "Paid in advance, and not in gold."},
    {232, "Roof Gargoyle", "gargoyle", Hero, Demon, 3, Weapon, {4, 4, 14}, {{{Absorb, 3}, {Armour, 1}, {Holy}}},
     "Spells run off it like rain, and it drinks the rain."},
    {233, "Serpent Queen", "medusa-head", Hero, Demon, 4, Spell, {5, 5, 15}, {{{Charm}, {Poison, 2}, {Execute}}},
     "One look is all she asks."},
    {234, "Flame Lord", "ifrit", Hero, Demon, 5, Spell, {7, 6, 22}, {{{Fireball}, {EatSoul, 1}, {Thorns, 2}}},
     "Cities are his kindling."},

    {235, "Ember Whelp", "salamander", Hero, Dragon, 2, Spell, {3, 3, 9}, {{{Bloodlust, 1}, {MagicShield, 2}}},
     "It grows a little with every meal."},
    {236, "Cliff Wyvern", "wyvern", Hero, Dragon, 3, Weapon, {5, 6, 16}, {{{Execute}, {Poison, 1}, {Haste}}},
     "It circles until something limps."},
    {237, "Fen Hydra", "hydra", Hero, Dragon, 4, Weapon, {6, 5, 20}, {{{Cleave}, {DrinkBlood, 2}, {Rage, 1}}},
     "Three heads, three lanes, one appetite."},
    {238, "Tide Serpent", "sea-dragon", Hero, Dragon, 4, Spell, {6, 4, 19}, {{{Lightning}, {MagicShield, 2}, {Stun}}},
     "Sailors call it the weather."},
    {239, "Elder Dragon", "dragon-head", Hero, Dragon, 5, Spell, {8, 5, 26}, {{{DragonBreath}, {DarkShield, 1}, {Dread}}},
     "It remembers when the mountains were young."},

    {240, "Lantern Wisp", "spectre", Hero, Spirit, 1, Spell, {1, 2, 3}, {{{Ethereal, 2}, {Devotion, 1}}},
     "Follow it, by all means."},
    {241, "Pebble Golem", "rock-golem", Hero, Spirit, 2, Weapon, {3, 7, 12}, {{{Ponderous}, {Armour, 1}}},
     "It thinks things over between blows."},
    {242, "Desert Djinn", "djinn", Hero, Spirit, 3, Spell, {4, 3, 11}, {{{Lightning}, {Ethereal, 4}, {Pure}}},
     "It is out of wishes, but not of thunder."},
    {243, "Frost Giant", "ice-golem", Hero, Spirit, 4, Spell, {6, 3, 21}, {{{Blizzard}, {Armour, 1}, {Thorns, 2}}},
     "Winter walks a step behind him."},
    {244, "Dawn Seraph", "angel-wings", Hero, Spirit, 5, Spell, {7, 6, 20}, {{{Lance}, {Devotion, 3}, {Exorcist}}},
     "She comes at the darkest hour, and ends it."},

    // Magic needs Haste or Ponderous among its open skills, or it would sleep for ever.
    {301, "Spark", "lightning-helix", Magic, Spirit, 1, Spell, {1, 3, 1}, {{{Haste}, {Pierce}}},
     "Every apprentice's first spell, and first scar."},
    {302, "Healing Spring", "water-fountain", Magic, Elf, 2, Spell, {2, 2, 6}, {{{Haste}, {Hymn, 1}, {Devotion, 1}}},
     "It rises wherever it is needed."},
    {303, "Plague Cloud", "poison-gas", Magic, Undead, 2, Spell, {3, 4, 5}, {{{Haste}, {Poison, 2}, {Ethereal, 3}}},
     "Pray for wind."},
    {304, "Fire Storm", "fireball", Magic, Demon, 3, Spell, {4, 6, 6}, {{{Haste}, {Fireball}}},
     "Best admired from a distance."},
    {305, "Thunderhead", "lightning-storm", Magic, Spirit, 4, Spell, {5, 7, 9}, {{{Haste}, {Lightning}, {Stun}}},
     "Do not stand in a row."},
    {306, "Falling Star", "burning-meteor", Magic, Dragon, 5, Spell, {7, 12, 10}, {{{Haste}, {Lance}, {Pierce}}},
     "Make your wish quickly."},

    {401, "Golden Idol", "totem-head", Relic, Dwarf, 3, Spell, {1, 0, 1}, {},
     "It does not fight, but merchants pay well for it."},
    {402, "Ancient Grail", "holy-grail", Relic, Human, 5, Spell, {1, 0, 1}, {},
     "It does not fight, but it is worth a king's ransom."},
};
// clang-format on

}  // namespace

// Starts from the colour 0 row each time and not from the colour before, so rounding does not pile
// up. At colour 0 each bonus is 0 and the row's stats come back as they are.
CardStats CardTemplate::statsAt(int color) const {
    if (type == Relic) return stats;
    // Each colour adds one more health than the king has stars: Warden Aldric, with 4 health and 3
    // stars, has 4 + 2 * 4 = 12 at colour 2. The part that depends on the player's level is not in
    // here; `cardRecord` adds it.
    if (type == King) return {0, 0, stats.health + color * (stars + 1)};
    // An eighth more attack and a sixth more health for each colour, and never a step that gives nothing.
    const int attack = stats.attack + std::max(color / 2, stats.attack * color / 8);
    // Multiplied before dividing, so that the fraction is dropped only once. Iron Colossus at
    // colour 3 gets 28 * 3 / 6 = 14 more, 42 in all. With less than 6 health the colour itself is
    // the larger number: Militia Pikeman at colour 3 has 4 + 3 = 7, not 4 + 2. Health thus grows
    // with every colour, while a small attack can stay the same, as 2 does at colour 1.
    const int health = stats.health + std::max(color, stats.health * color / 6);
    // Only a cost of 4 or more drops, so the discount never leads below 3: at the top colour Briar
    // Warden goes from 4 to 3, while a cost of 3 stays 3.
    return {color == TOP_COLOR && stats.cost >= 4 ? stats.cost - 1 : stats.cost, attack, health};
}

// A view of the table itself, in the order of its rows, and not a copy.
std::span<const CardTemplate> catalogue() {
    return CARDS;
}

// Walks the rows until the `cid` matches, so each `cid` may occur only once: a second row with the
// same one would never be found.
const CardTemplate& cardTemplate(int cid) {
    const auto* found = std::ranges::find(CARDS, cid, &CardTemplate::cid);
    // Has to come before the dereference, as a failed search leaves `found` one past the last row.
    // `Gain::name` and `Gain::record` rely on this and do not check their ids.
    require(found != std::end(CARDS), "There is no such card.");
    return *found;
}

// Gives the ids in the order of the table, with both ends of the range included: 5 to 5 for
// dragons gives 239 and 306. The list is empty if nothing fits, as for dragons of one star.
// `Dice::pick` needs a container that is not empty, so a caller that draws from the list has to be
// sure of a match.
std::vector<int> fighters(int minStars, int maxStars, Race race) {
    std::vector<int> ids;
    for (const CardTemplate& card : CARDS) {
        // Kings and relics have stars and a race too, so without this test they would slip into
        // the result.
        const bool fights = card.type == Hero || card.type == Magic;
        // `Any` switches the race test off; no row has that race itself.
        if (fights && card.stars >= minStars && card.stars <= maxStars && (race == Any || card.race == race)) {
            ids.push_back(card.cid);
        }
    }
    return ids;
}

// Arguments out of range are moved to the nearest valid one, so the result is always a king of the
// table: camp 0 counts as camp 1, and rank 7 as rank 2.
int kingOfCamp(int camp, int rank) {
    // Camps count from 1 and ranks from 0. Camp 2 with rank 1 gives 101 + 1 * 3 + 1 = 105, Archon
    // Vael; rank 2 is the camp's five-star king.
    return FIRST_KING + (std::clamp(camp, 1, CAMP_COUNT) - 1) * KINGS_PER_CAMP +
           std::clamp(rank, 0, KINGS_PER_CAMP - 1);
}

const char* raceName(Race race) {
    // In the order of `Race`, whose value is the index: `Dwarf` is 3 and finds the fourth entry. A
    // race added to the enum needs its name at the same place here.
    constexpr const char* NAMES[] = {"", "Human", "Elf", "Dwarf", "Beast", "Undead", "Demon", "Dragon", "Spirit"};
    // The texts are literals, so the pointer stays valid after the call.
    return NAMES[static_cast<int>(race)];
}

}  // namespace practice
