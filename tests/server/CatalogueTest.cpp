/*
 * Plays seeded practice battles to check the card catalogue from two sides: that each skill makes
 * a difference, and that starting decks are neither too weak nor too strong. A skill is judged by
 * playing the same battle twice, with the skill open and closed, and comparing the recorded
 * events. Deck strength is judged by counting wins over fifty seeds. Both rest on one function
 * that plays a whole battle automatically from a given seed.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/base/Clock.h"
#include "engine/data/Files.h"
#include "server/world/Army.h"
#include "server/world/Newcomers.h"
#include "tools/battle-replay/Replay.h"

namespace practice {
namespace {

/// What became of a battle: its numbers and deaths, without the shows that only announce a skill.
struct Course {
    std::vector<tarnox::structEffect> events;
    bool won = false;
};

Course play(const Value& own, const Army& enemy, int seed) {
    const Record setup{{"battle_type", BattleType::Arena}, {"my_card_stack", own}, {"enemy_card_stack", enemy}};
    // The seed is fixed before the battle is created, so that anything drawn during creation comes
    // from it too; otherwise two runs could differ for reasons other than the cards.
    engine::Clock::setFixedSeed(seed);
    const engine::Ref<tarnox::Battle> battle = tarnox::Battle::create(engine::Dictionary::parse(compactJson(setup)));
    Course course;
    tarnox::playAutomatically(*battle, [&](const tarnox::EffectLog& log) {
        for (const tarnox::EffectStep& step : log) {
            // Only entries with a value or a death are kept, so closing a skill that merely
            // announces itself does not count as a change.
            std::ranges::copy_if(step, std::back_inserter(course.events), [](const tarnox::structEffect& entry) {
                return entry.v != 0 || entry.e == tarnox::EFFECT_DEAD;
            });
        }
    });
    course.won = battle->getBattleWin();
    // Drained after each battle, since one test can play hundreds and pooled objects would pile
    // up.
    engine::ReleasePool::drain();
    return course;
}

Army anyFighters(Dice& dice) {
    Army army{{kingOfCamp(1)}, 60};
    for (int slot = 0; slot < 8; ++slot) army.cards.push_back({dice.pick(fighters(1, MAX_STARS)), 2});
    return army;
}

/// Whether some battle goes otherwise once the card's skill is closed.
bool changesABattle(const CardTemplate& card, const char* skillKey) {
    // The army's record holds the king at index 0 and the first ordinary card at index 1, which
    // matches where the card is put below.
    const int place = card.type == CardType::King ? 0 : 1;
    Dice dice;
    // A skill may have no effect in a given battle, so up to 300 pairings are tried and the first
    // difference settles it.
    for (int seed = 0; seed < 300; ++seed) {
        Army own = anyFighters(dice);
        (place == 0 ? own.king : own.cards.front()) = {card.cid, STRENGTHENED_COLOR};
        const Army enemy = anyFighters(dice);
        Value stack = own.record();
        const Course with = play(stack, enemy, seed);
        stack[place][skillKey]["is_open"] = 0;
        if (play(stack, enemy, seed).events != with.events) return true;
    }
    return false;
}

int winsInFifty(const Player& player, int enemyLevel) {
    int wins = 0;
    Dice dice;
    for (int seed = 0; seed < 50; ++seed) {
        wins += play(Army::of(player).shuffle(dice).record(), Army::generate(enemyLevel, seed), seed).won;
    }
    return wins;
}

class PracticeCatalogue : public testing::Test {
protected:
    /// A battle looks up the text of its goal.
    PracticeCatalogue() { engine::Files::setResourceRoot(TARNOX_PACK_DIR); }
};

TEST_F(PracticeCatalogue, EverySkillOfEveryCardTakesEffectInBattle) {
    std::set<SkillKind> kinds;
    std::set<int> groups;
    for (const CardTemplate& card : catalogue()) {
        const char* keys[] = {"skill_a", "skill_b", "skill_c"};
        // The walk ends at the first empty slot, so skills must fill the slots from the front;
        // there are keys for three.
        for (size_t slot = 0; slot < card.skills.size() && card.skills[slot].kind != SkillKind::None; ++slot) {
            const Record skill = skillRecord(card.skills[slot], true);
            EXPECT_TRUE(changesABattle(card, keys[slot])) << card.name << ": " << skill["name"];
            kinds.insert(card.skills[slot].kind);
            groups.insert(skill["group_new"].asInt());
        }
    }
    for (const SkillText& skill : skillKinds()) {
        EXPECT_TRUE(kinds.contains(skill.kind)) << skill.name;
        EXPECT_EQ(skillRecord({skill.kind}, true)["name"], skill.name);
    }
    for (int group = 1; group <= 13; ++group) EXPECT_TRUE(groups.contains(group)) << group;
}

TEST_F(PracticeCatalogue, EveryCampsStartingDeckWinsEarlyFightsButNotLateOnes) {
    World world;
    for (int camp = 1; camp <= CAMP_COUNT; ++camp) {
        Player& player = addBeginner(world);
        player.joinCamp(camp);
        // At least 42 wins of 50 is 84 percent; the late fights allow at most 5, or 10 percent.
        EXPECT_GE(winsInFifty(player, 1), 42) << camp;
        EXPECT_LE(winsInFifty(player, 25), 5) << camp;
    }
}

}  // namespace
}  // namespace practice
