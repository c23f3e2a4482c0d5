#pragma once

#include <gtest/gtest.h>

#include <ostream>

#include "battle/rules/Battle.h"

namespace tarnox {

inline std::ostream& operator<<(std::ostream& out, const structEffect& entry) {
    return out << '[' << entry.e << ' ' << entry.o << ' ' << entry.s << ' ' << entry.v << ' ' << entry.t << ']';
}

namespace rules_test {

constexpr int ME = 0;
constexpr int FOE = 1;

inline Dictionary with(const Dictionary& record, const Dictionary& members) {
    return record.clone().merge(members);
}

inline Dictionary skill(int group, const Dictionary& members = {}) {
    return with({{"is_open", 1}, {"group_new", group}}, members);
}

/// A free lane card with a normal attack.
inline Dictionary card(int atk, int hp, const std::vector<Dictionary>& skills = {}) {
    Dictionary record{{"type", CARD_KIND_NORMAL}, {"atk_type", ATK_TYPE_NORMAL}, {"atk", atk}, {"hp", hp}};
    char letter = 'a';
    for (const Dictionary& each : skills) record.set(std::string("skill_") + letter++, each);
    return record;
}

inline Dictionary king(int hp = 100, const std::vector<Dictionary>& skills = {}) {
    return with(card(0, hp, skills), {{"type", CARD_KIND_KING}});
}

inline Dictionary setupOf(const std::vector<Dictionary>& mine, const std::vector<Dictionary>& theirs,
                          const Dictionary& members = {}) {
    return with({{"battle_type", BATTLE_TYPE_ARENA}, {"my_card_stack", mine}, {"enemy_card_stack", theirs}}, members);
}

/// A started battle on whose field a test can put any card.
class Board : public Battle {
public:
    static Board* start(const Dictionary& setup) {
        Board* board = make<Board>(setup);
        board->battleStart();
        return board;
    }

    /// The card is awake, unless it is dormant.
    MBattleCard* put(int side, int slot, const Dictionary& record) {
        BattleSide& owner = side == ME ? mine_ : enemy_;
        const Ref<MBattleCard> inHand = std::exchange(owner.hand[0], MBattleCard::createWithJsonDictionary(record));
        owner.place(0, slot);
        owner.hand[0] = inHand;
        owner.field[slot]->setIsSleep(record.getInt("type") == CARD_KIND_DORMANT);
        return owner.field[slot];
    }
};

/// Frees the cards and battles of a test when it ends.
class RulesTest : public testing::Test {
protected:
    void TearDown() override { ReleasePool::drain(); }
};

}  // namespace rules_test
}  // namespace tarnox
