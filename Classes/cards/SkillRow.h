#pragma once

#include "Helper/Prelude.h"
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
    void playChange(std::string_view name, std::string_view description);

private:
    void setLocked(bool locked);
    void shine();

    Sprite* frame_ = nullptr;
    Label* name_ = nullptr;
    Label* description_ = nullptr;
};

}  // namespace tarnox
