#pragma once

#include "Helper/Prelude.h"
#include "engine/data/Dictionary.h"
#include "engine/scene/Node.h"

namespace tarnox {

/// One skill on the card detail: its framed picture, name and description. It is tagged with the skill's id.
class SkillRow : public Node {
public:
    /// `needopenlvl` is the number of strengthenings that open the skill.
    static SkillRow* create(const Dictionary& skill, int cardColor, int needopenlvl, Size size);
    bool init(const Dictionary& skill, int cardColor, int needopenlvl, Size size);

    /// Shows the skill locked for a moment, and then breaks the lock.
    void playUnlock();
    /// Shows the new name and text; one that is not a text leaves its label as it was.
    void playChange(const Value& name, const Value& description);

private:
    void setLocked(bool locked);
    void shine();

    Sprite* frame_ = nullptr;
    Label* name_ = nullptr;
    Label* description_ = nullptr;
};

}  // namespace tarnox
