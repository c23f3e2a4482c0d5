#pragma once

#include <array>

#include "Helper/Prelude.h"
#include "battle/rules/MSkill.h"
#include "engine/data/Dictionary.h"

namespace tarnox {

/// A side's field: the king in slot 0, the lanes in slots 1 to 5, and the side slot.
constexpr int BATTLE_FIGHT_CARD_COUNT = 7;
constexpr int KING_SLOT = 0;
constexpr int FIRST_LANE = 1;
constexpr int LAST_LANE = 5;
constexpr int SIDE_SLOT = 6;

constexpr int BATTlE_HAND_CARD_COUNT = 4;

/// A card's "quality" is its star rank, one to this.
constexpr int HIGHEST_STAR_RANK = 5;

constexpr int SKILL_ATK_ATTACH_DEFAULT = 1;
constexpr int SKILL_DAMAGE_ATTACH_DEFAULT = 1;

/// One card as the battle sees it. The rules change it; screens only read it.
class MBattleCard : public Object {
public:
    using Skills = std::vector<Ref<MSkill>>;

    static MBattleCard* createWithJsonDictionary(Dictionary record);

    /// A dead placeholder, which only blocks a lane.
    MBattleCard() = default;
    explicit MBattleCard(Dictionary record);

    // What the card is.

    const Dictionary& getBattleCardJson() const { return battleCardJson_; }
    void setBattleCardJson(Dictionary record) { battleCardJson_ = record; }
    int getUserCardId() const { return userCardId_; }
    void setUserCardId(int value) { userCardId_ = value; }
    int getCid() const { return cid_; }
    void setCid(int value) { cid_ = value; }
    const std::string& getIcon() const { return icon_; }
    void setIcon(std::string value) { icon_ = std::move(value); }
    const std::string& getName() const { return name_; }
    void setName(std::string value) { name_ = std::move(value); }
    int getColor() const { return color_; }
    void setColor(int value) { color_ = value; }
    int getQuality() const { return quality_; }
    void setQuality(int value) { quality_ = value; }
    /// The `CARD_KIND`.
    int getType() const { return type_; }
    void setType(int value) { type_ = value; }
    int getRaceId() const { return raceId_; }
    void setRaceId(int value) { raceId_ = value; }
    const std::string& getRaceName() const { return raceName_; }
    int getAtkType() const { return atkType_; }
    void setAtkType(int value) { atkType_ = value; }
    int getWave() const { return wave_; }
    int getInitAtk() const { return initAtk_; }
    int getInitHp() const { return initHp_; }

    /// The skills of the record, open or not; null where it has none.
    MSkill* getSkillA() const { return skills_[0]; }
    MSkill* getSkillB() const { return skills_[1]; }
    MSkill* getSkillC() const { return skills_[2]; }
    MSkill* getSkillD() const { return skills_[3]; }
    const Skills& getOpenSkills() const { return openSkills_; }
    bool getHasSkill() const { return !openSkills_.empty(); }

    // How it stands in the battle.

    int getHandSlot() const { return handSlot_; }
    void setHandSlot(int value) { handSlot_ = value; }
    int getFightSlot() const { return fightSlot_; }
    void setFightSlot(int value) { fightSlot_ = value; }
    int getAtk() const { return atk_; }
    void setAtk(int value) { atk_ = value; }
    int getHp() const { return hp_; }
    void setHp(int value) { hp_ = value; }
    int getHpMax() const { return hpMax_; }
    void setHpMax(int value) { hpMax_ = value; }
    int getCost() const { return cost_; }
    void setCost(int value) { cost_ = value; }
    bool getIsSleep() const { return isSleep_; }
    void setIsSleep(bool value) { isSleep_ = value; }
    bool getIsDead() const { return isDead_; }
    void setIsDead(bool value) { isDead_ = value; }
    /// The card can still burst.
    bool getIsSex() const { return isSex_; }
    void setIsSex(bool value) { isSex_ = value; }
    /// An aid card, which bursts at the first hit it survives.
    bool getMustSex() const { return mustSex_; }
    void setMustSex(bool value) { mustSex_ = value; }
    /// True until the card has completed an action.
    bool getFirstAtk() const { return firstAtk_; }
    void setFirstAtk(bool value) { firstAtk_ = value; }
    int getAttrValue() const { return attrValue_; }
    void setAttrValue(int value) { attrValue_ = value; }
    int getBuffValue() const { return buffValue_; }
    void setBuffValue(int value) { buffValue_ = value; }
    /// The bits of the auras that have reached the card.
    int getRingValue() const { return ringValue_; }
    void setRingValue(int value) { ringValue_ = value; }
    /// The card's own copy of each buff skill on it.
    Skills& getBuffs() { return buffs_; }
    const Skills& getBuffs() const { return buffs_; }

