#include "battle/rules/PassCondition.h"

#include "Helper/CUTools.h"
#include "engine/data/PropertyList.h"

namespace tarnox {

PassCondition PassCondition::ofStage(int stageId, int grade) {
    const PropertyList entry =
        PropertyList::load("Configure/battlePassCondition.plist")[std::to_string(stageId)][grade][0];
    if (entry.empty()) return killKing();
    return {entry.getInt("condition_id"), entry.getInt("condition_val"), entry.getInt("condition_val2"),
            entry.getString("condition_desc")};
}

PassCondition PassCondition::killKing() {
    return {.description = CUTools::GetLanguage("Battle_killKing")};
}

PassCondition PassCondition::killKingOrAllCards() {
    return {.description = CUTools::GetLanguage("Battle_killKingOrNoCard")};
}

}  // namespace tarnox
