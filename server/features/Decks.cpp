/*
 * Shows a player's decks and changes them: the deck used in battle, a deck's leader, or its whole
 * line-up. The commands that make these changes turn the client's one-based number into an index,
 * which also checks that the player's level opens that deck, and finish their checks before they
 * write. Saving a deck or a leader answers with the full editor data, so the client gets the new
 * state at once. A leader is kept apart from the cards, as an id that is 0 when there is none.
 */
#include <algorithm>

#include "engine/base/Numbers.h"
#include "server/Feature.h"

namespace practice {
namespace {

bool isKing(const OwnedCard& card) {
    return card.kind().type == CardType::King;
}

/// A deck without cards goes out under its number negated, which the client reads as empty; both name its slot.
int deckId(const Deck& deck, int index) {
    // Index 2 goes out as 3, or as -3 without cards, even if the deck has a leader.
    return deck.cards.empty() ? -(index + 1) : index + 1;
}

Record deckRecord(const Player& player, int index) {
    const Deck& deck = player.decks[index];
    Record record{{"id", deck.king},
                  {"group_id", deckId(deck, index)},
                  {"group_open", player.level() >= DECK_LEVELS.at(index) ? 1 : 0},
                  {"open_condition", DECK_LEVELS.at(index)},
                  {"battle", index == player.battleDeckIndex ? 1 : 0},
                  {"card_limit", deckSize(player.level())},
                  {"skill_name", list()}};
    // Without a leader there is no card to look up, so the record ends here, with no icon, color
    // or stars.
    if (deck.king == 0) return record;
    const OwnedCard& king = player.card(deck.king);
    return record.add({{"icon", king.kind().icon()},
                       {"color", king.color},
                       {"quality", king.kind().stars},
                       {"skill_name", list(skillRecord(king.kind().skills[0], true)["name"])}});
}

Value lockedSlots(const Player& player) {
    Value slots = list();
    for (int level = player.level() + 1; level <= MAX_LEVEL; ++level) {
        // Gives a row for each coming level that widens the deck: growing from 5 to 6 cards at
        // level 10 would give level 10 with a `card_limit` of 1.
        const int added = deckSize(level) - deckSize(level - 1);
        if (added > 0) slots.append(Record{{"level", level}, {"card_limit", added}});
    }
    return slots;
}

/// Kings are listed apart from the other cards, since they cannot fill a slot.
Record deckData(Call& call) {
    const Player& player = call.player;
    Record data{{"group", list()}, {"card", list()}, {"king", list()}, {"user_info", call.userInfo()}};
    data["user"] = Record{{"card_count", player.cardCapacity},
                          {"card_num", static_cast<int>(player.cards.size())},
                          {"level_open_card", lockedSlots(player)}};
    for (int index = 0; index < std::ssize(player.decks); ++index) data["group"].append(deckRecord(player, index));
    const Spares spares(player);
    for (const OwnedCard& card : player.cards) {
        Record record = cardRecord(spares, card);
        // The deck editor strengthens with sacrifices only.
        record["material"] = record["material"] == 0 ? 0 : spares.countFor(card);
        data[isKing(card) ? "king" : "card"].append(std::move(record));
    }
    return data;
}

int openDeckIndex(Call& call, const char* key) {
    // An empty deck comes back under its number negated; the lowest int has no negation, and names no deck either.
    const int number = call.number(key);
    // -3 becomes 3. The lowest int saturates to the highest, which the range check below refuses.
    const int id = number < 0 ? engine::subtractSaturating(0, number) : number;
    // The range is tested first, so that the level lookup stays inside the table; 0 fails here
    // too.
    require(id >= 1 && id <= std::ssize(DECK_LEVELS) && call.player.level() >= DECK_LEVELS.at(id - 1),
            "That deck is not open yet.");
    return id - 1;
}

Record showDecks(Call& call) {
    call.player.hasNewCard = false;
    return deckData(call);
}

Record setBattleDeck(Call& call) {
    const int index = openDeckIndex(call, "user_card_group");
    const Deck& deck = call.player.decks[index];
    require(deck.king != 0 && !deck.cards.empty(), "Give this deck a leader and some cards first.");
    call.player.battleDeckIndex = index;
    return {{"user_info", call.userInfo()}};
}

Record saveLeader(Call& call) {
    const int index = openDeckIndex(call, "user_king_card_group");
    const OwnedCard& king = call.player.card(call.number("user_king_card_new"));
    require(isKing(king), "That card cannot lead a deck.");
    call.player.decks[index].king = king.id;
    return deckData(call);
}

Record saveDeck(Call& call) {
    const int index = openDeckIndex(call, "user_card_group");
    std::vector<int> ids = call.numbers("user_card_group_idx");
    // The client sends the leader last: 12, 15, 7 means leader 7 with cards 12 and 15. The size
    // test comes first, since an empty list has no last element.
    require(ids.size() >= 2 && isKing(call.player.card(ids.back())), "A deck needs a leader and at least one card.");
    const int king = ids.back();
    ids.pop_back();
    require(std::ssize(ids) <= deckSize(call.player.level()), "That is more than a deck holds.");
    for (const int id : ids) {
        // A repeated id is refused: in 12, 15, 12 the count for 12 is two.
        require(!isKing(call.player.card(id)) && std::ranges::count(ids, id) == 1, "That card cannot fill a slot.");
    }
    call.player.decks[index] = {king, ids};
    return deckData(call);
}

const Feature FEATURE = Feature()
                            .command("card/user_card_group", showDecks)
                            .command("card/set_battle_card", setBattleDeck)
                            .command("card/save_king_card", saveLeader)
                            .command("card/save_card_group", saveDeck);

}  // namespace
}  // namespace practice
