#include "server/world/Newcomers.h"

#include "server/world/Army.h"

namespace practice {
namespace {

constexpr int GUIDE_COUNT = 7;
constexpr int TUTORIAL_DONE = 2;
constexpr int VETERAN_LEVEL = 30;

/// One slot stays free, and a spare card and a copy of the last card wait outside, for the tutorial: the deck editor
/// opens at the free slot, beside the last card, and the copy is what strengthens that card.
constexpr int STARTING_DECK[] = {202, 203, 220, 215, 205};
constexpr int STARTING_SPARES[] = {209, 205};

const std::vector<Fighter> VETERAN_DECK = {{209, 2}, {222, 2}, {204, 2}, {210, 2}, {206, 3},
                                           {217, 2}, {228, 1}, {304, 2}, {239, 1}};
/// Copies to sacrifice, a card that is ready for its variation, other kings, and things to sell and resolve.
constexpr int VETERAN_SPARES[] = {206, 206, 205, 203, 201, 201, 208, 219, 225,
                                  230, 232, 236, 244, 301, 401, 101, 105, 108};

constexpr const char* COMPUTER_NAMES[] = {
    "Pip",    "Marigold", "Tobin",   "Wren",      "Old Hobb", "Saffron", "Dunstan", "Lark",
    "Ingrid", "Corvin",   "Juniper", "Halvard",   "Mirabel",  "Osric",   "Thistle", "Ragna",
    "Emeric", "Isolde",   "Fenwick", "Seraphine", "Baldwin",  "Nyx",     "Leofric", "Valeska",
};

void enlist(Player& player, const std::vector<Fighter>& fighters) {
    for (const Fighter& fighter : fighters)
        player.battleDeck().cards.push_back(player.addCard(fighter.cid, fighter.color).id);
}

}  // namespace

Player& addBeginner(World& world) {
    Player& player = world.addPlayer();
    player.gold = 1000;
    player.diamonds = 100;
    player.items = {{Item::StrengthPotion, 2}, {Item::PowerPotion, 1}};
    player.battleDeck().king = player.addCard(kingOfCamp(1)).id;
    for (const int cid : STARTING_DECK) enlist(player, {{cid}});
    for (const int cid : STARTING_SPARES) player.addCard(cid);
    return player;
}

void makeVeteran(Player& player) {
    player.nickname = "Veteran" + std::to_string(player.uid);
    player.joinCamp(1);
    player.setLevel(VETERAN_LEVEL);
    player.progress = {.process = TUTORIAL_DONE, .guide = GUIDE_COUNT};
    player.gold = 50000;
    player.diamonds = 3000;
    player.goddess = player.prick = player.angel = player.essence = 500;
    player.items = {{Item::StrengthPotion, 5}, {Item::PowerPotion, 5}, {Item::HeroStone, 30}, {Item::KingSeal, 10}};
    for (OwnedCard& card : player.cards) card.color = player.isInDeck(card.id) ? 2 : 0;
    enlist(player, VETERAN_DECK);
    for (const int cid : VETERAN_SPARES) player.addCard(cid);
}

void addComputerPlayers(World& world) {
    int rank = 0;
    for (const char* name : COMPUTER_NAMES) {
        Player& player = world.addPlayer();
        player.isComputer = true;
        player.nickname = name;
        player.setLevel(3 + 2 * rank);
        player.vipLevel = rank / 5;
        player.progress = {.process = TUTORIAL_DONE, .guide = GUIDE_COUNT};

        const Army army = Army::generate(player.level(), player.uid, static_cast<Race>(1 + rank % 8));
        player.camp = 1 + rank % CAMP_COUNT;
        player.battleDeck().king = player.addCard(kingOfCamp(player.camp, rank / 8), army.king.color).id;
        enlist(player, army.cards);
        ++rank;
    }
}

}  // namespace practice
