/*
 * Builds a card from its record and does the arithmetic on its hit points, attack and cost. The
 * constructor reads the plain fields first and then the skills, of which the open ones also go
 * into the list that the rules walk. The battle rules call the other methods as the card is
 * healed, hurt and improved. These keep the hit points at or below the maximum when they add, and
 * at or above 0 when they take away.
 */
#include "battle/rules/MBattleCard.h"

#include <algorithm>

#include "battle/rules/Wrapping.h"

namespace tarnox {
namespace {

// The position of a key is the position in `skills_`, so the two must stay equally long and in the
// same order.
constexpr std::array SKILL_KEYS = {"skill_a", "skill_b", "skill_c", "skill_d"};

}  // namespace

MBattleCard* MBattleCard::createWithJsonDictionary(Dictionary record) {
    return make<MBattleCard>(std::move(record));
}

// Members are initialised in the order of the class, not of this list: the record must stay
// declared before all that is read from it, and `initAtk_` and `initHp_` before the values that
// start from them.
MBattleCard::MBattleCard(Dictionary record)
    : battleCardJson_(record),
      userCardId_(battleCardJson_.getInt("id")),
      cid_(battleCardJson_.getInt("cid")),
      icon_(battleCardJson_.getString("icon")),
      name_(battleCardJson_.getString("name")),
      color_(battleCardJson_.getInt("color")),
      quality_(battleCardJson_.getInt("quality")),
      type_(battleCardJson_.getInt("type")),
      raceId_(battleCardJson_.getInt("race_id")),
      raceName_(battleCardJson_.getString("race_name")),
      atkType_(battleCardJson_.getInt("atk_type")),
      wave_(battleCardJson_.getInt("wave")),
      initAtk_(battleCardJson_.getInt("atk")),
      initHp_(battleCardJson_.getInt("hp")),
      atk_(initAtk_),
      hp_(initHp_),
      hpMax_(initHp_),
      cost_(battleCardJson_.getInt("cost")),
      isDead_(false),
      isSex_(battleCardJson_.getInt("burst") != 0) {
    readSkills();
}

void MBattleCard::readSkills() {
    for (std::size_t i = 0; i < skills_.size(); ++i) {
        const Dictionary record = battleCardJson_.getDictionary(SKILL_KEYS[i]);
        // Leaves the slot null, so the letters of the other skills don't shift.
        if (record.empty()) continue;
        skills_[i] = MSkill::createWithJsonDictionary(record);
        // Both lists share one object, so a change made through `openSkills_` also shows in
        // `getSkillA` and its siblings.
        if (skills_[i]->getIsOpen()) openSkills_.push_back(skills_[i]);
    }
}

void MBattleCard::heal(int amount) {
    if (hp_ != hpMax_) hp_ = std::min(hpMax_, wrapping::add(hp_, amount));
}

// 5 hit points less 8 gives 0. The card isn't marked dead here; that is left to the caller.
void MBattleCard::loseHp(int amount) {
    hp_ = std::max(wrapping::subtract(hp_, amount), 0);
}

void MBattleCard::growBy(const MSkill& skill) {
    atk_ = wrapping::add(atk_, skill.getAtkAttachAdd());
    hpMax_ = wrapping::add(hpMax_, skill.getHpMaxAttachAdd());
    // Capped by the maximum raised just above. At 30 of 30, a growth of 10 in both gives 40 of 40;
    // in the other order the hit points would stay at 30.
    hp_ = std::min(hpMax_, wrapping::add(hp_, skill.getHpAttachAdd()));
    // A cost of 2 less 3 gives 0, not -1.
    cost_ = cost_ <= skill.getCostAttachSub() ? 0 : wrapping::subtract(cost_, skill.getCostAttachSub());
}

void MBattleCard::replaceBuffs(SKILL_BUFF buff) {
    buffValue_ = buff;
    buffs_.clear();
}

}  // namespace tarnox