    bool isKing() const { return fightSlot_ == KING_SLOT; }
    bool hasAttribute(CARD_ATTRIBUTE attribute) const { return (attrValue_ & attribute) != 0; }
    bool hasAnyBuff(int buffs) const { return (buffValue_ & buffs) != 0; }

    void heal(int amount);
    void loseHp(int amount);
    /// Adds the skill's attack and hit points, and takes off its cost.
    void growBy(const MSkill& skill);
    /// Leaves `buff` as the only one, with nothing to count it down.
    void replaceBuffs(SKILL_BUFF buff);

    // The hit that is landing on it, valid until the end of the acting card's action.

    /// The number of hits.
    int getComputeAtkLoop() const { return compute_.atkLoop; }
    void setComputeAtkLoop(int value) { compute_.atkLoop = value; }
    /// The attack multiplier; after a burst, the attack gained.
    int getComputeAtkAttach() const { return compute_.atkAttach; }
    void setComputeAtkAttach(int value) { compute_.atkAttach = value; }
    /// After a burst, the hit points gained.
    int getComputeHpAttach() const { return compute_.hpAttach; }
    void setComputeHpAttach(int value) { compute_.hpAttach = value; }
    int getComputeDefAttach() const { return compute_.defAttach; }
    void setComputeDefAttach(int value) { compute_.defAttach = value; }
    int getComputeDamageAttach() const { return compute_.damageAttach; }
    void setComputeDamageAttach(int value) { compute_.damageAttach = value; }
    /// The cap on the damage; 0 is none.
    int getComputeMinDamage() const { return compute_.minDamage; }
    void setComputeMinDamage(int value) { compute_.minDamage = value; }
    int getComputeFixedDamage() const { return compute_.fixedDamage; }
    void setComputeFixedDamage(int value) { compute_.fixedDamage = value; }
    int getComputeDamage() const { return compute_.damage; }
    void setComputeDamage(int value) { compute_.damage = value; }
    /// How often the last growth applied, which multiplies the numbers shown.
    int getComputeAttachTimes() const { return compute_.attachTimes; }
    void setComputeAttachTimes(int value) { compute_.attachTimes = value; }
    void resetComputeData() { compute_ = {}; }

    /// The defence to show together with the hit; null when there is none.
    MSkill* getSyncShowSkill() const { return syncShowSkill_; }
    void setSyncShowSkill(MSkill* skill) { syncShowSkill_ = skill; }

private:
    struct ComputeData {
        int atkLoop = 1;
        int atkAttach = SKILL_ATK_ATTACH_DEFAULT;
        int hpAttach = 0;
        int defAttach = 0;
        int damageAttach = SKILL_DAMAGE_ATTACH_DEFAULT;
        int minDamage = 0;
        int fixedDamage = -1;
        int damage = 0;
        int attachTimes = 1;
    };

    void readSkills();

    Dictionary battleCardJson_;
    int userCardId_ = 0;
    int cid_ = 0;
    std::string icon_;
    std::string name_;
    int color_ = 0;
    int quality_ = 0;
    int type_ = 0;
    int raceId_ = 0;
    std::string raceName_;
    int atkType_ = 0;
    int wave_ = 0;
    int initAtk_ = 0;
    int initHp_ = 0;
    std::array<Ref<MSkill>, 4> skills_;
    Skills openSkills_;

    int handSlot_ = 0;
    int fightSlot_ = 0;
    int atk_ = 0;
    int hp_ = 0;
    int hpMax_ = 0;
    int cost_ = 0;
    bool isSleep_ = true;
    bool isDead_ = true;
    bool isSex_ = false;
    bool mustSex_ = false;
    bool firstAtk_ = true;
    int attrValue_ = 0;
    int buffValue_ = 0;
    int ringValue_ = 0;
    Skills buffs_;

    ComputeData compute_;
    Ref<MSkill> syncShowSkill_;
};

/// False for an empty slot or hand position too.
inline bool isAlive(const MBattleCard* card) {
    return card && !card->getIsDead();
}

}  // namespace tarnox
