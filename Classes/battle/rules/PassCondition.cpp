/*
 * Looks up a stage's goal in a property list whose file is read on each call but parsed again only
 * when its text has changed. A stage without an entry falls back to beating the king. The two
 * fixed goals set only a localized description and keep the default id and values.
 */
#include "battle/rules/PassCondition.h"

#include "Helper/CUTools.h"
#include "engine/data/Files.h"
#include "engine/data/PropertyList.h"

namespace tarnox {
namespace {

/// Parsing the file takes longer than a whole battle, so that is done again only when an update has changed it.
const PropertyList& conditionsOfAllStages() {
    static std::optional<std::string> parsedText;
    static PropertyList conditions;
    std::optional<std::string> text = Files::read("Configure/battlePassCondition.plist");
    // At first both sides are empty optionals if the file is missing, so the empty list stands. A
    // file that disappears later replaces the list with an empty one.
    if (text != parsedText) {
        conditions = text ? PropertyList::parse(*text) : PropertyList();
        parsedText = std::move(text);
    }
    return conditions;
}

}  // namespace

PassCondition PassCondition::ofStage(int stageId, int grade) {
    const std::optional<PassCondition> condition = configured(stageId, grade);
    return condition ? *condition : killKing();
}

std::optional<PassCondition> PassCondition::configured(int stageId, int grade) {
    const PropertyList entry = conditionsOfAllStages()[std::to_string(stageId)][grade][0];
    if (entry.empty()) return std::nullopt;
    return PassCondition{entry.getInt("condition_id"), entry.getInt("condition_val"), entry.getInt("condition_val2"),
                         entry.getString("condition_desc")};
}

PassCondition PassCondition::killKing() {
    return {.description = CUTools::GetLanguage("Battle_killKing")};
}

PassCondition PassCondition::killKingOrAllCards() {
    return {.description = CUTools::GetLanguage("Battle_killKingOrNoCard")};
}

}  // namespace tarnox
