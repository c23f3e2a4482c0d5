/*
 * Lays out a skill from its record and switches its look between locked and open. init and
 * playUnlock both go through setLocked, which swaps the lock picture and the label colours. Both
 * play methods end in shine after the same delay, so the lock or the new text is seen before the
 * glint.
 */
#include "cards/SkillRow.h"

#include <algorithm>

#include "cards/CardFacts.h"
#include "widget/Card.h"
#include "widget/Kit.h"

namespace tarnox {
namespace {

constexpr int FRAME_TAG = 10;
constexpr int NAME_TAG = 11;
constexpr int DESCRIPTION_TAG = 12;
constexpr int CONDITION_TAG = 13;
// Looked up among the frame's children, so it has to differ only from the tags used there.
constexpr int LOCK_TAG = 1;
constexpr int EFFECT_Z = 10;
constexpr float SUSPENSE = 0.5f;

}  // namespace

SkillRow* SkillRow::create(const Dictionary& skill, int cardColor, int needopenlvl, Size size) {
    return make<SkillRow>(skill, cardColor, needopenlvl, size);
}

bool SkillRow::init(const Dictionary& skill, int cardColor, int needopenlvl, Size size) {
    setContentSize(size);
    setTag(skill.getInt("id"));

    frame_ = addSprite(*this, Card::skillFrameImage(skill, cardColor),
                       {.at = at(0.15, 0.55), .scale = 0.6, .tag = FRAME_TAG});
    // A record without an icon leaves the frame empty.
    if (const std::string icon = skill.getString("icon"); !icon.empty()) {
        addSprite(*frame_, format("skill/%s.png", icon), {.at = frame_->center()});
    }
    name_ =
        addLabel(*this, format("[%s]", skill.getString("name")), verdana(20), {.at = at(0.15, 0.15), .tag = NAME_TAG});
    const Size box(0.6 * width(), 0.8 * height());
    description_ = addLabel(*this, skill.getString("desc"), verdana(20).boxed(box, Align::Left, VAlign::Center),
                            {.at = at(0.3, 0.45), .anchor = anchors::LEFT, .tag = DESCRIPTION_TAG});

    const bool locked = skill.getInt("is_open") == 0;
    // Comes after the frame and both labels are made, because setLocked uses all three.
    setLocked(locked);
    // A locked skill without a positive level gets the lock but no line about its condition.
    if (locked && needopenlvl > 0) {
        addLabel(*this, tr("Card_strengthenTimesOpen", needopenlvl), verdana(20, palette::RED),
                 {.at = at(0.5, 0.88), .tag = CONDITION_TAG});
    }
    return true;
}

void SkillRow::setLocked(bool locked) {
    // The old lock goes first, so locking twice still leaves a single lock.
    frame_->removeChildByTag(LOCK_TAG);
    if (locked) {
        addSprite(*frame_, "Res/common/common_btn_locked.png", {.at = frame_->center(), .scale = 0.5, .tag = LOCK_TAG});
    }
    for (Label* label : {name_, description_}) label->setColor(locked ? palette::GREY : palette::LIGHT_BLUE);
}

void SkillRow::playUnlock() {
    // Puts the lock on even if init found the skill open, since the record may already say so when
    // the effect plays.
    setLocked(true);
    place(*frame_, ParticleHelper::create("effect/particle/hongbao", 3), {.at = frame_->center(), .z = EFFECT_Z});
    scheduleOnce(
        [this] {
            setLocked(false);
            shine();
        },
        SUSPENSE);
}

void SkillRow::playChange(const Value& name, const Value& description) {
    // A change may leave the name or the text as it was.
    if (name.isText()) name_->setString(format("[%s]", name.asString()));
    if (description.isText()) description_->setString(description.asString());
    scheduleOnce(&SkillRow::shine, SUSPENSE);
}

void SkillRow::shine() {
    Sprite* glint = addSprite(*this, "effect/normal/SKILL_UNLOCK/SKILL_UNLOCK_1000.png", {.at = center()});
    Animation* frames = CUTools::Animation("effect/normal/SKILL_UNLOCK/SKILL_UNLOCK_", 8, 0.06f);
    glint->runAction(act::repeatForever(act::animate(frames)));
}

}  // namespace tarnox
