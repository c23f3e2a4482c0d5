// How a card plays the entries of an effect log.

#include <algorithm>

#include "battle/BattleScene.h"
#include "battle/CardBattle.h"
#include "battle/CardBit.h"
#include "battle/rules/Wrapping.h"
#include "engine/scene/AtlasLabel.h"
#include "widget/Card.h"
#include "widget/Kit.h"

namespace tarnox {
namespace {

/// How long an entry lasts that has no animation to wait for.
constexpr float BEAT = 0.2f;
constexpr float NUMBER_INTERVAL = 0.5f;
constexpr Size DIGIT_CELL{30, 48};
constexpr int BURST_SYSTEMS = 11;
constexpr int BURST_TEXT_TAG = 1122;
constexpr double BIG_SHOW_SCALE = 2;

/// A loop is tagged with the id that ends it.
struct Loop {
    EFFECT_SHOW show;
    EFFECT_SHOW end;
};
// Used both ways: loopTag() finds the end for a loop, and endsALoop() recognises an end. A loop
// without a row here gets the tag 0, which no end entry removes.
constexpr Loop LOOPS[] = {
    {EFFECT_SLEEP, EFFECT_SLEEP_END},   {SKILL_POISON, EFFECT_POISON_END},
    {EFFECT_SEX_LOOP, EFFECT_SEX_END},  {SKILL_STUN_LOOP, EFFECT_STUN_END},
    {SKILL_LURE_LOOP, EFFECT_LURE_END}, {SKILL_DRAGON_POWER_LOOP, EFFECT_DRAGON_POWER_END},
};
constexpr int ENDLESS_LOOP_TAG = 0;

// SKILL_POISON gives EFFECT_POISON_END, so the end entry can later remove the loop by its own id.
int loopTag(int show) {
    const Loop* loop = std::ranges::find(LOOPS, show, &Loop::show);
    return loop == std::end(LOOPS) ? ENDLESS_LOOP_TAG : loop->end;
}

bool endsALoop(int show) {
    return std::ranges::find(LOOPS, show, &Loop::end) != std::end(LOOPS);
}

/// These are drawn as a blow from below.
bool isDirectional(int show) {
    return show == EFFECT_BEBEAT_NORMAL || show == SKILL_DRAGON_BREATH || show == SKILL_SPUTTER ||
           show == SKILL_MANY_ATK;
}

std::string smallArt(int show) {
    return "effect/skill_small/" + MSkill::getSkillFileName(show);
}

std::string_view healthDigits(int show) {
    switch (show) {
        case EFFECT_DAMAGE: return "Res/common/common_number_red.png";
        case EFFECT_HP_UP: return "Res/common/common_number_green.png";
        // Of the entries that playHealthChange() is given, only EFFECT_HP_UP2 comes to this case.
        default: return "Res/common/common_number_purple.png";
    }
}

Action* shakeTwice() {
    constexpr Point JOLTS[] = {{3, 3}, {-3, -3}, {-3, -3}, {3, 3}, {-3, 3}, {3, -3}, {3, -3}, {-3, 3}};
    std::vector<Action*> moves;
    for (const Point jolt : JOLTS) moves.push_back(act::moveTo(0.03f, screenCenter() + jolt));
    return act::repeat(act::sequence(moves), 2);
}

}  // namespace

void CardBattle::fire(int show, int value, int type, Callback<> done) {
    playEffectMusic(MSkill::getAudioFileName(show));
    switch (show) {
        case EFFECT_DEAD:
        case EFFECT_KING_DEAD: return playDeath(show, std::move(done));
        case EFFECT_ATTACK: return playAttack(std::move(done));
        case EFFECT_SHAKE: return playKnockBack(std::move(done));
        case EFFECT_MAGIC: return playMagic(std::move(done));
        case EFFECT_BATTLE_OVER: return scene_->end();
        case EFFECT_SEX: return playBurst(std::move(done));
        case EFFECT_NEXT_WAVE: return scene_->next();
        // Damage becomes a negative change: a value of 5 takes 5 off the health and floats up as
        // -5. The wrapping helper stands in for a plain minus, which is undefined for the lowest
        // int.
        case EFFECT_DAMAGE: return playHealthChange(show, wrapping::subtract(0, value), std::move(done));
        case EFFECT_HP_UP:
        case EFFECT_HP_UP2: return playHealthChange(show, value, std::move(done));
        case EFFECT_ATK_UP:
            picture_->setAttackTextureAtlas(wrapping::add(picture_->getAtk(), value));
            return reveal("Res/common/common_number_blue.png", value, 1, std::move(done));
        // Nothing is animated, so `done` runs before fire() returns and the next step begins
        // within the same call.
        case EFFECT_HPMAX_UP: picture_->setHPMax(wrapping::add(picture_->getHPMax(), value)); return done();
        case EFFECT_COST_DOWN:
            // Never falls below 0: a cost of 3 lowered by 5 gives 0. The result is what getCost()
            // returns, and so what countPlayableCards() holds against the mana.
            shownCost_ = std::max(wrapping::subtract(picture_->getCost(), value), 0);
            picture_->setCostTextureAtlas(shownCost_);
            return after(BEAT, std::move(done));
        default: return playParticles(show, type, std::move(done));
    }
}

bool CardBattle::isInUpperHalf() const {
    // Tells which way is forward: a card in the upper half strikes downwards, one in the lower
    // half upwards.
    return getPositionY() > screenCenter().y;
}

void CardBattle::after(float seconds, Callback<> done) {
    runAction(act::sequence({act::delay(seconds), act::call(std::move(done))}));
}

// ---- Motions ----

// One motion may begin before another has brought the card back, and must not leave it astray.
Point CardBattle::restingPlace() {
    // The position is taken only from a card at rest. If a knock-back begins in the middle of a
    // lunge, the count is 1 and the stored place is still the right one. Callers must therefore
    // ask before runMotion() raises the count.
    if (motionCount_ == 0) homePosition_ = getPosition();
    return homePosition_;
}

void CardBattle::runMotion(std::vector<Action*> steps) {
    ++motionCount_;
    // The last step of the sequence, so the count covers the way back too, which goes on after
    // `done` has run.
    steps.push_back(act::call(this, [this] { --motionCount_; }));
    runAction(act::sequence(steps));
}

// Lifts the card over its neighbours, and gives the step that puts it back and goes on.
Action* CardBattle::comeForward(Callback<> done) {
    // Happens as soon as the steps are put together, while the returned action lowers the card
    // again when the sequence gets to it.
    setZOrder(Z_ACTING);
    return act::call(this, [this, done = std::move(done)] {
        setZOrder(Z_RESTING);
        done();
    });
}

// A card 160 high draws back 20, then lunges to 40 in front of its place. `done` runs there, after
// 0.4 seconds, so the next step plays at the moment of the blow while the attacker is still going
// back.
void CardBattle::playAttack(Callback<> done) {
    const Point rest = restingPlace();
    const Point forward(0, isInUpperHalf() ? -height() : height());
    runMotion({act::easeIn(act::moveTo(0.2f, rest - forward * 0.125f), 2),
               act::easeIn(act::moveTo(0.2f, rest + forward * 0.25f), 2), comeForward(std::move(done)),
               act::moveTo(0.2f, rest)});
}

// Pushes the card away from the middle of the screen by a quarter of its height, cut to a whole
// number: 150 gives 37. The next step begins at the farthest point, not after the return.
void CardBattle::playKnockBack(Callback<> done) {
    const Point rest = restingPlace();
    const int distance = static_cast<int>(boundingBox().size.height / 4);
    const Point back = rest + Point(0, isInUpperHalf() ? distance : -distance);
    runMotion({act::easeExponentialInOut(act::moveTo(0.15f, back)), act::call(std::move(done)),
               act::easeExponentialInOut(act::moveTo(0.15f, rest))});
}

// The next step begins at the full size of 1.4, and the card shrinks back while it plays. No
// motion is counted, because the position does not change.
void CardBattle::playMagic(Callback<> done) {
    runAction(act::sequence({act::easeIn(act::scaleTo(0.2f, 1.4f), 2), comeForward(std::move(done)), act::delay(0.3f),
                             act::scaleTo(0.2f, 1)}));
}

void CardBattle::playDeath(int show, Callback<> done) {
    // Set before any waiting, so that getCardBattle() stops handing out the card from this moment.
    dying_ = true;
    // Opens the slot for a new card. A card that came by push() has not stored a marker there, so
    // it opens none.
    if (cardBit_) cardBit_->setDisabled(false);
    // The particles belong to the scene and can outlast the card.
    place(*scene_, ParticleHelper::create(smallArt(show), MSkill::getSmallSkillCount(show)), {.at = getPosition()});
    after(0.4f, {this, [this, done = std::move(done)] {
                     // The place is cleared first, because `done` may go straight on to code that
                     // walks the field. The node leaves its parent last, so the parent still holds
                     // the card while `done` runs.
                     scene_->setFightCardToNull(this);
                     done();
                     removeFromParent();
                 }});
}

// ---- Numbers ----

void CardBattle::playHealthChange(int show, int change, Callback<> done) {
    // Kept between 0 and the shown maximum: 8 of 10 raised by 5 gives 10, and 2 lowered by 5 gives
    // 0. The floating number still shows the whole change.
    picture_->setHP(std::max(std::min(wrapping::add(picture_->getHP(), change), picture_->getHPMax()), 0));
    reveal(healthDigits(show), change, show == EFFECT_HP_UP2 ? 1.5f : 1, std::move(done));
}

void CardBattle::reveal(std::string_view digits, int number, float endScale, Callback<> done) {
    // A plus sign is added for positive numbers only: 3 gives "+3", 0 gives "0" and -4 gives "-4".
    AtlasLabel* label = AtlasLabel::create(format(number < 1 ? "%d" : "+%d", number), digits, DIGIT_CELL, ' ');
    place(*scene_, label, {.at = getPosition(), .scale = 0.5, .z = Z_DRAGGED})->setOpacity(0);
    // Numbers on the same card start half a second apart instead of covering each other: the first
    // waits 0, the second 0.5 and the third 1 second.
    const float wait = static_cast<float>(revealCount_++) * NUMBER_INTERVAL;
    // The count is lowered before `done` runs, so that a number started by the next step does not
    // wait for this one, which has already gone.
    label->runAction(
        act::sequence({act::delay(wait), act::fadeIn(0.1f), act::easeExponentialInOut(act::scaleTo(0.25f, endScale)),
                       act::spawn({act::moveBy(0.15f, {0, boundingBox().size.height / 2}), act::fadeOut(0.2f)}),
                       act::removeSelf(), act::call(this, [this] { --revealCount_; }), act::call(std::move(done))}));
}

// ---- Particles ----

void CardBattle::playParticles(int show, int type, Callback<> done) {
    const bool big = type == SHOW_TYPE_BIG;
    // An id without art, such as the end of a loop, has nothing to show big.
    if (big && MSkill::getSkillFileName(show).empty()) return after(0, std::move(done));
    if (endsALoop(show)) {
        // The loop was tagged with the id of its end, which is the very id this entry carries.
        removeChildByTag(show);
        return after(BEAT, std::move(done));
    }

    // The pack draws each effect once: a big show is the card's own effect, played large over the middle of the board.
    const std::string art = smallArt(show);
    const int systems = MSkill::getSmallSkillCount(show);
    const auto makeEffect = [&](bool once, const Callback<>& ended) {
        Node* effect = show == SKILL_BE_TREATMENT_GROUP ? ParticleHelper::putParticle2(art, systems, once, ended)
                                                        : ParticleHelper::putParticle(art, systems, once, ended);
        // Turned round for the lower half, where the blow comes from above.
        if (isDirectional(show) && !isInUpperHalf()) effect->setRotation(180);
        return effect;
    };
    if (type != SHOW_TYPE_LOOP) {
        // With a callback of its own in any case, since only then does the group take itself away.
        const Placement where = big ? Placement{.at = screenCenter(), .scale = BIG_SHOW_SCALE, .z = Z_BURST_CARD}
                                    : Placement{.at = getPosition()};
        // The callback is bound to the scene, where the effect lives too, and not to this card.
        place(*scene_, makeEffect(true, {scene_.get(), [done = std::move(done)] { done(); }}), where);
        return;
    }
    // A doubled buff ends only once, so one loop stands for both.
    const int tag = loopTag(show);
    // Loops without an end id share the tag 0, so none of them may be removed here on behalf of
    // another.
    if (tag != ENDLESS_LOOP_TAG) removeChildByTag(tag);
    // The loop is a child of the card and moves with it, unlike the effects above. Sleep goes to
    // the corner that sleep() uses, the others to the middle.
    place(*this, makeEffect(false, {}), {.at = show == EFFECT_SLEEP ? at(0.8, 0.8) : center(), .tag = tag});
    // A loop never finishes by itself, so a short beat stands in for its end.
    after(BEAT, std::move(done));
}

// ---- The burst ----

void CardBattle::playBurst(Callback<> done) {
    // No detail may open during the show. finishBurst() lifts this on both the short and the long
    // way.
    scene_->setIsClicked(false);
    // The short way leaves out the show but still changes the picture and drops the buffs.
    if (Settings::getBool("ACCELERATE_BATTLE")) return finishBurst(done);

    playEffectMusic("arousal.mp3");
    Sprite* burstLine = addSprite(*scene_, "Res/battle/arousal_line.png", {.z = Z_BURST_BANNER});
    burstLine->setPosition(-burstLine->width(), screenCenter().y);
    burstLine->runAction(act::sequence({act::moveTo(0.4f, screenCenter()), act::delay(0.4f + 0.8f),
                                        act::spawn({act::scaleTo(0.3f, 3), act::fadeOut(0.3f)}), act::removeSelf()}));
    // The words appear when the line has arrived and, at 2.1 seconds, end after it, at 1.9; for
    // that reason it is they that lead on to the large card.
    addSprite(*scene_, "Res/battle/arousal_text.png",
              {.at = screenCenter(), .scale = 2, .z = Z_BURST_BANNER, .tag = BURST_TEXT_TAG, .visible = false})
        ->runAction(act::sequence({act::delay(0.4f), act::show(), act::scaleTo(0.4f, 1), act::delay(0.8f),
                                   act::fadeOut(0.5f), act::removeSelf(),
                                   act::call(this, [this, done = std::move(done)] { showBurstCard(done); })}));
}

void CardBattle::showBurstCard(const Callback<>& done) {
    // Starts small and unseen over the card itself, and grows on its way to the middle.
    Card* large = place(*scene_, Card::explosion(battleCard_), {.at = getPosition(), .scale = 0.2, .z = Z_BURST_CARD});
    // Without it the fades would act on the card's own node and not on the parts it is made of.
    large->setCascadeOpacity(true);
    large->setOpacity(0);
    const auto ignite = [this] {
        place(*scene_, ParticleHelper::create("effect/particle/CARD_SEX", BURST_SYSTEMS),
              {.at = screenCenter(), .scale = 1.5, .z = Z_BURST_CARD});
    };
    // The picture changes between the two shakes. The action is bound to the large card, so the
    // captured pointer is used only while that card exists.
    const auto transform = [large, cid = battleCard_->getCid()] {
        large->setCard(format("Res/card/big/b%d.png", cid));
        large->setBackground("Res/card_frame/big/bg_b.png");
    };
    // About 5.6 seconds in all, of which the changed card stands still for 3.5. The return aims at
    // the place the small card has now, when the steps are built.
    large->runAction(act::sequence(
        {act::spawn({act::moveTo(0.3f, screenCenter()), act::fadeIn(0.3f)}), act::scaleTo(0.3f, 1),
         act::call(this, ignite), shakeTwice(), act::call(large, transform), shakeTwice(), act::delay(3.5f),
         act::spawn({act::moveTo(0.3f, getPosition()), act::scaleTo(0.3f, 0.4f), act::fadeOut(0.5f)}),
         act::removeSelf(), act::call(this, [this, done] { finishBurst(done); })}));
}

// Both ways end here. The small picture keeps its new look from now on.
void CardBattle::finishBurst(const Callback<>& done) {
    picture_->setCard(format("Res/card/small/sb%d.png", battleCard_->getCid()));
    picture_->setBackground("Res/card_frame/small/y_bg_b.png");
    // A burst throws off every buff, and the log has no entries for their ends.
    for (const Loop& loop : LOOPS) {
        // Sleep is the exception and stays; wake() or its own end entry removes it.
        if (loop.show != EFFECT_SLEEP) removeChildByTag(loop.end);
    }
    // Comes before `done`, because the next step may be another burst that forbids taps again; the
    // other way round, they would be allowed in the middle of it.
    scene_->setIsClicked(true);
    done();
}

}  // namespace tarnox
