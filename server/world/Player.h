#pragma once

#include <set>

#include "server/FeatureStates.h"
#include "server/world/Cards.h"
#include "server/world/Gain.h"
#include "server/world/Levels.h"
#include "server/world/Time.h"

namespace practice {

struct OwnedCard {
    /// Unique among its player's cards.
    int id = 0;
    int cid = 0;
    int color = 0;

    const CardTemplate& kind() const { return cardTemplate(cid); }
    void fields(Archive& archive) { archive("id", id)("cid", cid)("color", color); }
};

/// Ids of owned cards.
struct Deck {
    /// 0 while the deck has no leader.
    int king = 0;
    std::vector<int> cards;

    bool holds(int cardId) const;
    void fields(Archive& archive) { archive("king", king)("cards", cards); }
};

/// The level that opens each of a player's decks.
constexpr std::array DECK_LEVELS{1, 8, 15};

/// How far the player has come in the story and the guides, as the client reports it.
struct Progress {
    /// 0 before the camp choice, 1 in the tutorial, 2 after it.
    int process = 0;
    int guide = 0;
    int guideStep = 0;
    int selectedMap = 0;
    int showChapter = 0;
    int stageDialogStep = 0;
    int mapArea = 1;

    void fields(Archive& archive);
};

enum class BattleType { Stage, ArenaTicket, Snatch, Arena, WorldBoss, Maze, Tower, Online, GuildBoss, GuildWar };

/// What is at stake in a battle.
struct Stakes {
    BattleType type = BattleType::Stage;
    Gains wins;
    Gains losses;
    /// The three chests of a won arena or snatch battle; the player gets the first. Left empty, they hold small prizes.
    Gains chests;
    /// Whatever the feature wants to be reminded of when the battle ends.
    Record memo;

    void fields(Archive& archive);
};

/// An account, human or computer. What only one feature needs belongs in `state<T>()`.
class Player {
public:
    int level() const { return levelFor(experience); }
    /// Gives just the experience that the level takes.
    void setLevel(int level);
    bool isOpen(Unlock feature) const;
    /// Refuses, with the reason, while the feature is locked.
    void requireOpen(Unlock feature) const;

    /// How much the player has of what `gain` names.
    int owned(const Gain& gain) const;
    void grant(const Gain& gain);
    void grant(const Gains& gains);
    /// Takes a price that is not a card, or refuses and takes nothing.
    void spend(const Gain& price);
    /// Uses up a potion and raises its gauge, also past the maximum as the client does.
    void drink(Item potion);
    /// Refills the gauges for the time since the player was last seen.
    void recoverUntil(Time now);

    /// Adding or removing a card ends every reference to one.
    OwnedCard& addCard(int cid, int color = 0);
    /// Also takes it out of the decks.
    void removeCard(int id);
    /// Takes out every card with one of these ids, from the decks too, in one pass: the caller has checked them.
    void removeCards(const std::set<int>& ids);
    /// Refuses an id that the player does not own.
    OwnedCard& card(int id);
    const OwnedCard& card(int id) const;
    bool isInDeck(int cardId) const;
    Deck& battleDeck() { return decks.at(battleDeckIndex); }
    const Deck& battleDeck() const { return decks.at(battleDeckIndex); }
    /// The leader of the battle deck, who is also the player's avatar.
    const OwnedCard& king() const { return card(battleDeck().king); }
    /// Sets the camp, whose first king then leads the starting deck. Refuses an unknown camp.
    void joinCamp(int newCamp);

    /// Counts a deed, for tasks and limits. "battles" and "wins" are counted for all features.
    void count(const std::string& deed, int times = 1);

    /// A feature's own struct for this player: it has a `KEY` and `fields` (see `Archive`).
    template <class T>
    T& state() {
        return states_.get<Player, T>([](T&) {});
    }

    void fields(Archive& archive);
    /// Throws `Archive::Misfit` when the loaded player's parts do not fit together, such as a deck of a card not owned.
    void check() const;

    int uid = 0;
    std::string device;
    bool isComputer = false;
    std::string nickname;
    int camp = 0;
    int vipLevel = 0;
    int experience = 0;
    Progress progress;
    /// Opened before their level, as by a stage.
    std::set<Unlock> unlocked;
    Time createdAt = 0;
    Time lastSeen = 0;

    int gold = 0;
    int diamonds = 0;
    int goddess = 0;
    int prick = 0;
    int angel = 0;
    int essence = 0;
    /// Every other type of gain, such as tickets and guild badges.
    std::map<GainType, int> tokens;

    int strength = 72;
    int strengthMax = 72;
    int power = 36;
    int powerMax = 36;

    std::map<Item, int> items;
    /// By `cid`.
    std::map<int, int> fragments;
    std::map<int, int> artifactPieces;

    std::vector<OwnedCard> cards;
    int cardCapacity = 300;
    /// A deck's id on the wire is its index + 1.
    std::vector<Deck> decks{DECK_LEVELS.size()};
    int battleDeckIndex = 0;
    /// Every `cid` that the player has ever owned.
    std::set<int> collected;
    bool hasNewCard = false;

    /// Counted deeds: of all time, and of the current day.
    std::map<std::string, int> deeds;
    std::map<std::string, int> today;
    /// The battle that was opened last and is not reported yet.
    std::optional<Stakes> battle;

private:
    int& balance(const Gain& gain);

    int lastCardId_ = 0;
    Time strengthRested_ = 0;
    Time powerRested_ = 0;
    FeatureStates states_;
};

}  // namespace practice
