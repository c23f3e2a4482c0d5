/*
 * Builds a stage's button once, in the constructor, from its record, and later plays the three
 * short animations that follow a battle. The pieces hang on the frame under fixed tags, and the
 * animations find them again by tag instead of through fields. Only a stage without an activity
 * has a star row.
 */
#include "adventure/map/StageButton.h"

#include "widget/Kit.h"

namespace tarnox {
namespace {

constexpr int DEMON_GOLD_TAG = 71;
constexpr int GOLD_RISE_TAG = 72;
constexpr int STAR_ROW_TAG = 1000;
constexpr int MARK_Z = 1;

}  // namespace

// The node turns invisible and double-sized at once, before the returned action runs, so the
// caller has to run that action on this same node.
Action* landing(Node& node) {
    node.setScale(2);
    node.setOpacity(0);
    return act::spawn({act::easeExponentialIn(act::scaleTo(StageButton::LANDING_SECONDS, 1)),
                       act::fadeIn(StageButton::LANDING_SECONDS)});
}

StageButton* StageButton::create(const StageRecord& stage, ControlAction tapped) {
    return make<StageButton>(stage, std::move(tapped));
}

StageButton::StageButton(const StageRecord& stage, ControlAction tapped)
    : ControlButton(NineSliceSprite::create(format("Res/map/map_frame_type_%d.png", stage.type)), std::move(tapped),
                    Zoom::Off),
      frame_(getBackground()) {
    Placement mark{.at = frame_->at(0.5, 1), .anchor = anchors::TOP, .z = MARK_Z};
    if (stage.attacked) addSprite(*frame_, "Res/map/monster_icon.png", mark);
    if (stage.hasDemonGoldWaiting()) addSprite(*frame_, "Res/map/monster_gold.png", mark)->setTag(DEMON_GOLD_TAG);

    switch (stage.activity) {
        case ACTIVITY_NONE:
            // The stars come first, because the captions take their place from the row's position
            // and height.
            setupStars(stage.star);
            addCaptions(stage);
            break;
        case ACTIVITY_BOSS: addSprite(*frame_, "Res/intruder/boss_icon.png", {.at = frame_->center()}); break;
        case ACTIVITY_FESTIVAL:
            addSprite(*frame_, "Res/maze/festival_icon.png", {.at = frame_->at(0.5, 0.8)});
            addShadowedLabel(*frame_, stage.name, helveticaBold(20), {.at = frame_->center()});
            break;
        default: break;
    }
}

void StageButton::setupStars(int count) {
    Node* row = place(*frame_, makeBox({}), {.at = frame_->at(0.5, 0), .anchor = anchors::BOTTOM, .tag = STAR_ROW_TAG});
    for (int i = 0; i < STAGE_LEVELS; ++i) {
        Sprite* star = addSprite(*row, "Res/res/resource_map_star.png", {.tag = i, .visible = i < count});
        star->setPosition(star->at(i + 0.5, 0.5));
        // The row starts as an empty box and gets its size from the star picture. With star i
        // centred at i + 0.5 widths, the third sits at 2.5.
        row->setContentSize({STAGE_LEVELS * star->width(), star->height()});
    }
}

void StageButton::addCaptions(const StageRecord& stage) {
    const Node* row = frame_->getChildByTag(STAR_ROW_TAG);
    const Label* name =
        addShadowedLabel(*frame_, stage.name, verdana(20), {.at = row->getPosition() + Point(0, 2.6 * row->height())});
    addLabel(*frame_, stage.code, verdana(20), {.at = name->getPosition() - Point(0, name->height())});
}

void StageButton::newStageAnimate() {
    const auto nudge = [](int points) { return act::moveBy(0.05f, {points, 0}); };
    frame_->setCascadeOpacity(true);
    // The nudges add up to zero, so the button ends where it began.
    runAction(act::sequence({landing(*this), nudge(-2), nudge(2), nudge(2), nudge(-2)}));
}

void StageButton::stageStarAnimate(int star) {
    const Node* row = frame_->getChildByTag(STAR_ROW_TAG);
    // Star 1 has tag 0. An event stage has no row, and then nothing plays.
    if (Node* picture = row ? row->getChildByTag(star - 1) : nullptr) picture->runAction(landing(*picture));
}

void StageButton::stageCoinAnimate(int gold, float delay) {
    frame_->removeChildByTag(DEMON_GOLD_TAG);
    Node* rise = place(*frame_, makeBox({}),
                       {.at = frame_->at(0.5, 0.7), .anchor = anchors::BOTTOM, .z = MARK_Z, .tag = GOLD_RISE_TAG});
    Sprite* coin = addSprite(*rise, "Res/res/resource_coin.png", {.anchor = anchors::LEFT});
    const Label* amount = addLabelAfter(*coin, format("%d", gold), verdana(24));
    rise->setContentSize({coin->width() + amount->width(), 0});
    // The delay lets several stages show their gold one after another; afterwards the node stays
    // on the frame, hidden.
    rise->runAction(act::sequence({act::delay(delay), act::moveBy(0.5f, {0, 80}), act::hide()}));
}

}  // namespace tarnox
