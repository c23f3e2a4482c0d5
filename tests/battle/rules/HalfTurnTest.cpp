/*
 * Checks single half-turns step by step: attacks, bursts, buffs, healing, growth, reactions,
 * sleep, target rules and trigger conditions. Most tests are tables for play, which puts the cards
 * of a Case straight on a Board, calls fight once per expected log and compares the whole log.
 * Small functions build both sides of that comparison: some make card and skill records, others
 * make the log that an action should leave. A log is a list of steps in playing order, and a step
 * is a list of entries shown together, so the grouping counts as much as the order.
 */
#include <algorithm>
#include <bit>
#include <climits>

#include "tests/battle/rules/Board.h"

namespace tarnox::rules_test {
namespace {

using HalfTurn = RulesTest;
using Cards = std::map<int, Dictionary>;

// Joins logs end to end without merging steps, so a sum reads in the order in which things happen.
EffectLog operator+(EffectLog log, const EffectLog& more) {
    log.insert(log.end(), more.begin(), more.end());
    return log;
}

EffectLog alone(int id, int side, int slot, int showType = SHOW_TYPE_SMALL) {
    return {EffectStep{structEffect{id, side, slot, 0, showType}}};
}

EffectLog step(EffectStep entries) {
    return {std::move(entries)};
}

/// A plain attack by the card of `side` in slot `from`.
EffectLog attack(int side, int from, int to, int damage, int defenceShow = EFFECT_NONE) {
    const int hit = 1 - side;
    // An attack leaves two steps: the attacker's move, then the hit with all its entries. A
    // defence is shown right after the hit and before the shake, hence the insertion at index 1.
    // Sides are 0 and 1, so 1 - side is the other one.
    EffectStep hits = {{EFFECT_BEBEAT_NORMAL, hit, to}, {EFFECT_SHAKE, hit, to}, {EFFECT_DAMAGE, hit, to, damage}};
    if (defenceShow) hits.insert(hits.begin() + 1, {defenceShow, hit, to});
    return alone(EFFECT_ATTACK, side, from) + step(hits);
}

EffectLog burst(int side, int slot, int atkGain, int hpGain) {
    return alone(EFFECT_SEX, side, slot) + alone(EFFECT_SEX_LOOP, side, slot, SHOW_TYPE_LOOP) +
           step({{EFFECT_ATK_UP, side, slot, atkGain}, {EFFECT_HP_UP, side, slot, hpGain}});
}

/// A card that never attacks.
Dictionary wall(int hp, const std::vector<Dictionary>& skills = {}) {
    // The attack of 4 shows only in a counter-attack, because dormant cards do not act in their
    // own half-turns.
    return with(card(4, hp, skills), {{"type", CARD_KIND_DORMANT}});
}

Dictionary bursting(const Dictionary& record) {
    return with(record, {{"burst", 7}});
}

Dictionary attribute(CARD_ATTRIBUTE bit) {
    // The record holds the position of the attribute's bit, not its value: a bit worth 8 would be
    // stored as 3. The cast is needed because countr_zero takes only unsigned types.
    return skill(GROUP_ATTRIBUTE, {{"attr_attach", std::countr_zero(static_cast<unsigned>(bit))}});
}

// A cap of 0 means that there is none; otherwise no hit on the card does more than the cap, unless
// its armour is broken.
Dictionary armour(int defence, int cap = 0) {
    return skill(GROUP_DEFENCE, {{"cat", SKILL_ARMOR}, {"def_attach_add", defence}, {"minimum_damage", cap}});
}

Dictionary striking(int group, const Dictionary& members) {
    // The members are merged last, so a caller can override the target side or the effect given
    // here.
    return with(skill(group, {{"target_orientation", 1}, {"next_action", EFFECT_DAMAGE}}), members);
}

Dictionary fire(TARGET_RULE rule) {
    return striking(GROUP_RETARGET, {{"cat", SKILL_FIRE}, {"target_range", rule}});
}

Dictionary hits(int count) {
    return striking(GROUP_MULTI_HIT, {{"cat", SKILL_MANY_ATK}, {"damage_attach_mul", count}});
}

Dictionary thorns(int damage) {
    return skill(GROUP_THORNS, {{"cat", SKILL_THORN}, {"true_damage", damage}, {"next_action", EFFECT_DAMAGE}});
}

Dictionary growth(int group, const Dictionary& members = {}) {
    return with(skill(group, {{"cat", SKILL_MAD}, {"atk_attach_add", 2}, {"next_action", EFFECT_ATK_UP}}), members);
}

/// A buff that only the card's first attack brings.
Dictionary buff(int index, int loop, int rounds, int damage = 0) {
    // The index is the position of a bit in the card's buff value; the tests use 1 for poison and
    // 4 for stun. The trigger keeps later attacks from renewing the buff, so the expected logs
    // show one buff running out.
    return skill(GROUP_BUFF, {{"buff_attach", index},
                              {"cat", loop},
                              {"buff_keep_round", rounds},
                              {"true_damage", damage},
                              {"target_orientation", 1},
                              {"trigger_condition_second", IF_FIRST_ATTACK}});
}

EffectLog poisoned(int side, int slot, int damage) {
    return step({{SKILL_BE_POISON, side, slot}, {EFFECT_DAMAGE, side, slot, damage}});
}

struct Case {
    const char* name;
    /// By slot; without an entry for slot 0 the king has 100 hit points and no skill.
    Cards mine;
    Cards theirs;
    /// The logs of the player's half-turn, the opponent's, the player's next, and so on.
    std::vector<EffectLog> logs;
};

void play(const std::vector<Case>& cases) {
    const auto kingOf = [](const Cards& cards) { return cards.contains(KING_SLOT) ? cards.at(KING_SLOT) : king(); };
    for (const Case& each : cases) {
        // The decks hold only the kings, so nothing is ever drawn and the field is exactly what
        // the case lists. The king comes in through the deck, which is why the loop below passes
        // over its slot.
        Board* board = Board::start(setupOf({kingOf(each.mine)}, {kingOf(each.theirs)}));
        for (const int side : {ME, FOE}) {
            for (const auto& [slot, record] : side == ME ? each.mine : each.theirs) {
                if (slot != KING_SLOT) board->put(side, slot, record);
            }
        }
        for (std::size_t i = 0; i < each.logs.size(); ++i) {
            // The half-turns alternate by themselves, starting with the player, so an empty log in
            // a case still stands for a call in which nobody acted.
            EXPECT_EQ(board->fight(), each.logs[i]) << each.name << ", half-turn " << i + 1;
        }
    }
}

// Damage is attack times its factor, minus defence, times the damage factor. For the card with 5
// attack that is 5 x 2 - 3 = 7, then 7 x 3 = 21 for each of the two hits. Against armour, 10 - 3
// leaves 7, a cap of 5 lowers that to 5, and 10 - 12 gives 0. Breaking armour sets both the
// defence and the cap aside, so the full 10 lands.
TEST_F(HalfTurn, Attacks) {
    // A king hit after another target takes over that target's 10 - 2 = 8; its own defence of 50
    // does not count, but its cap lowers the hit to 6. In the wrapping case INT_MAX x 2 becomes
    // -2, and a defence of -7 turns that into 5. Where the most wounded card is asked for and none
    // is hurt, the skill goes to the card opposite or, as here, to the king.
    play({
        {"lanes act in order, on the opposite card or else the king; the side slot never acts",
         {{4, card(3, 9)}, {2, card(5, 9)}, {SIDE_SLOT, card(9, 9)}},
         {{2, card(1, 9)}},
         {attack(ME, 2, 2, 5) + attack(ME, 4, 0, 3), attack(FOE, 2, 2, 1)}},
        {"any attack type but 1 is magic",
         {{1, with(card(3, 9), {{"atk_type", 0}})}},
         {},
         {alone(EFFECT_MAGIC, ME, 1) +
          step({{EFFECT_BEBEAT_MAGIC, FOE, 0}, {EFFECT_SHAKE, FOE, 0}, {EFFECT_DAMAGE, FOE, 0, 3}})}},
        {"defence subtracts, down to 0; the minimum damage is a cap; only the first defence counts",
         {{1, card(10, 9)}, {2, card(10, 9)}, {3, card(10, 9)}},
         {{1, wall(50, {armour(3), armour(9)})}, {2, wall(50, {armour(3, 5)})}, {3, wall(50, {armour(12)})}},
         {attack(ME, 1, 1, 7, SKILL_ARMOR) + attack(ME, 2, 2, 5, SKILL_ARMOR) + attack(ME, 3, 3, 0, SKILL_ARMOR)}},
        {"breaking armour, by the opponent",
         {{1, wall(50, {armour(3, 5)})}},
         {{1, card(10, 9, {attribute(ATTR_BREAK_ARMOR)})}},
         {{}, attack(FOE, 1, 1, 10, SKILL_BREAK_ARMOR)}},
        {"a closed skill does nothing",
         {{1, card(10, 9)}},
         {{1, wall(50, {with(armour(3), {{"is_open", 0}})})}},
         {attack(ME, 1, 1, 10)}},
        {"(5 x 2 - 3) x 2 hits x 3, with the attack multiplier shown first",
         {{1, card(5, 9,
                   {skill(GROUP_DAMAGE_MULTIPLIER, {{"cat", SKILL_KILL}, {"damage_attach_mul", 3}}), hits(2),
                    skill(GROUP_ATK_MULTIPLIER, {{"cat", SKILL_RACE}, {"atk_attach_mul", 2}})})}},
         {{1, wall(50, {armour(3)})}},
         {alone(SKILL_RACE, ME, 1) + alone(SKILL_KILL, ME, 1) +
          step({{SKILL_MANY_ATK, FOE, 1}, {SKILL_ARMOR, FOE, 1}}) +
          step({{EFFECT_DAMAGE, FOE, 1, 21}, {EFFECT_DAMAGE, FOE, 1, 21}})}},
        {"a hit count of 0 shows as one hit",
         {{1, card(5, 9, {hits(0)})}},
         {},
         {alone(SKILL_MANY_ATK, FOE, 0) + step({{EFFECT_DAMAGE, FOE, 0, 5}})}},
        {"the king takes the previous target's damage, whatever its defence but within its cap",
         {{1, card(10, 9, {fire(TARGET_OPPOSITE_AND_KING)})}},
         {{0, king(100, {armour(50, 6)})}, {1, wall(50, {armour(2)})}},
         {step({{SKILL_FIRE, FOE, 1}, {SKILL_ARMOR, FOE, 1}, {SKILL_FIRE, FOE, 0}, {SKILL_ARMOR, FOE, 0}}) +
          step({{EFFECT_DAMAGE, FOE, 1, 8}, {EFFECT_DAMAGE, FOE, 0, 6}})}},
        {"a rule that picks nobody falls back, and still shows the skill",
         {{1, card(4, 9, {fire(TARGET_MOST_WOUNDED)})}},
         {{2, wall(50)}},
         {alone(SKILL_FIRE, FOE, 0) + step({{EFFECT_DAMAGE, FOE, 0, 4}})}},
        {"a wind-up, one show for all targets, and numbers in the same step",
         {{3, card(4, 9,
                   {with(fire(TARGET_ALL_LANES), {{"pre_action", EFFECT_MAGIC},
                                                  {"effect_show_range", 1},
                                                  {"next_action_issync", 1},
                                                  {"effect_show_type", 1}})})}},
         {{1, wall(4)}, {5, wall(3)}},
         {alone(EFFECT_MAGIC, ME, 3) +
          step({{SKILL_FIRE, FOE, 3, 0, SHOW_TYPE_BIG}, {EFFECT_DAMAGE, FOE, 1, 4}, {EFFECT_DAMAGE, FOE, 5, 4}}) +
          step({{EFFECT_DEAD, FOE, 1}, {EFFECT_DEAD, FOE, 5}})}},
        {"a skill without a show leaves no numbers",
         {{1, card(4, 9, {with(fire(TARGET_KING), {{"cat", 0}})})}},
         {},
         {{}}},
        {"the arithmetic wraps",
         {{1, card(INT_MAX, 9, {skill(GROUP_ATK_MULTIPLIER, {{"atk_attach_mul", 2}})})}},
         {{1, wall(50, {armour(-7)})}},
         {attack(ME, 1, 1, 5, SKILL_ARMOR)}},
    });
}

// A burst needs the hit points to fall to half or less: 20 - 9 = 11 is too many, 20 - 10 = 10 is
// enough. It adds half of the attack and of the hit points, so the 5/20 card gains 2 and 10 and
// then strikes for 7. The shield brings damage to 0 and ends just before the card attacks. A burst
// in the other side's half-turn lasts through the card's first attack; one from thorns, in its own
// half-turn, ends at its next.
TEST_F(HalfTurn, DeathAndBurst) {
    // The king's death ends the half-turn at once: the card in lane 2 no longer attacks, and later
    // calls of fight return empty logs. The unyielding card stays in its lane at the fatal hit, so
    // the second attacker can still aim at it, but for 0 damage.
    play({
        {"a dead card frees its lane",
         {{1, card(5, 9)}},
         {{1, card(1, 5)}},
         {attack(ME, 1, 1, 5) + alone(EFFECT_DEAD, FOE, 1), {}, attack(ME, 1, 0, 5)}},
        {"a king's death stops the half-turn and the battle",
         {{0, king(5)}},
         {{1, card(5, 9)}, {2, card(5, 9)}},
         {{}, attack(FOE, 1, 0, 5) + alone(EFFECT_KING_DEAD, ME, 0) + alone(EFFECT_BATTLE_OVER, FOE, 0), {}, {}}},
        {"no burst above half, and never a king's",
         {{1, card(9, 9)}, {2, card(9, 9)}},
         {{0, bursting(king(10))}, {1, bursting(wall(20))}},
         {attack(ME, 1, 1, 9) + attack(ME, 2, 0, 9)}},
        {"a burst after an attack shields until the card's second half-turn, and comes once",
         {{1, card(10, 99)}},
         {{1, bursting(card(5, 20))}},
         {attack(ME, 1, 1, 10) + burst(FOE, 1, 2, 10), attack(FOE, 1, 1, 7), attack(ME, 1, 1, 0),
          alone(EFFECT_SEX_END, FOE, 1) + attack(FOE, 1, 1, 7), attack(ME, 1, 1, 10)}},
        {"a burst after thorns shields until the card's next half-turn; small cards gain 1",
         {{1, bursting(card(3, 3))}},
         {{1, wall(3, {thorns(2)})}},
         {attack(ME, 1, 1, 3) + alone(EFFECT_DEAD, FOE, 1) + alone(SKILL_THORN, ME, 1) +
              step({{EFFECT_DAMAGE, ME, 1, 2}}) + burst(ME, 1, 1, 1),
          {},
          alone(EFFECT_SEX_END, ME, 1) + attack(ME, 1, 0, 4)}},
        {"an unyielding card takes no damage, strikes once more and dies",
         {{1, card(5, 9)}, {2, card(5, 9, {fire(TARGET_NEIGHBOURS)})}},
         {{1, card(2, 5, {attribute(ATTR_UNYIELDING)})}},
         {attack(ME, 1, 1, 5) + alone(SKILL_UNYIELDING, FOE, 1, SHOW_TYPE_LOOP) + alone(SKILL_FIRE, FOE, 1) +
              step({{EFFECT_DAMAGE, FOE, 1, 0}}),
          attack(FOE, 1, 1, 2) + alone(EFFECT_DEAD, FOE, 1)}},
    });
}

// Poison that keeps 2 rounds bites after the victim's half-turns 2 and 4 and ends with the second
// bite. A stun of 2 makes the victim miss those same half-turns, but it ends at the start of the
// caster's half-turn 5, before the attack, so the victim acts again in half-turn 6. With both, the
// card with 5 hit points loses 1 to the attack and 4 to the poison and dies without having acted.
TEST_F(HalfTurn, Buffs) {
    const EffectLog mine = attack(ME, 1, 1, 1);
    const EffectLog theirs = attack(FOE, 1, 1, 2);
    const EffectLog poisonLands = alone(SKILL_POISON, FOE, 1, SHOW_TYPE_LOOP);
    const EffectLog stunLands = alone(SKILL_STUN_LOOP, FOE, 1, SHOW_TYPE_LOOP);
    // Two copies of a stun share one bit, so the copy that keeps 1 round clears it while the other
    // still has rounds left. Indexes 36 and -28 both equal 4 modulo 32: a shift that merely
    // wrapped would turn them into stuns.
    play({
        {"poison bites after each action, as often as it keeps",
         {{1, card(1, 99, {buff(1, SKILL_POISON, 2, 3)})}},
         {{1, card(2, 99)}},
         {mine + poisonLands, theirs + poisoned(FOE, 1, 3), mine,
          theirs + poisoned(FOE, 1, 3) + alone(EFFECT_POISON_END, FOE, 1), mine, theirs}},
        {"poison under another show deals nothing and still wears off",
         {{1, card(1, 99, {buff(1, SKILL_FIRE, 1, 3)})}},
         {{1, card(2, 99)}},
         {mine + alone(SKILL_FIRE, FOE, 1, SHOW_TYPE_LOOP),
          theirs + poisoned(FOE, 1, 0) + alone(EFFECT_POISON_END, FOE, 1)}},
        {"a stun counts down in the half-turns of the side that cast it",
         {{1, card(1, 99, {with(buff(4, SKILL_STUN_LOOP, 2), {{"effect_show_second", SKILL_STUN}})})}},
         {{1, card(2, 99)}},
         {mine + step({{SKILL_STUN, FOE, 1}, {SKILL_STUN_LOOP, FOE, 1, 0, SHOW_TYPE_LOOP}}),
          {},
          mine,
          {},
          alone(EFFECT_STUN_END, FOE, 1) + mine,
          theirs}},
        {"a stunned card still suffers poison, and can die of it",
         {{1, card(1, 99, {buff(4, SKILL_STUN_LOOP, 9), buff(1, SKILL_POISON, 9, 4)})}},
         {{1, card(2, 5)}},
         {mine + stunLands + poisonLands, poisoned(FOE, 1, 4) + alone(EFFECT_DEAD, FOE, 1)}},
        {"a doubled buff ends with its first copy",
         {{1, card(1, 99, {buff(4, SKILL_STUN_LOOP, 1), buff(4, SKILL_STUN_LOOP, 9)})}},
         {{1, card(2, 99)}},
         {mine + stunLands + stunLands, {}, alone(EFFECT_STUN_END, FOE, 1) + mine, theirs}},
        {"a holy card takes no buff",
         {{1, card(1, 99, {buff(4, SKILL_STUN_LOOP, 2)})}},
         {{1, card(2, 99, {attribute(ATTR_HOLY)})}},
         {mine + alone(SKILL_HOLLY, FOE, 1), theirs}},
        {"an index outside the 32 bits is no buff",
         {{1, card(1, 99, {buff(36, 0, 2), buff(-28, 0, 2)})}},
         {{1, card(2, 99)}},
         {mine, theirs}},
    });
}

// The heal does nothing in the first half-turn, as nobody is wounded. Later the card has 5 - 3 = 2
// hit points and is healed by 5, which the log shows in full, but it stops at its maximum of 5.
// The next hit proves it: the opponent has grown from 3 to 5 attack, and exactly 5 is enough to
// kill.
TEST_F(HalfTurn, HealingAndGrowth) {
    const Dictionary heal = skill(GROUP_HEAL, {{"cat", SKILL_SING},
                                               {"effect_show_second", SKILL_BE_TREATMENT},
                                               {"hp_attach_add", 5},
                                               {"target_range", TARGET_MOST_WOUNDED},
                                               {"next_action", EFFECT_HP_UP}});
    // Without a show this attack leaves no entries, so the logs of its cases hold nothing but
    // growth and refusals.
    const Dictionary silentSweep = with(fire(TARGET_ALL_LANES), {{"cat", 0}});
    const Dictionary pure = wall(50, {attribute(ATTR_PURE)});
    const auto grew = [](int side, int slot, int gain) {
        return alone(SKILL_MAD, side, slot) + step({{EFFECT_ATK_UP, side, slot, gain}});
    };
    // Of three targets one is pure, so growth per target counts two of them and gives 2 x 2 = 4,
    // after the single growth of 2. A pure card with 50 hit points refuses growth while the first
    // 25 leaves it alive; the second 25 kills it, and the attacker grows after all.
    play({
        {"a heal comes before the attack, with its second show, and stops at the maximum",
         {{1, card(1, 5, {heal})}},
         {{1, card(3, 99, {growth(GROUP_GROW_ONCE)})}},
         {attack(ME, 1, 1, 1), attack(FOE, 1, 1, 3) + grew(FOE, 1, 2),
          alone(SKILL_BE_TREATMENT, ME, 1) + step({{EFFECT_HP_UP, ME, 1, 5}}) + attack(ME, 1, 1, 1),
          attack(FOE, 1, 1, 5) + alone(EFFECT_DEAD, ME, 1) + grew(FOE, 1, 2)}},
        {"a hit card grows, and the maximum is shown before the hit points",
         {{1, card(1, 99)}},
         {{1, card(2, 99,
                   {growth(GROUP_GROW_WHEN_HIT, {{"target_orientation", 1},
                                                 {"hp_attach_add", 3},
                                                 {"hpmax_attach_add", 4},
                                                 {"next_action", 16 + 32 + 64}})})}},
         {attack(ME, 1, 1, 1) + alone(SKILL_MAD, FOE, 1) +
              step({{EFFECT_ATK_UP, FOE, 1, 2}, {EFFECT_HPMAX_UP, FOE, 1, 4}, {EFFECT_HP_UP, FOE, 1, 3}}),
          attack(FOE, 1, 1, 4)}},
        {"a pure attacker stops all growth of the hit cards at once",
         {{1, card(1, 9, {silentSweep, attribute(ATTR_PURE)})}},
         {{1, wall(9, {growth(GROUP_GROW_WHEN_HIT)})}, {2, wall(9, {growth(GROUP_GROW_WHEN_HIT)})}},
         {alone(SKILL_PURE, ME, 1)}},
        {"growth once, and once per target that is not pure",
         {{1, card(1, 9, {growth(GROUP_GROW_PER_TARGET), silentSweep, growth(GROUP_GROW_ONCE)})}},
         {{1, wall(9)}, {2, pure}, {3, wall(9)}},
         {alone(SKILL_PURE, FOE, 2) + grew(ME, 1, 2) + grew(ME, 1, 4)}},
        {"a pure card refuses growth only while it lives",
         {{1, card(25, 9, {growth(GROUP_GROW_ONCE)})}},
         {{1, pure}},
         {attack(ME, 1, 1, 25) + alone(SKILL_PURE, FOE, 1),
          {},
          attack(ME, 1, 1, 25) + alone(EFFECT_DEAD, FOE, 1) + grew(ME, 1, 2)}},
    });
}

// The wall's counter does 4 - 1 = 3 and carries its first-attack stun, just as an attack in its
// own half-turn would. The player's card has a counter and thorns too, but neither answers a
// counter-attack. When the countering king kills the other king, lane 2 no longer acts, yet the
// thorns still prick the attacker, and the end of the battle is logged a second time.
TEST_F(HalfTurn, Reactions) {
    const Dictionary counter = skill(GROUP_COUNTER_ATTACK);
    const auto pricked = [](int damage) { return alone(SKILL_THORN, ME, 1) + step({{EFFECT_DAMAGE, ME, 1, damage}}); };
    play({
        {"a counter-attack is a full attack that is not countered",
         {{1, card(1, 9, {counter, armour(1), thorns(1)})}},
         {{1, wall(9, {counter, buff(4, SKILL_STUN_LOOP, 1)})}},
         {attack(ME, 1, 1, 1) + alone(SKILL_ATK_BACK, FOE, 1) + attack(FOE, 1, 1, 3, SKILL_ARMOR) +
          alone(SKILL_STUN_LOOP, ME, 1, SHOW_TYPE_LOOP)}},
        {"a king counters against the other king, and the thorns still follow the end",
         {{0, king(4)}, {1, card(1, 9)}, {2, card(1, 9)}},
         {{0, card(4, 100, {counter, thorns(2)})}},
         {attack(ME, 1, 0, 1) + alone(SKILL_ATK_BACK, FOE, 0) + attack(FOE, 0, 0, 4) + alone(EFFECT_KING_DEAD, ME, 0) +
          alone(EFFECT_BATTLE_OVER, FOE, 0) + pricked(2) + alone(EFFECT_BATTLE_OVER, FOE, 0)}},
        {"thorns kill on the attacker's side",
         {{1, card(1, 2)}},
         {{1, wall(9, {thorns(2)})}},
         {attack(ME, 1, 1, 1) + pricked(2) + alone(EFFECT_DEAD, ME, 1), {}, {}}},
    });
}

// Each letter is one of the card's own half-turns: a dot when nothing happens, x when it acts, and
// z when the last step of the log puts it back to sleep. Haste skips the sleep on arrival, while
// drowsiness brings sleep after each action, so the two together give z.z. and drowsiness alone
// the same pattern one half-turn later.
TEST_F(HalfTurn, SleepersActWhenTheirKindAndAttributesSay) {
    const std::pair<Dictionary, std::string> cases[] = {
        {card(1, 9), ".xxx"},
        {card(1, 9, {attribute(ATTR_HASTE)}), "xxxx"},
        {card(1, 9, {attribute(ATTR_DROWSY)}), ".z.z"},
        {card(1, 9, {attribute(ATTR_DROWSY), attribute(ATTR_HASTE)}), "z.z."},
        {wall(9), "...."},
    };
    for (const auto& [record, expected] : cases) {
        Board* board = Board::start(setupOf({king(), record}, {king()}));
        board->pullMyHandCard();
        // The card goes through the hand because Board::put would wake it, and the sleep on
        // arrival is what is tested.
        board->pushMyHandCardToFight(0, 3);
        std::string acted;
        while (acted.size() < expected.size()) {
            const EffectLog log = board->fight();
            acted += log.empty() ? '.' : log.back() == alone(EFFECT_SLEEP, ME, 3, SHOW_TYPE_LOOP)[0] ? 'z' : 'x';
            // The opponent's half-turn has to pass before the card's next one; its king has no
            // cards and does nothing.
            board->fight();
        }
        EXPECT_EQ(acted, expected);
    }
}

TEST_F(HalfTurn, TargetRules) {
    struct Pick {
        int rule;
        int from;
        std::vector<int> living;
        std::vector<int> expected;
    };
    // Slots 2 and 5 are equally wounded and equally strong, with 5 % 3 = 2, and the lower slot
    // wins. Slot 3 has 3 % 3 = 0 wounds and attack, and a best value of 0 picks nobody. Lane rules
    // leave out the side slot 6 even when its card lives. With nobody opposite, the rule for the
    // opposite card and the king does not pick the king either. An unbroken run from empty lane 3
    // goes on to 4 and 5 and ignores 2.
    const Pick picks[] = {
        {TARGET_OPPOSITE, 2, {1, 2}, {2}},
        {TARGET_OPPOSITE, 3, {1, 2}, {}},
        {TARGET_KING, 2, {2}, {0}},
        {TARGET_OPPOSITE_AND_KING, 2, {2}, {2, 0}},
        {TARGET_OPPOSITE_AND_KING, 3, {2}, {}},
        {TARGET_ALL_LANES, 3, {1, 4, 5, 6}, {1, 4, 5}},
        {TARGET_NEIGHBOURS, 1, {1, 2, 3}, {1, 2}},
        {TARGET_NEIGHBOURS, 3, {1, 2, 4, 5}, {2, 4}},
        {TARGET_NEIGHBOURS, 5, {3, 4, 5, 6}, {4, 5}},
        {TARGET_UNBROKEN_RUN, 3, {1, 2, 3, 5}, {1, 2, 3}},
        {TARGET_UNBROKEN_RUN, 3, {2, 4, 5, 6}, {4, 5}},
        {TARGET_UNBROKEN_RUN, 0, {1, 2, 4}, {1, 2}},
        {TARGET_MOST_WOUNDED, 1, {1, 2, 4, 5}, {2}},
        {TARGET_MOST_WOUNDED, 1, {3}, {}},
        {TARGET_STRONGEST, 1, {1, 2, 4, 5}, {2}},
        {TARGET_STRONGEST, 1, {3}, {}},
        {TARGET_ALL_DORMANT, 1, {1, 2, 4, 6}, {2, 4}},
        {10, 1, {1}, {}},
    };
    for (const Pick& pick : picks) {
        Board* board = Board::start(setupOf({king()}, {king()}));
        // Attack and wounds are the slot number modulo 3, and the cards in even slots are dormant.
        for (int slot = FIRST_LANE; slot <= SIDE_SLOT; ++slot) {
            MBattleCard* each = board->put(FOE, slot, slot % 2 ? card(0, 9) : wall(9));
            each->setAtk(slot % 3);
            each->loseHp(slot % 3);
            // The dead cards stay in their slots, so a rule has to test for life and cannot rely
            // on an empty slot. No card dies of its wounds, since it has 9 hit points and loses at
            // most 2.
            each->setIsDead(std::ranges::count(pick.living, slot) == 0);
        }
        MBattleCard* actor = MBattleCard::createWithJsonDictionary(card(1, 1));
        // The actor is on no board; its slot is set by hand because the rules work out lanes from
        // it.
        actor->setFightSlot(pick.from);
        std::vector<int> slots;
        for (const MBattleCard* target : Battle::getTargetCards(pick.rule, *actor, board->getEnemyFightCard())) {
            slots.push_back(target->getFightSlot());
        }
        EXPECT_EQ(slots, pick.expected) << "rule " << pick.rule << " from " << pick.from;
    }
}

TEST_F(HalfTurn, EachTriggerBitTestsItsOwnCondition) {
    using Change = void (*)(MBattleCard & actor, MBattleCard & target);
    struct Trigger {
        int first;
        int second;
        bool holdsAtFirst;
        Change change;
    };
    // In each row one bit is set and the change touches only what that bit asks about, so the
    // answer must turn around. The starting pair is awake, unhurt, without buffs or race, both in
    // lane 1 and with a normal attack still to come. Bits 512 to 65536 of the second mask stand
    // for races 1 to 8, of which the rows test both ends.
    const Trigger triggers[] = {
        {1, 0, true, [](auto& actor, auto&) { actor.setIsDead(true); }},
        {2, 0, true, [](auto& actor, auto&) { actor.setFightSlot(2); }},
        {4, 0, true, [](auto&, auto& target) { target.setFightSlot(0); }},
        {8, 0, false, [](auto&, auto& target) { target.setFightSlot(0); }},
        {16, 0, true, [](auto& actor, auto&) { actor.setIsSleep(true); }},
        {32, 0, true, [](auto& actor, auto&) { actor.setBuffValue(1); }},
        {64, 0, true, [](auto& actor, auto&) { actor.setBuffValue(4); }},
        {128, 0, true, [](auto& actor, auto&) { actor.setBuffValue(8); }},
        {256, 0, true, [](auto& actor, auto&) { actor.setBuffValue(16); }},
        {512, 0, true, [](auto&, auto& target) { target.setBuffValue(1); }},
        {1024, 0, true, [](auto&, auto& target) { target.setBuffValue(4); }},
        {2048, 0, true, [](auto&, auto& target) { target.setBuffValue(8); }},
        {4096, 0, true, [](auto&, auto& target) { target.setBuffValue(16); }},
        {8192, 0, true, [](auto&, auto& target) { target.setBuffValue(2); }},
        {16384, 0, true, [](auto&, auto& target) { target.setIsDead(true); }},
        {0, 1, true, [](auto& actor, auto&) { actor.setAtkType(3); }},
        {0, 2, false, [](auto& actor, auto&) { actor.setAtkType(2); }},
        {0, 4, true, [](auto& actor, auto&) { actor.setFirstAtk(false); }},
        {0, 8, false, [](auto&, auto& target) { target.loseHp(1); }},
        {0, 16, false, [](auto&, auto& target) { target.setIsDead(true); }},
        {0, 32, false, [](auto&, auto& target) { target.setComputeDamage(1); }},
        {0, 64, true, [](auto&, auto& target) { target.setBuffValue(32); }},
        {0, 512, false, [](auto&, auto& target) { target.setRaceId(1); }},
        {0, 65536, false, [](auto&, auto& target) { target.setRaceId(8); }},
    };
    const auto asking = [](int first, int second) {
        return MSkill::createWithJsonDictionary(
            {{"trigger_condition_first", first}, {"trigger_condition_second", second}});
    };
    for (const Trigger& trigger : triggers) {
        SCOPED_TRACE(testing::Message() << trigger.first << ", " << trigger.second);
        Board* board = Board::start(setupOf({king()}, {king()}));
        MBattleCard* actor = board->put(ME, 1, card(1, 9));
        MBattleCard* target = board->put(FOE, 1, card(1, 9));
        const MSkill& skill = *asking(trigger.first, trigger.second);
        // A condition that has a meaning fails when there are no cards to ask, even where it would
        // hold for the starting pair.
        EXPECT_FALSE(Battle::skillCanRelease(skill, nullptr, nullptr));
        EXPECT_EQ(Battle::skillCanRelease(skill, actor, target), trigger.holdsAtFirst);
        trigger.change(*actor, *target);
        EXPECT_NE(Battle::skillCanRelease(skill, actor, target), trigger.holdsAtFirst);
    }
    // The first mask uses its lowest 15 bits, 0x7fff. The second uses 0x1fe7f, which leaves out
    // 128 and 256 as well as everything above 65536. The remaining bits ask nothing, so the skill
    // is released even without cards.
    EXPECT_TRUE(Battle::skillCanRelease(*asking(~0x7fff, ~0x1fe7f), nullptr, nullptr)) << "bits without a meaning";
}

TEST_F(HalfTurn, EffectsHaveTheirArtAndSound) {
    // The columns are independent: the burst has a sound without a picture, sleep has a picture
    // without a sound, and an effect can borrow the sound file of another, as SKILL_RACE does. An
    // empty name stands for none.
    const std::tuple<int, std::string, int, std::string> cases[] = {
        {EFFECT_BATTLE_OVER, "", 0, ""},
        {EFFECT_SEX, "", 0, "EFFECT_SEX.mp3"},
        {EFFECT_SLEEP, "EFFECT_SLEEP", 1, ""},
        {SKILL_RACE, "SKILL_RACE", 5, "SKILL_DOUBLE_ATK.mp3"},
    };
    for (const auto& [id, name, systems, sound] : cases) {
        EXPECT_EQ(
            std::tuple(MSkill::getSkillFileName(id), MSkill::getSmallSkillCount(id), MSkill::getAudioFileName(id)),
            std::tuple(name, systems, sound));
    }
}

}  // namespace
}  // namespace tarnox::rules_test
