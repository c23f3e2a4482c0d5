// What the battle screen shows around the cards: the board, the counters, the kings' entrance and the wave banner.

#include "battle/BattleScene.h"
#include "battle/CardBit.h"
#include "battle/CostPanel.h"
#include "widget/Kit.h"

namespace tarnox {
namespace {

constexpr int ENEMY_DECK_Z = 4;
// Above the opponent's deck, so the banner passes over it.
constexpr int BANNER_Z = 5;
constexpr int VS_PARTICLES_TAG = 300;
constexpr int VS_SYSTEMS = 3;

/// Brings a king in from the side of the screen that `side` (-1 or 1) names, until it touches the middle.
Action* charge(const CardBattle& king, float side) {
    // The target is half a width off the centre: a king 300 wide from the left stops at -150, its
    // right edge on the middle line. The opponent mirrors this, so the two cards meet there.
    return act::easeIn(act::moveTo(0.5f, screenCenter() + Point(side * king.width() / 2, 0)), 2);
}

Action* takeSeat(Point position) {
    // Moving and shrinking run side by side, so the whole step takes half a second.
    return act::spawn({act::moveTo(0.5f, position), act::scaleTo(0.5f, 0.6f)});
}

}  // namespace

// ---- The board ----

void BattleScene::setup() {
    // The steps below place their nodes on the board, so it has to exist first.
    fieldBackground_ = addSprite(*this, "Res/battle/battle_field_bg.png", {.at = screenCenter()});
    setContentSize(fieldBackground_->getContentSize());
    setupParticle();
    setupCounters();
    setupControls();
}

void BattleScene::setupParticle() {
    addParticles(*this, "effect/particle/BATTLE_STAR.plist", {.at = screenCenter()});
    Sprite& board = *fieldBackground_;
    for (int lane = FIRST_LANE; lane <= LAST_LANE; ++lane) {
        // Lanes count from `FIRST_LANE`: the first flame stands at 0.27 of the board's width, the
        // second at 0.387, the third at 0.504. Each lane has a blue flame in the upper part and a
        // red one in the lower.
        const double x = 0.27 + 0.117 * (lane - FIRST_LANE);
        addParticles(board, "effect/particle/BATTLE_FIRE_BLUE.plist", {.at = board.at(x, 0.865)});
        addParticles(board, "effect/particle/BATTLE_FIRE_RED.plist", {.at = board.at(x, 0.32)});
    }
}

void BattleScene::setupCounters() {
    Sprite* bar =
        addSprite(*this, "Res/battle/battle_field_bottom_bar.png", {.at = onScreen(0.5, 0), .anchor = anchors::BOTTOM});
    myStackLabel_ = addLabel(*bar, "0", verdana(28, palette::LIGHT_BLUE), {.at = bar->at(0.5, 0.3)});
    costPanel_ = place(*this, CostPanel::create(0), {.anchor = anchors::BOTTOM_LEFT});
    turnLabel_ = addLabel(*fieldBackground_, "Turn 0", verdana(24),
                          {.at = fieldBackground_->at(0.11, 0.59), .anchor = anchors::LEFT});

    Sprite* mana =
        addSprite(*this, "Res/battle/battle_field_mana_rival.png", {.at = onScreen(0, 1), .anchor = anchors::TOP_LEFT});
    // This label is never shown; it only measures how wide a "/" is. The mana count ends that far
    // left of its mark and, being anchored at the right, grows to the left as digits are added.
    const Point inset(makeLabel("/", verdana(20))->width(), 0);
    enemyManaLabel_ = addLabel(*mana, "0", verdana(20, palette::LIGHT_BLUE),
                               {.at = mana->at(0.6, 0.55) - inset, .anchor = anchors::RIGHT});

    Sprite* deck = addSprite(*this, "Res/battle/battle_field_hand_rival.png",
                             {.at = onScreen(0.5, 1), .anchor = anchors::TOP, .z = ENEMY_DECK_Z});
    enemyStackLabel_ = addLabel(*deck, "0", verdana(28), {.at = deck->center()});
}

void BattleScene::setupControls() {
    Sprite* corner = addSprite(*this, "Res/battle/battle_field_bottom_slot.png",
                               {.at = onScreen(1, 0), .anchor = anchors::BOTTOM_RIGHT});
    optionButton_ =
        addImageButton(*corner, "Res/battle/battle_field_option_btn.png", {this, &BattleScene::optionHandler},
                       ControlButton::DEFAULT_PRIORITY, {.at = corner->at(0.5, 0.25)});
    // Disabled at first, as the kings' entrance comes before any turn.
    optionButton_->setEnabled(false);

    startButton_ =
        addImageButton(*fieldBackground_, "Res/battle/battle_field_fight_btn.png", {this, &BattleScene::startAction},
                       ControlButton::DEFAULT_PRIORITY, {.at = fieldBackground_->at(0.858, 0.585)});
    // The highlighted look doubles as the waiting look: `setStartButtonReady(false)` disables the
    // button and highlights it, which brings up this picture.
    startButton_->setBackground(ControlState::Highlighted, "Res/battle/battle_field_wait_btn.png");
    setStartButtonReady(false);
    startAnimation_ = addSprite(*startButton_, "effect/normal/BATTLE_START/start_frame1000.png",
                                {.at = startButton_->center(), .visible = false});
    // The animation loops from now on, even while hidden. Starting and stopping it later only
    // switches its visibility.
    startAnimation_->runAction(
        act::repeatForever(act::animate(CUTools::Animation("effect/normal/BATTLE_START/start_frame", 12, 0.06f))));
}

bool BattleScene::setupCardBit() {
    for (int slot = 0; slot < BATTLE_FIGHT_CARD_COUNT; ++slot) {
        cardBits_[slot] = place(*this, CardBit::bit(), {.tag = slot});
        // A marker that cannot be made fails `init` as well.
        if (!cardBits_[slot]) return false;
    }
    // The markers are children of the screen and not of the board, so the board's origin is added
    // to a place measured on the board.
    const auto onBoard = [this](double x, double y) {
        return fieldBackground_->boundingBox().origin + fieldBackground_->at(x, y);
    };
    CardBit& king = *cardBits_[KING_SLOT];
    king.setPosition(onBoard(0.14, 0.44));
    // The king's and the side slot's markers are set disabled here; those of the lanes are left as
    // they are.
    king.setDisabled(true);
    for (int lane = FIRST_LANE; lane <= LAST_LANE; ++lane) {
        // Spaced by the king marker's width: if that is 100, the lanes stand 60, 111.5 and 163 to
        // the right of the starting point, and so on.
        cardBits_[lane]->setPosition(onBoard(0.14, 0.46) +
                                     Point(king.width() * (0.6 + 0.515 * (lane - FIRST_LANE)), 0));
    }
    CardBit& side = *cardBits_[SIDE_SLOT];
    side.setAnchorPoint(anchors::BOTTOM_RIGHT);
    side.setPosition(onBoard(0.915, 0.3));
    side.setDisabled(true);
    return true;
}

// ---- The kings ----

Point BattleScene::kingPosition(bool mine) const {
    // Both seats derive from the player's king marker; the opponent's lies 30% of the board's
    // height above it.
    return cardBits_[KING_SLOT]->getPosition() + Point(0, mine ? 0 : 0.3 * fieldBackground_->height());
}

void BattleScene::initBoss() {
    // The cards of the entrance are removed when it ends, so no detail may be opened from them.
    // `seated` allows taps again.
    isClicked_ = false;
    const auto enter = [this](const BattleField& field, double x) {
        return place(*this, CardBattle::createVS(field[KING_SLOT], this), {.at = onScreen(x, 0.5)});
    };
    CardBattle* mine = enter(battleModel_->getMyFightCard(), 0);
    CardBattle* enemy = enter(battleModel_->getEnemyFightCard(), 1);
    // Swaps the two entrance cards for the ones that stay on the field, then starts the next step
    // of the chain. It must run once, after both have arrived.
    const auto seated = [this, mine, enemy] {
        isClicked_ = true;
        mine->removeFromParent();
        enemy->removeFromParent();
        enthroneKings();
        initEnemyHandCard();
    };
    // Both sequences take 0.5 + 1 + 0.5 seconds up to the seats. The opponent's alone goes on,
    // 0.15 seconds later, to call `seated`, so the player's king has landed by then. Change the
    // timings together.
    mine->runAction(act::sequence({charge(*mine, -1), act::delay(1), takeSeat(kingPosition(true))}));
    enemy->runAction(
        act::sequence({charge(*enemy, 1), act::call(this, [this, mine, enemy] { clashKings(*mine, *enemy); }),
                       act::delay(1), takeSeat(kingPosition(false)), act::delay(0.15f), act::call(this, seated)}));
}

void BattleScene::clashKings(CardBattle& mine, CardBattle& enemy) {
    // The recoil takes 0.2 seconds and fits into the one-second delay of both sequences, so it is
    // over before `takeSeat` moves the cards again. A king 300 wide goes from 150 to 300 off the
    // centre.
    mine.runAction(act::moveTo(0.2f, screenCenter() - Point(mine.width(), 0)));
    enemy.runAction(act::moveTo(0.2f, screenCenter() + Point(enemy.width(), 0)));
    place(*this, ParticleHelper::create("effect/particle/BATTLE_VS", VS_SYSTEMS),
          {.at = onScreen(0.5, 0.45), .tag = VS_PARTICLES_TAG});
    addSprite(*this, "effect/normal/VS/VS1000.png", {.at = screenCenter()})
        ->runAction(
            act::sequence({act::animate(CUTools::Animation("effect/normal/VS/VS", 14, 0.01f)), act::delay(0.5f),
                           act::call(this, [this] { removeChildByTag(VS_PARTICLES_TAG); }), act::removeSelf()}));
    playEffectMusic("vsin.mp3");
}

void BattleScene::enthroneKings() {
    const auto enthrone = [this](const BattleField& field, bool mine) {
        CardBattle* king = place(*this, CardBattle::create(field[KING_SLOT], this), {.at = kingPosition(mine)});
        king->showSkill();
        return king;
    };
    // `isBossCard` compares with these two entries, so it recognises the kings only from here on.
    myFightCards_[KING_SLOT] = enthrone(battleModel_->getMyFightCard(), true);
    enemyFightCards_[KING_SLOT] = enthrone(battleModel_->getEnemyFightCard(), false);
}

bool BattleScene::isBossCard(const CardBattle* card) const {
    return card == myFightCards_[KING_SLOT] || card == enemyFightCards_[KING_SLOT];
}

// ---- The next wave ----

void BattleScene::next() {
    Sprite* waveLine = addSprite(*this, "Res/battle/battle_line.png", {.z = BANNER_Z});
    const Point across(waveLine->width(), 0);
    // Starts a full width left of the screen's edge, hence out of sight.
    waveLine->setPosition(onScreen(0, 0.5) - across);
    const auto addText = [this](double scale) {
        return addSprite(*this, "Res/battle/battle_next.png",
                         {.at = screenCenter(), .scale = scale, .z = BANNER_Z, .visible = false});
    };
    // The line slides in, the text drops on it, stays and fades, and the line slides out.
    constexpr float SLIDE = 0.4f, DROP = 0.4f, STAY = 0.8f, FADE = 0.5f;
    // This copy appears at 0.8 seconds, just when the falling one has shrunk to the same size, and
    // is gone at 2.1.
    addText(1)->runAction(act::sequence(
        {act::delay(SLIDE + DROP), act::show(), act::delay(STAY), act::fadeOut(FADE), act::removeSelf()}));
    // The falling copy shows at 0.4 seconds at double size and lands at 0.8. After 0.2 seconds it
    // swells and fades over the resting one, like an echo.
    addText(2)->runAction(act::sequence({act::delay(SLIDE), act::show(), act::scaleTo(DROP, 1), act::delay(0.2f),
                                         act::spawn({act::scaleTo(0.3f, 3), act::fadeOut(0.3f)}), act::removeSelf()}));
    // The longest of the three: 0.4 in, 1.7 waiting for the text, 0.4 out. That is why it carries
    // the call that resumes the battle, after 2.5 seconds.
    waveLine->runAction(act::sequence({act::moveTo(SLIDE, screenCenter()), act::delay(DROP + STAY + FADE),
                                       act::moveTo(SLIDE, screenCenter() + across), act::removeSelf(),
                                       act::call(this, &BattleScene::pullMyHandCard)}));
}

// ---- Displays ----

void BattleScene::setStartButtonReady(bool ready) {
    startButton_->setEnabled(ready);
    startButton_->setHighlighted(!ready);
}

void BattleScene::startButtonStartAnimate() {
    startAnimation_->setVisible(true);
    setStartButtonReady(true);
}

void BattleScene::startButtonStopAnimate() {
    startAnimation_->setVisible(false);
    setStartButtonReady(false);
}

void BattleScene::setCostSum(int mana) {
    // `mana_` is the screen's own copy. This sets it to the caller's value, while `updateMyData`
    // takes it from the model again.
    mana_ = mana;
    costPanel_->setCost(mana);
}

void BattleScene::updateMyData() {
    mana_ = battleModel_->getMyCost();
    costPanel_->updateCostSheet(mana_);
    myStackLabel_->setString(std::to_string(battleModel_->getMyCardStack().size()));
    updateTurnCount();
}

void BattleScene::updateEnemyData() {
    enemyManaLabel_->setString(std::to_string(battleModel_->getEnemyCost()));
    enemyStackLabel_->setString(std::to_string(battleModel_->getCurEnemyStackCount()));
    updateTurnCount();
}

void BattleScene::updateTurnCount() {
    const int round = battleModel_->getCurRound();
    // Rounds below the cap show their number; from the cap on, the text for the final round
    // replaces it.
    turnLabel_->setString(round < Battle::ROUND_CAP ? format("Turn %i", round) : tr("Battle_finalRound"));
}

}  // namespace tarnox
