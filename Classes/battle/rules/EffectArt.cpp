// The particles and the sound of each effect id.

#include <algorithm>

#include "battle/rules/MSkill.h"

namespace tarnox {
namespace {

// The defaults double as the answer for an id without a row: no name, no particle systems, no
// sound.
struct EffectArt {
    int id = EFFECT_NONE;
    std::string_view name;
    int particleSystems = 0;
    std::string_view sound;
};

// Each id has one row, so the order of the rows doesn't matter to the search. Name and sound are
// separate columns because rows may share a sound: `SKILL_RACE` plays the one of
// `SKILL_DOUBLE_ATK`, and `SKILL_EAT_SOUL` the one of `SKILL_PICK_DEADBODY`. `EFFECT_SEX` has a
// sound but no particle systems.
constexpr EffectArt EFFECT_ART[] = {
    {EFFECT_BEBEAT_NORMAL, "EFFECT_BEBEAT_NORMAL", 5, "EFFECT_BEBEAT_NORMAL.mp3"},
    {EFFECT_BEBEAT_MAGIC, "EFFECT_BEBEAT_MAGIC", 5, "EFFECT_BEBEAT_MAGIC.mp3"},
    {EFFECT_DEAD, "EFFECT_DEAD", 3, "EFFECT_DEAD.mp3"},
    {EFFECT_KING_DEAD, "EFFECT_KING_DEAD", 5, "EFFECT_KING_DEAD.mp3"},
    {EFFECT_SEX, "", 0, "EFFECT_SEX.mp3"},
    {EFFECT_SLEEP, "EFFECT_SLEEP", 1, ""},
    {EFFECT_SEX_LOOP, "EFFECT_SEX_LOOP", 3, ""},
    {SKILL_PURE, "SKILL_PURE", 4, "SKILL_PURE.mp3"},
    {SKILL_HOLLY, "SKILL_HOLLY", 4, "SKILL_HOLLY.mp3"},
    {SKILL_BREAK_ARMOR, "SKILL_BREAK_ARMOR", 4, "SKILL_BREAK_ARMOR.mp3"},
    {SKILL_PICK_DEADBODY, "SKILL_PICK_DEADBODY", 2, "SKILL_PICK_DEADBODY.mp3"},
    {SKILL_UNYIELDING, "SKILL_UNYIELDING", 2, ""},
    {SKILL_BE_TREATMENT, "SKILL_BE_TREATMENT", 4, "SKILL_BE_TREATMENT.mp3"},
    {SKILL_BE_TREATMENT_GROUP, "SKILL_BE_TREATMENT_GROUP", 4, "SKILL_BE_TREATMENT.mp3"},
    {SKILL_DRAGON_BREATH, "SKILL_DRAGON_BREATH", 6, "SKILL_DRAGON_BREATH.mp3"},
    {SKILL_SPUTTER, "SKILL_SPUTTER", 4, "SKILL_SPUTTER.mp3"},
    {SKILL_FIRE, "SKILL_FIRE", 4, "SKILL_FIRE.mp3"},
    {SKILL_BOLT, "SKILL_BOLT", 6, "SKILL_BOLT.mp3"},
    {SKILL_BLIZZARD, "SKILL_BLIZZARD", 6, "SKILL_BLIZZARD.mp3"},
    {SKILL_PUNISH, "SKILL_PUNISH", 5, "SKILL_PUNISH.mp3"},
    {SKILL_HAPPY, "SKILL_HAPPY", 2, "SKILL_HAPPY.mp3"},
    {SKILL_SING, "SKILL_SING", 2, "SKILL_SING.mp3"},
    {SKILL_DOUBLE_ATK, "SKILL_DOUBLE_ATK", 5, "SKILL_DOUBLE_ATK.mp3"},
    {SKILL_ASSASSINATE, "SKILL_ASSASSINATE", 3, "SKILL_ASSASSINATE.mp3"},
    {SKILL_RACE, "SKILL_RACE", 5, "SKILL_DOUBLE_ATK.mp3"},
    {SKILL_MANY_ATK, "SKILL_MANY_ATK", 6, "SKILL_MANY_ATK.mp3"},
    {SKILL_ARMOR, "SKILL_ARMOR", 3, "SKILL_ARMOR.mp3"},
    {SKILL_MAGIC_SHIELD, "SKILL_MAGIC_SHIELD", 1, "SKILL_MAGIC_SHIELD.mp3"},
    {SKILL_ELFBODY, "SKILL_ELFBODY", 3, "SKILL_ELFBODY.mp3"},
    {SKILL_DARK_SHIELD, "SKILL_DARK_SHIELD", 1, "SKILL_DARK_SHIELD.mp3"},
    {SKILL_KILL, "SKILL_KILL", 6, "SKILL_KILL.mp3"},
    {SKILL_MAD, "SKILL_MAD", 4, "SKILL_MAD.mp3"},
    {SKILL_ENERGY_DRAW, "SKILL_ENERGY_DRAW", 4, "SKILL_ENERGY_DRAW.mp3"},
    {SKILL_THORN, "SKILL_THORN", 3, "SKILL_THORN.mp3"},
    {SKILL_DRINK_BLOOD, "SKILL_DRINK_BLOOD", 3, "SKILL_PICK_DEADBODY.mp3"},
    {SKILL_BLOOD_FIGHT, "SKILL_BLOOD_FIGHT", 5, "SKILL_BLOOD_FIGHT.mp3"},
    {SKILL_EAT_SOUL, "SKILL_EAT_SOUL", 5, "SKILL_PICK_DEADBODY.mp3"},
    {SKILL_POISON, "SKILL_POISON", 3, ""},
    {SKILL_BE_POISON, "SKILL_BE_POISON", 5, "SKILL_BE_POISON.mp3"},
    {SKILL_STUN_LOOP, "SKILL_STUN_LOOP", 3, ""},
    {SKILL_DRAGON_POWER_LOOP, "SKILL_DRAGON_POWER_LOOP", 3, ""},
    {SKILL_LURE_LOOP, "SKILL_LURE_LOOP", 5, ""},
    {SKILL_STUN, "SKILL_STUN", 4, "SKILL_STUN.mp3"},
    {SKILL_DRAGON_POWER, "SKILL_DRAGON_POWER", 5, "SKILL_DRAGON_POWER.mp3"},
    {SKILL_LURE, "SKILL_LURE", 5, "SKILL_LURE.mp3"},
    {SKILL_ATK_BACK, "SKILL_ATK_BACK", 3, "SKILL_ATK_BACK.mp3"},
};

// Kept outside the table, whose rows hold only the small count.
constexpr int BIG_SLEEP_END_SYSTEMS = 5;

// Takes a plain int, since a skill record may name a number that is no `EFFECT_SHOW` at all. The
// row is returned by value, which is cheap: its texts are views of string literals and outlive the
// copy.
EffectArt artOf(int id) {
    const auto* found = std::ranges::find(EFFECT_ART, id, &EffectArt::id);
    // The end must be tested before the row is read. `EFFECT_SHAKE`, for one, has no row and gets
    // the default art.
    return found == std::end(EFFECT_ART) ? EffectArt{} : *found;
}

}  // namespace

// Gives an empty string for an id without a row, so a caller has to expect one.
std::string MSkill::getSkillFileName(int id) {
    return std::string(artOf(id).name);
}

// `SKILL_BLIZZARD`, id 404, gives 6, and an id without a row gives 0, which leaves nothing to
// play.
int MSkill::getSmallSkillCount(int id) {
    return artOf(id).particleSystems;
}

// `EFFECT_SLEEP_END` has no row above, so its small count is 0 and its big count 5. For the ids in
// the table it is the other way round: the big count is 0.
int MSkill::getBigSkillCount(int id) {
    return id == EFFECT_SLEEP_END ? BIG_SLEEP_END_SYSTEMS : 0;
}

// The sound can't be derived from the id's name. Id 500, `SKILL_RACE`, gives
// "SKILL_DOUBLE_ATK.mp3".
std::string MSkill::getAudioFileName(int id) {
    return std::string(artOf(id).sound);
}

}  // namespace tarnox
