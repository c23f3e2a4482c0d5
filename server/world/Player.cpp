/*
 * Keeps a player's account: balances, gauges, cards, decks and the archived form of them. Gains
 * and prices name a balance by type, which `balance` resolves to the field or map entry to change;
 * `grant` clamps what it adds, and `spend` checks before it takes. Cards are known by id, and
 * decks hold only such ids, so removing a card must clear it from the decks as well. `fields`
 * lists what is archived, and `check` tests a loaded player for rules that the other methods rely
 * on.
 */
#include "server/world/Player.h"

#include <algorithm>

#include "engine/base/Numbers.h"
#include "server/Refusal.h"
#include "server/world/Ids.h"

namespace practice {
namespace {

constexpr Time STRENGTH_INTERVAL = 3 * MINUTE;
constexpr Time POWER_INTERVAL = 5 * MINUTE;
/// Far enough below the largest int for the client to add to it.
constexpr std::int64_t MAX_BALANCE = 999'999'999;

// The sum is made in 64 bits, so it cannot overflow an int before the clamp. A negative amount
// larger than the balance leaves 0: 30 gold less 50 gives 0.
void raise(int& balance, std::int64_t amount) {
    balance = static_cast<int>(std::clamp<std::int64_t>(balance + amount, 0, MAX_BALANCE));
}

/// `rested` carries the seconds that have not yet made a whole point.
void recover(int& gauge, int maximum, Time& rested, Time elapsed, Time interval) {
    rested = std::max<Time>(engine::addSaturating(rested, elapsed), 0);
    // With an interval of 180, a gauge at 60 of 72 and 400 seconds rested gains 2 points and keeps
    // 40 seconds. A gauge above its maximum, as after a potion, is left as it is, and a full one
    // saves up no time.
    if (gauge < maximum) gauge = static_cast<int>(std::min<Time>(maximum, gauge + rested / interval));
    rested = gauge < maximum ? rested % interval : 0;
}

}  // namespace

bool Deck::holds(int cardId) const {
    return king == cardId || std::ranges::find(cards, cardId) != cards.end();
}

void Progress::fields(Archive& archive) {
    archive("process", process)("guide", guide)("guide_step", guideStep)("selected_map", selectedMap);
    archive("show_chapter", showChapter)("stage_dialog_step", stageDialogStep)("map_area", mapArea);
}

void Stakes::fields(Archive& archive) {
    archive("type", type)("wins", wins)("losses", losses)("chests", chests)("memo", memo);
}

void Player::setLevel(int level) {
    // One above the threshold, because `levelFor` asks for more than it: level 2 takes 101. Level
    // 1 and below take 0, and levels above `MAX_LEVEL` count as that.
    experience = level > 1 ? experienceThreshold(std::min(level, MAX_LEVEL)) + 1 : 0;
}

bool Player::isOpen(Unlock feature) const {
    return level() >= unlockLevel(feature) || unlocked.contains(feature);
}

void Player::requireOpen(Unlock feature) const {
    require(isOpen(feature), lockedText(feature));
}

// Gives a reference for the caller to change. In the maps, a missing entry is created at 0. An
// unknown item or card kind is refused before its entry is made. Cards themselves have no balance
// here, so callers must deal with `GainType::Card` first.
int& Player::balance(const Gain& gain) {
    switch (gain.type) {
        case GainType::Gold: return gold;
        case GainType::Experience: return experience;
        case GainType::Goddess: return goddess;
        case GainType::Diamonds: return diamonds;
        case GainType::Prick: return prick;
        case GainType::Angel: return angel;
        case GainType::Essence: return essence;
        case GainType::Strength: return strength;
        case GainType::Power: return power;
        case GainType::Item: return items[itemTemplate(static_cast<Item>(gain.id)).id];
        case GainType::CardFragments: return fragments[cardTemplate(gain.id).cid];
        case GainType::ArtifactPiece: return artifactPieces[gain.id];
        default: return tokens[gain.type];
    }
}

int Player::owned(const Gain& gain) const {
    // `find` rather than `[]`, so that asking about something the player lacks adds no entry to
    // these maps.
    const auto amountIn = [](const auto& amounts, auto key) {
        const auto found = amounts.find(key);
        return found == amounts.end() ? 0 : found->second;
    };
    switch (gain.type) {
        case GainType::Card: return static_cast<int>(std::ranges::count(cards, gain.id, &OwnedCard::cid));
        case GainType::Item: return amountIn(items, static_cast<Item>(gain.id));
        case GainType::CardFragments: return amountIn(fragments, gain.id);
        case GainType::ArtifactPiece: return amountIn(artifactPieces, gain.id);
        default: return const_cast<Player&>(*this).balance(gain);
    }
}

void Player::grant(const Gain& gain) {
    if (gain.type != GainType::Card) return raise(balance(gain), gain.amount);
    for (int copy = 0; copy < gain.amount; ++copy) addCard(gain.id);
    hasNewCard = true;
}

void Player::grant(const Gains& gains) {
    for (const Gain& gain : gains) grant(gain);
}

void Player::spend(const Gain& price) {
    // A negative price would add to the balance. Cards are refused because a kind and an amount do
    // not say which owned cards should go.
    require(price.amount >= 0 && price.type != GainType::Card, "That is not a price.");
    // Tested before the subtraction, which keeps the balance from falling below 0.
    require(owned(price) >= price.amount, "You do not have enough: " + price.name() + ".");
    balance(price) -= price.amount;
}

void Player::drink(Item potion) {
    const ItemTemplate& item = itemTemplate(potion);
    require(item.use != ItemTemplate::Use::Material, "That is not a potion.");
    spend(Gain::item(potion));
    // `raise` stops at `MAX_BALANCE`, not at the gauge's maximum: 60 of 72 strength and a potion
    // of 30 give 90.
    raise(item.use == ItemTemplate::Use::Strength ? strength : power, item.points);
}

void Player::recoverUntil(Time now) {
    // A clock that stands before `lastSeen` counts as no time passed. `lastSeen` is set to `now`
    // below, after it is read here, so that the same stretch is not counted again at the next
    // call.
    const Time elapsed = std::max<Time>(engine::subtractSaturating(now, lastSeen), 0);
    recover(strength, strengthMax, strengthRested_, elapsed, STRENGTH_INTERVAL);
    recover(power, powerMax, powerRested_, elapsed, POWER_INTERVAL);
    lastSeen = now;
}

OwnedCard& Player::addCard(int cid, int color) {
    // `cardTemplate` refuses an unknown kind, so nothing is collected, numbered or added for one.
    collected.insert(cardTemplate(cid).cid);
    const int id = nextId(lastCardId_, [&](int taken) { return std::ranges::count(cards, taken, &OwnedCard::id) > 0; });
    return cards.emplace_back(OwnedCard{id, cid, color});
}

void Player::removeCard(int id) {
    // `card` refuses an id that is not owned. The king of another deck may go; that deck is then
    // left without a leader.
    require(card(id).id != battleDeck().king, "Your king cannot leave the battle deck.");
    removeCards({id});
}

// Does no checks of its own: ids that are not owned are passed over, and the battle deck's king
// would go too, after which `king()` refuses.
void Player::removeCards(const std::set<int>& ids) {
    std::erase_if(cards, [&](const OwnedCard& owned) { return ids.contains(owned.id); });
    for (Deck& deck : decks) {
        std::erase_if(deck.cards, [&](int id) { return ids.contains(id); });
        if (ids.contains(deck.king)) deck.king = 0;
    }
}

const OwnedCard& Player::card(int id) const {
    const auto found = std::ranges::find(cards, id, &OwnedCard::id);
    require(found != cards.end(), "You no longer have that card.");
    return *found;
}

OwnedCard& Player::card(int id) {
    // `as_const` picks the const overload; without it this method would call itself forever. The
    // cast is allowed, as the player itself is not const here.
    return const_cast<OwnedCard&>(std::as_const(*this).card(id));
}

bool Player::isInDeck(int cardId) const {
    return std::ranges::any_of(decks, [cardId](const Deck& deck) { return deck.holds(cardId); });
}

void Player::joinCamp(int newCamp) {
    require(newCamp >= 1 && newCamp <= CAMP_COUNT, "Choose one of the three camps.");
    camp = newCamp;
    // The king is changed in place, so its id, colour and place in the deck stay. The old kind
    // leaves `collected` before `cid` is overwritten, as it is found by that value.
    OwnedCard& leader = card(battleDeck().king);
    collected.erase(leader.cid);
    leader.cid = kingOfCamp(camp);
    collected.insert(leader.cid);
}

void Player::count(const std::string& deed, int times) {
    raise(deeds[deed], times);
    raise(today[deed], times);
}

void Player::check() const {
    using Misfit = Archive::Misfit;
    // Turns the refusal of a lookup into false, so that `check` can report it as a misfit with the
    // place where it was found.
    const auto known = [](auto find, int id) {
        try {
            find(id);
            return true;
        } catch (const Refusal&) {
            return false;
        }
    };
    const auto isCard = [&](int cid) { return known(cardTemplate, cid); };

    std::set<int> ids;
    for (std::size_t index = 0; index < cards.size(); ++index) {
        const OwnedCard& owned = cards[index];
        Archive::within("cards/" + std::to_string(index), [&] {
            if (!isCard(owned.cid)) throw Misfit("there is no card of kind " + std::to_string(owned.cid));
            if (owned.color < 0 || owned.color > TOP_COLOR) {
                throw Misfit("no card has colour " + std::to_string(owned.color));
            }
            // A new card takes the id after the last, so every id lies below it.
            if (owned.id < 1 || owned.id > lastCardId_ || !ids.insert(owned.id).second) {
                throw Misfit("the id " + std::to_string(owned.id) + " is taken, or above the last card id");
            }
        });
    }
    // Only king or not king is compared: asked for `Hero`, it accepts an owned card of every type
    // but `King`.
    const auto isOwned = [&](int id, CardType type) {
        const auto found = std::ranges::find(cards, id, &OwnedCard::id);
        return found != cards.end() && (found->kind().type == CardType::King) == (type == CardType::King);
    };
    if (decks.size() != DECK_LEVELS.size()) {
        throw Misfit("there are " + std::to_string(DECK_LEVELS.size()) + " decks, not " + std::to_string(decks.size()),
                     "decks");
    }
    for (std::size_t index = 0; index < decks.size(); ++index) {
        const Deck& deck = decks[index];
        const std::string where = "decks/" + std::to_string(index);
        // A deck may lack a leader here; only the battle deck must have one, which is tested after
        // the loop.
        if (deck.king != 0 && !isOwned(deck.king, CardType::King)) {
            throw Misfit("the leader " + std::to_string(deck.king) + " is no king of this player's", where + "/king");
        }
        std::set<int> inDeck;
        for (const int id : deck.cards) {
            if (!isOwned(id, CardType::Hero) || !inDeck.insert(id).second) {
                throw Misfit("the card " + std::to_string(id) + " is not this player's, or not once", where + "/cards");
            }
        }
    }
    if (battleDeckIndex < 0 || battleDeckIndex >= std::ssize(decks) || decks[battleDeckIndex].king == 0) {
        throw Misfit(std::to_string(battleDeckIndex) + " names no deck with a leader", "battle_deck");
    }
    if (camp < 0 || camp > CAMP_COUNT) throw Misfit("there is no camp " + std::to_string(camp), "camp");
    // What is counted lies in the range that granting and spending keep it to.
    const auto checkAmount = [](const std::string& where, std::int64_t amount) {
        if (amount < 0 || amount > MAX_BALANCE) {
            throw Misfit(std::to_string(amount) + " lies outside 0 to " + std::to_string(MAX_BALANCE), where);
        }
    };
    const std::pair<const char*, int> amounts[] = {{"vip_level", vipLevel},
                                                   {"experience", experience},
                                                   {"gold", gold},
                                                   {"diamonds", diamonds},
                                                   {"goddess", goddess},
                                                   {"prick", prick},
                                                   {"angel", angel},
                                                   {"essence", essence},
                                                   {"strength", strength},
                                                   {"strength_max", strengthMax},
                                                   {"power", power},
                                                   {"power_max", powerMax},
                                                   {"card_capacity", cardCapacity}};
    for (const auto& [key, amount] : amounts) checkAmount(key, amount);
    const auto checkCounts = [&](const char* key, const auto& counts) {
        // The parentheses join "/" to a string first, since `key` is a C string and two of those
        // cannot be added.
        for (const auto& [name, count] : counts) checkAmount(key + ("/" + toValue(name).asString()), count);
    };
    checkCounts("tokens", tokens);
    checkCounts("items", items);
    checkCounts("fragments", fragments);
    checkCounts("artifact_pieces", artifactPieces);
    checkCounts("deeds", deeds);
    checkCounts("today", today);
    for (const auto& [item, count] : items) {
        if (!known([](int id) { itemTemplate(static_cast<Item>(id)); }, static_cast<int>(item))) {
            throw Misfit("there is no such item", "items/" + std::to_string(static_cast<int>(item)));
        }
    }
    for (const auto& [cid, count] : fragments) {
        if (!isCard(cid)) throw Misfit("there is no card of this kind", "fragments/" + std::to_string(cid));
    }
    for (const int cid : collected) {
        if (!isCard(cid)) throw Misfit("there is no card of kind " + std::to_string(cid), "collected");
    }
    Archive::within("features", [&] { states_.check<Player>(); });
}

void Player::fields(Archive& archive) {
    archive("uid", uid)("device", device)("is_computer", isComputer)("nickname", nickname)("camp", camp);
    archive("vip_level", vipLevel)("experience", experience)("progress", progress)("unlocked", unlocked);
    archive("created_at", createdAt)("last_seen", lastSeen);
    archive("gold", gold)("diamonds", diamonds)("goddess", goddess)("prick", prick)("angel", angel);
    archive("essence", essence)("tokens", tokens);
    archive("strength", strength)("strength_max", strengthMax)("power", power)("power_max", powerMax);
    archive("strength_rested", strengthRested_)("power_rested", powerRested_);
    archive("items", items)("fragments", fragments)("artifact_pieces", artifactPieces);
    // `last_card_id` belongs with the cards: at 0, new ids would start at 1 again and meet those
    // of owned cards, and `check` would turn down the cards loaded.
    archive("cards", cards)("card_capacity", cardCapacity)("last_card_id", lastCardId_)("decks", decks);
    archive("battle_deck", battleDeckIndex)("collected", collected)("has_new_card", hasNewCard);
    archive("deeds", deeds)("today", today)("battle", battle);
    states_.archiveAs("features", archive);
}

}  // namespace practice
