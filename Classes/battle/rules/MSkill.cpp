/*
 * Reads a skill's values from its record and makes independent copies of a skill. The constructor
 * walks the members of the record and a sorted table of number fields side by side, and picks out
 * texts and flags by name. All that is read lands in one `Values` struct, which is what lets
 * `copy` duplicate a skill in a single assignment.
 */
#include "battle/rules/MSkill.h"

#include <algorithm>

#include "engine/data/Dictionary.h"

namespace tarnox {

MSkill* MSkill::createWithJsonDictionary(const Dictionary& record) {
    return make<MSkill>(record);
}

MSkill::MSkill(const Dictionary& record) {
    struct IntField {
        std::string_view key;
        int Values::*field;
        // Passed to `asInt` along with the member's value. The multipliers take 1, which changes
        // nothing when multiplied. For a name that the record lacks, this isn't used at all, and
        // `Values` keeps its own default.
        int fallback = 0;
    };
    // In the byte order of the names, as a record lists its members, so that one walk over both reads them all: a
    // battle reads every skill of both decks when it starts, and a look-up per field took most of that time.
    static constexpr IntField INT_FIELDS[] = {
        {"atk_attach_add", &Values::atkAttachAdd},
        {"atk_attach_mul", &Values::atkAttachMul, 1},
        {"atk_type", &Values::atkType},
        {"attr_attach", &Values::attrAttach},
        {"buff_attach", &Values::buffAttach},
        {"buff_keep_round", &Values::buffKeepRound},
        {"cat", &Values::cat},
        {"cost_attach_sub", &Values::costAttachSub},
        {"damage_attach_add", &Values::damageAttachAdd},
        {"damage_attach_mul", &Values::damageAttachMul, 1},
        {"def_attach_add", &Values::defAttachAdd},
        {"effect_a", &Values::ringConditionRace},
        {"effect_b", &Values::effectB},
        {"effect_c", &Values::effectC},
        {"effect_show_range", &Values::effectShowRange},
        {"effect_show_second", &Values::effectShowSecond},
        {"effect_show_type", &Values::effectShowType},
        {"group_new", &Values::group},
        {"hp_attach_add", &Values::hpAttachAdd},
        {"hpmax_attach_add", &Values::hpMaxAttachAdd},
        {"id", &Values::sid},
        {"minimum_damage", &Values::minimumDamage},
        {"next_action", &Values::nextAction},
        {"pre_action", &Values::preAction},
        {"ring_attach", &Values::ringAttach},
        {"ring_condition_atkless", &Values::ringConditionAtkLess},
        {"ring_condition_costless", &Values::ringConditionCostLess},
        {"ring_condition_costmore", &Values::ringConditionCostMore},
        {"ring_condition_hpless", &Values::ringConditionHpLess},
        {"target_orientation", &Values::effectOrientation},
        {"target_range", &Values::targetRange},
        {"trigger_condition_first", &Values::triggerConditionFirst},
        {"trigger_condition_second", &Values::triggerConditionSecond},
        {"true_damage", &Values::trueDamage},
        {"type", &Values::type},
    };
    // A new field put in the wrong place stops the build here instead of being silently skipped
    // while reading.
    static_assert(std::ranges::is_sorted(INT_FIELDS, {}, &IntField::key));

    const Value object(record);
    // Only ever moves forward, so the record's members must come sorted too. If "buff_attach" came
    // after "cat", the walk would already have passed its row, and the value would be ignored.
    const IntField* field = std::begin(INT_FIELDS);
    for (const Member& member : object.members()) {
        const std::string_view name = member.name;
        while (field != std::end(INT_FIELDS) && field->key < name) ++field;
        // The end is tested first, as names past "type" leave no row to read. On a match the walk
        // stays put, and the next name moves it on. "desc" stops it at "effect_a", doesn't match,
        // and falls through to the tests by name; "effect_a" then still finds its row.
        if (field != std::end(INT_FIELDS) && field->key == name) {
            // The key and the field needn't share a name: "effect_a" fills `ringConditionRace`,
            // and "group_new" fills `group`.
            values_.*field->field = member.value.asInt(field->fallback);
        } else if (name == "name") {
            values_.name = member.value.asString();
        } else if (name == "desc") {
            values_.desc = member.value.asString();
        } else if (name == "icon") {
            values_.icon = member.value.asString();
        } else if (name == "is_open") {
            values_.isOpen = member.value.asBool();
        } else if (name == "next_action_issync") {
            values_.nextActionIsSync = member.value.asBool();
        }
    }
}

// Gives a new object with the same values, so changing the rounds left on a buff's copy leaves the
// skill it came from as it was.
MSkill* MSkill::copy() const {
    MSkill* skill = make<MSkill>();
    skill->values_ = values_;
    return skill;
}

}  // namespace tarnox
