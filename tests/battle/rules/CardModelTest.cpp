/*
 * Checks how cards and skills are built from their records: which values are copied, which
 * defaults stand in for missing members, and which skills may act. Cards and skills come from
 * their create functions and stay valid until RulesTest drains the pool after the test, so plain
 * references to them are enough.
 */
#include "tests/battle/rules/Board.h"

namespace tarnox::rules_test {
namespace {

using CardModel = RulesTest;

/// The scratch values of an attack, in the order of the card's accessors.
std::vector<int> scratchOf(const MBattleCard& card) {
    return {card.getComputeAtkLoop(),     card.getComputeAtkAttach(),    card.getComputeHpAttach(),
            card.getComputeDefAttach(),   card.getComputeDamageAttach(), card.getComputeMinDamage(),
            card.getComputeFixedDamage(), card.getComputeDamage(),       card.getComputeAttachTimes()};
}

// Must follow the order of scratchOf. The loop count, the attack and damage factors and the attach
// times start at 1 so that multiplying by them changes nothing; the fixed damage starts at -1,
// which keeps it apart from a damage of 0.
const std::vector<int> FRESH_SCRATCH = {1, 1, 0, 0, 1, 0, -1, 0, 1};

TEST_F(CardModel, ACardTakesItsRecordAndOnlyItsOpenSkillsAct) {
    const Dictionary record = Dictionary::parse(R"({"id": 7, "cid": 3, "icon": "c3", "name": "Lynx", "color": 2,
        "quality": 4, "type": 2, "race_id": 5, "race_name": "Undead", "cost": 3, "atk": 6, "hp": 25, "atk_type": 2,
        "burst": 7, "wave": 2, "skill_a": {"is_open": 5, "group_new": 4}, "skill_b": {},
        "skill_c": {"is_open": 0, "group_new": 6}})");
    const MBattleCard& card = *MBattleCard::createWithJsonDictionary(record);

    EXPECT_EQ(std::tuple(card.getUserCardId(), card.getCid(), card.getIcon(), card.getName(), card.getColor(),
                         card.getQuality(), card.getType(), card.getRaceId(), card.getRaceName(), card.getWave()),
              std::tuple(7, 3, "c3", "Lynx", 2, 4, 2, 5, "Undead", 2));
    // The starting, current and maximum values all come from the one atk or hp member of the
    // record.
    EXPECT_EQ(std::vector({card.getInitAtk(), card.getAtk(), card.getInitHp(), card.getHp(), card.getHpMax(),
                           card.getCost(), card.getAtkType()}),
              std::vector({6, 6, 25, 25, 25, 3, 2}));
    EXPECT_TRUE(card.getIsSex());
    EXPECT_TRUE(card.getIsSleep() && card.getFirstAtk());
    EXPECT_FALSE(card.getIsDead() || card.getMustSex());
    EXPECT_EQ(std::vector({card.getAttrValue(), card.getBuffValue(), card.getRingValue()}), std::vector({0, 0, 0}));
    EXPECT_EQ(scratchOf(card), FRESH_SCRATCH);
    EXPECT_EQ(card.getBattleCardJson().getString("race_name"), "Undead");

    // An empty skill member is no skill; a closed one is kept for the picture but never acts.
    ASSERT_TRUE(card.getSkillA() && card.getSkillC());
    EXPECT_FALSE(card.getSkillB() || card.getSkillD());
    ASSERT_EQ(card.getOpenSkills().size(), 1u);
    // The list of open skills points to the same object as the accessor, not to a copy. An is_open
    // of 5 counts as open, like any value but 0 here.
    EXPECT_EQ(card.getOpenSkills()[0].get(), card.getSkillA());
    EXPECT_TRUE(card.getHasSkill());

    // A missing burst counts as 0, and a negative one still allows the burst.
    for (const auto& [members, canBurst] :
         {std::pair{R"({"burst": 0})", false}, {"{}", false}, {R"({"burst": -1})", true}}) {
        const MBattleCard& plain = *MBattleCard::createWithJsonDictionary(Dictionary::parse(members));
        EXPECT_EQ(plain.getIsSex(), canBurst) << members;
        EXPECT_FALSE(plain.getHasSkill());
    }

    // A card made without a record counts as dead, so it can stand in a slot without being taken
    // for a living card.
    const Ref<MBattleCard> placeholder = make<MBattleCard>();
    EXPECT_TRUE(placeholder->getIsDead());
    EXPECT_FALSE(Battle::cardIsAlive(placeholder));
    EXPECT_EQ(placeholder->getCid(), 0);
}

TEST_F(CardModel, ASkillMultipliesByOneUnlessToldAndItsCopyCountsDownAlone) {
    const MSkill& blank = *MSkill::createWithJsonDictionary({});
    EXPECT_EQ(std::pair(blank.getAtkAttachMul(), blank.getDamageAttachMul()), std::pair(1, 1));
    EXPECT_FALSE(blank.getIsOpen() || blank.getNextActionIsSync());
    // The default of 1 is only for a missing factor; a factor of 0 in the record is kept and wipes
    // out the product.
    const MSkill& zero = *MSkill::createWithJsonDictionary({{"atk_attach_mul", 0}, {"damage_attach_mul", 0}});
    EXPECT_EQ(std::pair(zero.getAtkAttachMul(), zero.getDamageAttachMul()), std::pair(0, 0));

    MSkill& buff = *MSkill::createWithJsonDictionary(
        {{"name", "Stun"}, {"buff_attach", 4}, {"buff_keep_round", 3}, {"next_action_issync", 1}, {"cat", 1102}});
    // This value is not in the record, so the copy has to take over the current fields and not
    // just read the record again.
    buff.setEffectWhichShow(1);
    MSkill& copy = *buff.copy();
    EXPECT_EQ(std::tuple(copy.getName(), copy.getBuffAttach(), copy.getBuffKeepRound(), copy.getNextActionIsSync(),
                         copy.getEffectWhichShow(), copy.getCat()),
              std::tuple("Stun", 4, 3, true, 1, 1102));
    // Counting down the copy must leave the original alone, or a buff wearing off on one card
    // would shorten the skill it came from.
    copy.setBuffKeepRound(2);
    EXPECT_EQ(buff.getBuffKeepRound(), 3);
}

}  // namespace
}  // namespace tarnox::rules_test
