/*
 * Builds decks of card dictionaries from one seeded generator, so the same seed and the same
 * sequence of calls give the same decks. A deck is rolled card by card, and each card rolls its
 * own skills. Nearly every number passes through one helper, which in hostile mode may put a wild
 * value in its place. As all draws share the generator, adding, removing or reordering a draw
 * shifts every value rolled after it.
 */
#pragma once

#include <algorithm>
#include <climits>
#include <random>

#include "battle/rules/MSkill.h"
#include "engine/data/Dictionary.h"

namespace tarnox::rules_test {

/// Makes decks in which every skill group, target rule, attribute, buff and aura turns up.
class RandomDecks {
public:
    /// With `hostile`, some numbers are far out of range and some are no numbers at all.
    explicit RandomDecks(unsigned seed, bool hostile = false) : random_(seed), hostile_(hostile) {}

    // Both ends are included: between(3, 4) takes the draw modulo 2 and gives 3 or 4. `high` must
    // not be below `low`, since `high` = `low` - 1 would divide by zero. Equal ends still use up a
    // draw.
    int between(int low, int high) { return low + static_cast<int>(random_() % (high - low + 1)); }

    /// A king and `size` - 1 cards, in waves of `waveSize`.
    std::vector<Dictionary> deck(int size, int kingHp, int waveSize = INT_MAX) {
        std::vector<Dictionary> cards;
        cards.reserve(size);
        // The id is set without number(), so ids run from 0 to `size` - 1 without repeats even in
        // hostile decks. With `waveSize` 2, five cards fall into waves 0, 0, 1, 1 and 2; the
        // default puts all of them in wave 0.
        for (int i = 0; i < size; ++i)
            cards.push_back(card(i == 0).set("id", i).set("wave", number(i / waveSize, i / waveSize)));
        // The king's rolled type and hp are overwritten here. `size` must be at least 1, because
        // front() needs a card.
        cards.front().set("type", CARD_KIND_KING).set("hp", number(kingHp, kingHp));
        return cards;
    }

private:
    // Passing the same number twice, as deck() does, means "this value, unless a wild one replaces
    // it".
    Value number(int low, int high) {
        static const std::vector<Value> WILD = {INT_MIN, INT_MIN + 1, -65536, -1,  0,      31,
                                                32,      INT_MAX,     1e30,   "7", nullptr};
        // `hostile_` is tested first, so a plain deck spends no draw on the question. In a hostile
        // deck about one value in eight is wild.
        if (hostile_ && between(0, 7) == 0) return WILD[between(0, static_cast<int>(WILD.size()) - 1)];
        return between(low, high);
    }

    // Three times in four this is a plain 0 that cannot turn wild, so a hostile deck has a wild
    // value here only about once in 32.
    Value seldom(int low, int high) { return between(0, 3) == 0 ? number(low, high) : 0; }
    // With 15 bits the set bit gives one of 1, 2, 4 up to 16384. Here the wild values come from
    // the other branch, the one that would give 0.
    Value seldomOneBit(int bits) { return between(0, 3) == 0 ? 1 << between(0, bits - 1) : number(0, 0); }

    Dictionary card(bool isKing) {
        Dictionary record{{"cid", number(1, 60)},
                          {"icon", "knight"},
                          {"name", "Knight of the Dawn"},
                          {"race_name", "Human"},
                          {"type", between(0, 7) == 0 ? number(3, 4) : CARD_KIND_NORMAL},
                          {"race_id", number(1, RACE_COUNT)},
                          {"quality", number(1, 5)},
                          {"color", number(0, 4)},
                          {"cost", number(0, 6)},
                          {"atk", number(0, 12)},
                          {"hp", number(1, 40)},
                          {"atk_type", number(1, 2)},
                          {"burst", number(0, 1)}};
        // A slot left out has no key at all, rather than an empty skill. Each is filled three
        // times in four, so about one card in 256 has no skill.
        for (const char* key : {"skill_a", "skill_b", "skill_c", "skill_d"}) {
            if (between(0, 3) > 0) record.set(key, skill(isKing));
        }
        return record;
    }

    // The flag decides only `ring_attach`: for a card that is not the king it is a plain 0, even
    // in a hostile deck.
    Dictionary skill(bool ofKing) {
        return {{"id", number(1, 99)},
                {"name", "Rallying cry"},
                {"desc", "Lifts the spirits of every card that hears it."},
                {"is_open", number(0, 5)},
                {"group_new", number(GROUP_HEAL, GROUP_ATTRIBUTE)},
                {"target_range", number(TARGET_OPPOSITE, TARGET_ALL_DORMANT)},
                {"cat", number(SKILL_POISON, SKILL_BE_POISON)},
                {"effect_show_second", seldom(SKILL_STUN, SKILL_LURE)},
                {"pre_action", seldom(EFFECT_ATTACK, EFFECT_MAGIC)},
                {"next_action", number(0, 511)},
                {"next_action_issync", number(0, 1)},
                {"target_orientation", number(0, 1)},
                {"effect_show_type", seldom(0, 2)},
                {"effect_show_range", seldom(0, 1)},
                {"trigger_condition_first", seldomOneBit(15)},
                {"trigger_condition_second", seldomOneBit(17)},
                {"atk_attach_add", number(0, 3)},
                {"hp_attach_add", number(0, 5)},
                {"hpmax_attach_add", number(0, 3)},
                {"cost_attach_sub", number(0, 2)},
                {"def_attach_add", number(0, 4)},
                {"minimum_damage", seldom(1, 6)},
                {"true_damage", number(0, 5)},
                {"atk_attach_mul", number(1, 3)},
                // Every hit is an entry of the log, so the highest counts are left to a test of their own.
                {"damage_attach_mul", std::min(number(1, 3).asInt(), 40)},
                {"attr_attach", number(0, 5)},
                {"buff_attach", number(0, 5)},
                {"buff_keep_round", number(0, 3)},
                {"ring_attach", ofKing ? number(0, 7) : 0},
                {"effect_a", seldom(1, RACE_COUNT)},
                {"ring_condition_atkless", seldom(1, 12)},
                {"ring_condition_hpless", seldom(1, 40)},
                {"ring_condition_costless", seldom(1, 6)},
                {"ring_condition_costmore", seldom(1, 6)}};
    }

    std::minstd_rand random_;
    bool hostile_;
};

}  // namespace tarnox::rules_test
