// A card's way from the deck to the field, and its touches.

#include "battle/CardBattle.h"

#include <cmath>

#include "Helper/Seams.h"
#include "battle/BattleScene.h"
#include "battle/CardBit.h"
#include "widget/Card.h"
#include "widget/Kit.h"

namespace tarnox {
namespace {

constexpr int TOUCH_PRIORITY = -2;
/// A card's detail comes before the tutorial's guide, for touches and on the screen.
constexpr int DETAIL_PRIORITY = -129;
constexpr int DETAIL_Z = 1000;
// Between the two limits a touch is neither a tap nor a drag: 15 points of travel open no detail
// and bring no hint.
constexpr float TAP_TOLERANCE = 10;
constexpr float DRAG_THRESHOLD = 20;
// Negative, so that the glow lies behind the picture, and behind the skill ring as well.
constexpr int GLOW_Z = -2;
constexpr int SKILL_RING_Z = -1;
constexpr int LANDING_SYSTEMS = 3;

// Move and turn run side by side. The default rotation of 0 straightens a card that lay tilted in
// the hand.
Action* flyTo(float seconds, Point position, float rotation = 0) {
    return act::spawn({act::moveTo(seconds, position), act::rotateTo(seconds, rotation)});
}

}  // namespace

CardBattle* CardBattle::create(MBattleCard* card, BattleScene* scene) {
    return make<CardBattle>(card, Card::createBattleCard(card), scene);
}

CardBattle* CardBattle::createVS(MBattleCard* card, BattleScene* scene) {
    return make<CardBattle>(card, Card::createMidCard(card), scene);
}

bool CardBattle::init(MBattleCard* card, Card* picture, BattleScene* scene) {
    scene_ = scene;
    battleCard_ = card;
    shownCost_ = card->getCost();
    // Taken from the bounding box, so a scaled picture counts with its scaled size. The places in
    // both hands are multiples of it.
    setContentSize(picture->boundingBox().size);
    setAnchorPoint(anchors::CENTER);

    picture_ = place(*this, picture, {.at = picture->center()});
    cardBack_ = addSprite(*this, "Res/battle/battle_field_rival_card_back.png",
                          {.at = picture->getPosition(), .visible = false});
    handFrame_ = addParticles(*this, "effect/particle/BATTLE_HAND_CARD_FRAME.plist",
                              {.at = at(0.5, 1 / 1.95), .scale = 2.3, .z = GLOW_Z, .visible = false});
    // Living particles move along with the card; otherwise the glow would trail behind it during a
    // drag.
    handFrame_->setPositionType(ParticleSystem::PositionType::Grouped);
    listenForTouches(TOUCH_PRIORITY, true);
    return true;
}

// ---- Into a hand ----

Point CardBattle::inMyHand(BPoint point, Size card) {
    // A card of 100 by 140 at the point {-1, 0.5} lies 100 left of the middle and 70 above the
    // lower edge.
    return onScreen(0.5, 0) + card.at(point.x, point.y);
}

Point CardBattle::inEnemyHand(BPoint point, Size card) {
    // Measured from the upper edge, so a negative y brings the card onto the screen and a positive
    // one keeps it out of sight.
    return onScreen(0.5, 1) + card.at(point.x, point.y);
}

CardBattle* CardBattle::appearance(MBattleCard* card, BPoint point, Callback<> arrived, BattleScene* scene) {
    CardBattle* made = create(card, scene);
    const Size size = made->getContentSize();
    // The flight starts one card height below the edge of the screen.
    made->flyIn(inMyHand({0, -1, 0}, size), inMyHand(point, size), point.rotation, std::move(arrived));
    return made;
}

CardBattle* CardBattle::rival(MBattleCard* card, BPoint point, Callback<> arrived, BattleScene* scene) {
    CardBattle* made = create(card, scene);
    // The picture is hidden and the back stands in for it until showCardCallBack() swaps them in
    // push().
    made->setCardVisible(false);
    made->setCardSubstituteVisible(true);
    const Size size = made->getContentSize();
    made->flyIn(inEnemyHand({0, 1, 0}, size), inEnemyHand(point, size), point.rotation, std::move(arrived));
    return made;
}

void CardBattle::flyIn(Point from, Point to, float rotation, Callback<> arrived) {
    setPosition(from);
    runAction(act::sequence({flyTo(0.5f, to, rotation), act::call(std::move(arrived))}));
}

void CardBattle::setCardVisible(bool visible) {
    picture_->setVisible(visible);
}

void CardBattle::setCardSubstituteVisible(bool visible) {
    cardBack_->setVisible(visible);
}

// ---- Onto the field ----

Point CardBattle::opposite(const CardBit& marker) const {
    // The start button lies between the two side slots, and a card on it would take its touches.
    return marker.cardPosition() + Point(0, (marker.getTag() == SIDE_SLOT ? 2.2 : 1.05) * height());
}

void CardBattle::setCardBit(CardBit* marker) {
    cardBit_ = marker;
}

void CardBattle::push(CardBit* marker, Callback<> done) {
    stopAllActions();
    setZOrder(Z_FLYING);
    // Done while the back still covers the picture, so the numbers do not jump before the player's
    // eyes.
    catchUpWithAuras();
    Action* turnOver = act::call(this, &CardBattle::showCardCallBack);
    Action* land = act::call(this, [this, done = std::move(done)] { pushCallback(done); });
    // The short form flies for 0.3 seconds, swaps the back for the picture without a turn and
    // lands.
    if (Settings::getBool("ACCELERATE_BATTLE")) {
        runAction(act::sequence({flyTo(0.3f, opposite(*marker)), turnOver, land}));
        return;
    }
    constexpr float FLIGHT = 0.4f;
    runAction(flyTo(FLIGHT, opposite(*marker)));
    // Two halves of one turn. After 0.4 seconds the back has turned to 90 degrees and the picture
    // from 180 to 270, both edge-on, and there showCardCallBack() swaps them. The picture finishes
    // its turn at 0.8 seconds, and only then does the card land and the next one follow.
    picture_->runAction(act::sequence({act::orbit(2 * FLIGHT, 180, 180), land}));
    cardBack_->runAction(act::sequence({act::orbit(FLIGHT, 0, 90), turnOver}));
}

// The opponent's auras leave no log, and one may reach a card turns after it was drawn.
void CardBattle::catchUpWithAuras() {
    picture_->setAtk(battleCard_->getAtk());
    picture_->setCost(battleCard_->getCost());
    if (picture_->getHPMax() != battleCard_->getHpMax()) picture_->setHPMax(battleCard_->getHpMax());
    picture_->setHP(battleCard_->getHp());
}

void CardBattle::showCardCallBack() {
    setCardSubstituteVisible(false);
    setCardVisible(true);
}

void CardBattle::pushCallback(const Callback<>& done) {
    setZOrder(Z_RESTING);
    shelled();
    // Comes last, because it places the next card or starts the fight, and this one must have its
    // field look by then.
    done();
}

void CardBattle::autoPush(CardBit* marker, Callback<> done) {
    // playDeath() needs the marker to open the slot again.
    cardBit_ = marker;
    // It may still be on its way back from a drag.
    stopAllActions();
    setZOrder(Z_FLYING);
    const auto land = [this, done = std::move(done)] {
        setZOrder(Z_RESTING);
        shelling(done);
    };
    runAction(act::sequence({flyTo(0.3f, marker->cardPosition()), act::call(this, land)}));
}

// The first half of the landing, shared by cards dropped by hand and placed automatically: the
// card swells to 1.5, waits, and gathers particles. Their end, not a fixed time, leads on to
// slamDown().
void CardBattle::shelling(Callback<> done) {
    handFrame_->setVisible(false);
    const auto gather = [this, done = std::move(done)] {
        const Callback<> gathered(this, [this, done] { slamDown(done); });
        place(*this, ParticleHelper::create("effect/particle/shelling_up", LANDING_SYSTEMS, gathered),
              {.at = center()});
    };
    runAction(act::sequence({act::scaleTo(0.1f, 1.5f), act::delay(0.2f), act::call(this, gather)}));
}

void CardBattle::slamDown(const Callback<>& done) {
    shelled();
    playEffectMusic("cardin.mp3");
    // Runs when the dust is over. For a card dropped by hand, `done` is empty and autoStart() may
    // begin the fight; for an automatic one, `done` places the next card.
    const Callback<> settled(this, [this, done] {
        scene_->autoStart();
        done();
    });
    const auto raiseDust = [this, settled] {
        place(*this, ParticleHelper::create("effect/particle/shelling_down", LANDING_SYSTEMS, settled),
              {.at = center()});
    };
    runAction(act::sequence(
        {act::easeExponentialOut(act::scaleTo(0.1f, 0.8f)), act::call(this, raiseDust), act::scaleTo(0.05f, 1)}));
}

void CardBattle::shelled() {
    picture_->shelling();
    sleep();
}

void CardBattle::sleep() {
    // A marker that is already there is kept, so a second call does not lay another over it.
    if (!battleCard_->getIsSleep() || sleepMarker_) return;
    sleepMarker_ = place(*this, ParticleHelper::createLoop("effect/skill_small/EFFECT_SLEEP", 1), {.at = at(0.8, 0.8)});
}

// Sleep can show in two ways: the marker that sleep() sets on landing, and the loop that
// playParticles() adds from the log under the tag EFFECT_SLEEP_END. The first goes in any case,
// the second only if the model says that the card is awake.
void CardBattle::wake() {
    removeChild(std::exchange(sleepMarker_, nullptr));
    // The log tells when a drowsy card falls asleep, but never when it wakes.
    if (!battleCard_->getIsSleep()) removeChildByTag(EFFECT_SLEEP_END);
}

void CardBattle::showSkill() {
    if (!battleCard_->getHasSkill()) return;
    addSprite(*this, "Res/common/skill_runner.png", {.at = center(), .z = SKILL_RING_Z})
        ->runAction(act::repeatForever(act::rotateBy(4, 359)));
}

// ---- Touches ----

void CardBattle::setIsMoved(bool movable) {
    isMoved_ = movable;
    handFrame_->setVisible(movable);
    // homePosition_ is meant for a card in the hand of the player's finger only; one that is not
    // being dragged stays where it is.
    if (movable || !dragging_) return;
    returnHome();
    endDrag();
}

bool CardBattle::touchBegan(const Touch& touch) {
    // One card is held at a time. A card with running actions is refused because its present
    // position would be stored as its home, and a missed drop would leave it in mid-flight.
    if (scene_->getCurrentTouchCard() || numberOfRunningActions() > 0) return false;
    if (!isVisible() || !containsWorldPoint(touch.getLocation())) return false;
    if (isMoved_) {
        scene_->setCurrentTouchCard(this);
        homePosition_ = getPosition();
        homeRotation_ = getRotation();
        dragging_ = true;
        setZOrder(Z_DRAGGED);
    }
    // A card that cannot be dragged still takes the touch, so that a tap can open its detail.
    return true;
}

void CardBattle::touchMoved(const Touch& touch) {
    if (!dragging_) return;
    setRotation(0);
    setPosition(getPosition() + touch.getDelta());
    scene_->checkForBitCollisions(boundingBox());
}

void CardBattle::touchEnded(const Touch& touch) {
    const Point way = touch.getLocation() - touch.getStartLocation();
    // The longer of the two axes counts: a way of (8, -12) gives 12.
    const float reach = std::max(std::abs(way.x), std::abs(way.y));
    // A movable card goes through here even on a mere tap, and is then sent home unless it covers
    // a marker.
    if (dragging_) upper();
    if (reach < TAP_TOLERANCE && containsWorldPoint(touch.getLocation()) && scene_->getIsClicked() && canClick_) {
        showDetail();
    }
    // upper() has set cardBit_ if the drop succeeded, so the hint is left for cards that are still
    // in the hand.
    if (reach > DRAG_THRESHOLD && !cardBit_ && !scene_->isBossCard(this)) scene_->touchTips();
}

void CardBattle::touchCancelled(const Touch&) {
    if (!dragging_) return;
    returnHome();
    endDrag();
    scene_->checkForBitCollisions({});
}

void CardBattle::upper() {
    CardBit* target = scene_->checkForBitCollisions(boundingBox());
    endDrag();
    if (!target) return returnHome();
    setPosition(target->cardPosition());
    // Must come before removeMyHandCard(), which counts the free slots again to decide what else
    // can be played.
    target->setDisabled(true);
    cardBit_ = target;
    // The card leaves the hand, and resetCardDrag() goes through hand cards only, so nothing there
    // would lock it.
    isMoved_ = false;
    scene_->removeMyHandCard(this, target->getTag());
    shelling({});
}

void CardBattle::returnHome() {
    // The way back takes 0.2 seconds, during which touchBegan() refuses the card; autoPush() cuts
    // it short.
    runAction(act::moveTo(0.2f, homePosition_));
    setRotation(homeRotation_);
}

void CardBattle::endDrag() {
    scene_->setCurrentTouchCard(nullptr);
    dragging_ = false;
    setZOrder(Z_RESTING);
}

void CardBattle::showDetail() const {
    Layer* detail = Seams::showCard(battleCard_->getBattleCardJson());
    if (!detail) return;
    detail->setTouchPriority(DETAIL_PRIORITY);
    // Only a layer put directly on the running scene is raised; one inside another parent keeps
    // its order there.
    if (detail->getParent() == runningScene()) detail->setZOrder(DETAIL_Z);
}

}  // namespace tarnox
