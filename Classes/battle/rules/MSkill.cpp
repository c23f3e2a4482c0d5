#include "battle/rules/MSkill.h"

#include "engine/data/Dictionary.h"

namespace tarnox {

MSkill* MSkill::createWithJsonDictionary(const Dictionary& record) {
    return make<MSkill>(record);
}

MSkill::MSkill(const Dictionary& record) {
    values_.sid = record.getInt("id");
    values_.name = record.getString("name");
    values_.desc = record.getString("desc");
    values_.icon = record.getString("icon");
    values_.type = record.getInt("type");
    values_.atkType = record.getInt("atk_type");
    values_.isOpen = record.getBool("is_open");
    values_.cat = record.getInt("cat");
    values_.group = record.getInt("group_new");
    values_.targetRange = record.getInt("target_range");
    values_.costAttachSub = record.getInt("cost_attach_sub");
    values_.atkAttachAdd = record.getInt("atk_attach_add");
    values_.defAttachAdd = record.getInt("def_attach_add");
    values_.hpAttachAdd = record.getInt("hp_attach_add");
    values_.hpMaxAttachAdd = record.getInt("hpmax_attach_add");
    values_.damageAttachAdd = record.getInt("damage_attach_add");
    values_.atkAttachMul = record.getInt("atk_attach_mul", 1);
    values_.damageAttachMul = record.getInt("damage_attach_mul", 1);
    values_.minimumDamage = record.getInt("minimum_damage");
    values_.trueDamage = record.getInt("true_damage");
    values_.attrAttach = record.getInt("attr_attach");
    values_.buffAttach = record.getInt("buff_attach");
    values_.ringAttach = record.getInt("ring_attach");
    values_.buffKeepRound = record.getInt("buff_keep_round");
    values_.triggerConditionFirst = record.getInt("trigger_condition_first");
    values_.triggerConditionSecond = record.getInt("trigger_condition_second");
    values_.ringConditionRace = record.getInt("effect_a");
    values_.ringConditionAtkLess = record.getInt("ring_condition_atkless");
    values_.ringConditionHpLess = record.getInt("ring_condition_hpless");
    values_.ringConditionCostLess = record.getInt("ring_condition_costless");
    values_.ringConditionCostMore = record.getInt("ring_condition_costmore");
    values_.effectB = record.getInt("effect_b");
    values_.effectC = record.getInt("effect_c");
    values_.effectShowSecond = record.getInt("effect_show_second");
    values_.effectOrientation = record.getInt("target_orientation");
    values_.effectShowType = record.getInt("effect_show_type");
    values_.effectShowRange = record.getInt("effect_show_range");
    values_.preAction = record.getInt("pre_action");
    values_.nextAction = record.getInt("next_action");
    values_.nextActionIsSync = record.getBool("next_action_issync");
}

MSkill* MSkill::copy() const {
    MSkill* skill = make<MSkill>();
    skill->values_ = values_;
    return skill;
}

}  // namespace tarnox
