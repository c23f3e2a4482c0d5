#pragma once

#include "Helper/Prelude.h"
#include "battle/rules/EffectLog.h"
#include "battle/rules/RuleBits.h"

namespace tarnox {

/// One skill of a battle card: its group, when it fires, whom it reaches, what it does and how it is shown.
class MSkill : public Object {
public:
    static MSkill* createWithJsonDictionary(const Dictionary& record);

    /// A blank skill, for the rules' own use.
    MSkill() = default;
    explicit MSkill(const Dictionary& record);

    /// A new skill with the same values, which counts down on its own.
    MSkill* copy() const;

    /// The name of an `EFFECT_SHOW` id's particle group; empty when it has none.
    static std::string getSkillFileName(int id);
    /// The number of particle systems in the id's small and big group.
    static int getSmallSkillCount(int id);
    static int getBigSkillCount(int id);
    /// The id's sound; empty when it has none.
    static std::string getAudioFileName(int id);

    int getSid() const { return values_.sid; }
    const std::string& getName() const { return values_.name; }
    const std::string& getDesc() const { return values_.desc; }
    const std::string& getIcon() const { return values_.icon; }
    int getType() const { return values_.type; }
    int getAtkType() const { return values_.atkType; }
    /// Only an open skill acts in battle.
    bool getIsOpen() const { return values_.isOpen; }
    /// The `EFFECT_SHOW` id that shows the skill.
    int getCat() const { return values_.cat; }
    void setCat(int value) { values_.cat = value; }
    /// The `SKILL_GROUP`.
    int getGroup() const { return values_.group; }
    /// The `TARGET_RULE`.
    int getTargetRange() const { return values_.targetRange; }
    int getCostAttachSub() const { return values_.costAttachSub; }
    int getAtkAttachAdd() const { return values_.atkAttachAdd; }
    void setAtkAttachAdd(int value) { values_.atkAttachAdd = value; }
    int getDefAttachAdd() const { return values_.defAttachAdd; }
    int getHpAttachAdd() const { return values_.hpAttachAdd; }
    void setHpAttachAdd(int value) { values_.hpAttachAdd = value; }
    int getHpMaxAttachAdd() const { return values_.hpMaxAttachAdd; }
    void setHpMaxAttachAdd(int value) { values_.hpMaxAttachAdd = value; }
    int getDamageAttachAdd() const { return values_.damageAttachAdd; }
    int getAtkAttachMul() const { return values_.atkAttachMul; }
    int getDamageAttachMul() const { return values_.damageAttachMul; }
    /// Despite its name a cap on the damage of a hit; 0 is none.
    int getMinimumDamage() const { return values_.minimumDamage; }
    /// The damage of thorns and poison.
    int getTrueDamage() const { return values_.trueDamage; }
    /// The index of a `CARD_ATTRIBUTE` bit.
    int getAttrAttach() const { return values_.attrAttach; }
    /// The index of a `SKILL_BUFF` bit.
    int getBuffAttach() const { return values_.buffAttach; }
    void setBuffAttach(int value) { values_.buffAttach = value; }
    /// The bits with which a king's aura marks the cards it has reached; 0 for a skill that is no aura.
    int getRingAttach() const { return values_.ringAttach; }
    int getBuffKeepRound() const { return values_.buffKeepRound; }
    void setBuffKeepRound(int value) { values_.buffKeepRound = value; }
    int getTriggerConditionFirst() const { return values_.triggerConditionFirst; }
    int getTriggerConditionSecond() const { return values_.triggerConditionSecond; }
    /// The aura's conditions; 0 is none.
    int getRingConditionRace() const { return values_.ringConditionRace; }
    int getRingConditionAtkLess() const { return values_.ringConditionAtkLess; }
    int getRingConditionHpLess() const { return values_.ringConditionHpLess; }
    int getRingConditionCostLess() const { return values_.ringConditionCostLess; }
    int getRingConditionCostMore() const { return values_.ringConditionCostMore; }
    int getEffectB() const { return values_.effectB; }
    int getEffectC() const { return values_.effectC; }
    int getEffectShowSecond() const { return values_.effectShowSecond; }
    /// 1 when the second show stands in for `cat`.
    int getEffectWhichShow() const { return values_.effectWhichShow; }
    void setEffectWhichShow(int value) { values_.effectWhichShow = value; }
    int getEffectOrientation() const { return values_.effectOrientation; }
    void setEffectOrientation(int value) { values_.effectOrientation = value; }
    int getEffectShowType() const { return values_.effectShowType; }
    /// Not 0 when the show plays once on the actor instead of once on each target.
    int getEffectShowRange() const { return values_.effectShowRange; }
    /// The `EFFECT_SHOW` id played on the actor first; 0 is none.
    int getPreAction() const { return values_.preAction; }
    /// The numbers shown after the skill, as a set of `EFFECT_SHOW` ids that are each one bit.
    int getNextAction() const { return values_.nextAction; }
    void setNextAction(int value) { values_.nextAction = value; }
    /// The numbers play together with the show instead of after it.
    bool getNextActionIsSync() const { return values_.nextActionIsSync; }

private:
    struct Values {
        int sid = 0;
        std::string name;
        std::string desc;
        std::string icon;
        int type = 0;
        int atkType = 0;
        bool isOpen = false;
        int cat = 0;
        int group = 0;
        int targetRange = 0;
        int costAttachSub = 0;
        int atkAttachAdd = 0;
        int defAttachAdd = 0;
        int hpAttachAdd = 0;
        int hpMaxAttachAdd = 0;
        int damageAttachAdd = 0;
        int atkAttachMul = 1;
        int damageAttachMul = 1;
        int minimumDamage = 0;
        int trueDamage = 0;
        int attrAttach = 0;
        int buffAttach = 0;
        int ringAttach = 0;
        int buffKeepRound = 0;
        int triggerConditionFirst = 0;
        int triggerConditionSecond = 0;
        int ringConditionRace = 0;
        int ringConditionAtkLess = 0;
        int ringConditionHpLess = 0;
        int ringConditionCostLess = 0;
        int ringConditionCostMore = 0;
        int effectB = 0;
        int effectC = 0;
        int effectShowSecond = 0;
        int effectWhichShow = 0;
        int effectOrientation = 0;
        int effectShowType = 0;
        int effectShowRange = 0;
        int preAction = 0;
        int nextAction = 0;
        bool nextActionIsSync = false;
    };

    Values values_;
};

}  // namespace tarnox
