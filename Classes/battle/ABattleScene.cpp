/*
 * Plays a battle that starts from a board already set up and can add aid cards before the player's
 * draw. initBoss() leads through a fixed order: lanes shut, cards on the board, kings, the enemy's
 * hand, then the player's. A draw goes through drawWithHelp(), which either draws plainly or lets
 * showHelpCard() fly the aid cards in first. dragged_ links removeMyHandCard() with startAction(),
 * which refuses to go on while a playable card is left and none has been placed.
 */
#include "battle/ABattleScene.h"

#include "battle/CardBit.h"
#include "widget/Card.h"
#include "widget/Kit.h"

namespace tarnox {
namespace {

constexpr int HELP_CARD_Z = 3;
/// The scale of an aid card's picture as it appears, while it is on show, and as it reaches the hand.
constexpr float HELP_FIRST_SCALE = 0.35f;
constexpr float HELP_SHOWN_SCALE = 0.6f;
constexpr float HELP_LAST_SCALE = 0.4f;

}  // namespace

Scene* ABattleScene::scene(Dictionary data) {
    return sceneOf(create(data));
}

ABattleScene* ABattleScene::create(Dictionary data) {
    return make<ABattleScene>(data);
}

// ---- The prepared board ----

void ABattleScene::initBoss() {
    maskCardBit();
    initCardToFight();
    enthroneKings();
    initEnemyHandCard();
}

void ABattleScene::maskCardBit() {
    cardBits_[FIRST_LANE]->shut();
    cardBits_[LAST_LANE]->shut();
    optionButton_->setVisible(false);
}

void ABattleScene::initCardToFight() {
    const auto deploy = [this](MBattleCard* model) -> CardBattle* {
        // A model that is not alive gets no card, and its slot on the board becomes null.
        if (!Battle::cardIsAlive(model)) return nullptr;
        CardBattle* card = addChild(CardBattle::create(model, this));
        card->shelled();
        return card;
    };
    for (int slot = FIRST_LANE; slot < BATTLE_FIGHT_CARD_COUNT; ++slot) {
        CardBit* marker = cardBits_[slot];
        if (CardBattle* card = myFightCards_[slot] = deploy(battleModel_->getMyFightCard()[slot])) {
            card->setPosition(marker->cardPosition());
            card->setCardBit(marker);
            marker->setDisabled(true);
        }
        // An enemy card gets no marker; it is placed opposite the player's marker of the same
        // lane.
        if (CardBattle* card = enemyFightCards_[slot] = deploy(battleModel_->getEnemyFightCard()[slot])) {
            card->setPosition(card->opposite(*marker));
        }
    }
}

void ABattleScene::initEnemyHandCard() {
    for (const auto& [position, model] : battleModel_->pullEnemyHandCard()) {
        CardBattle* card = CardBattle::create(model, this);
        card->setCardVisible(false);
        card->setCardSubstituteVisible(true);
        card->setPosition(CardBattle::inEnemyHand(enemyHandPositions[position], card->getContentSize()));
        card->setRotation(enemyHandPositions[position].rotation);
        holdInEnemyHand(card, position);
    }
    // The setup goes on from here, so an override has to make this call too or the player's hand
    // is not dealt.
    initMyHandCard();
}

void ABattleScene::initMyHandCard() {
    const DrawnCards& cards = battleModel_->pullMyHandCard();
    // Without a hand the battle starts at once, and the data, ring and guide steps below are
    // skipped.
    if (cards.empty()) return battleStart();
    for (const auto& [position, model] : cards) layInMyHand(model, position);
    updateMyData();
    updateEnemyData();
    fireRing();
    Seams::executeGuide(this);
}

CardBattle* ABattleScene::layInMyHand(MBattleCard* model, int position) {
    CardBattle* card = CardBattle::create(model, this);
    card->setPosition(CardBattle::inMyHand(myHandPositions[position], card->getContentSize()));
    card->setRotation(myHandPositions[position].rotation);
    holdInMyHand(card, position);
    return card;
}

// ---- Aid cards ----

void ABattleScene::pullMyHandCard() {
    drawWithHelp();
}

void ABattleScene::drawWithHelp() {
    if (battleEnded_) return;
    const BattleCards* delivered = battleModel_->guideHelpCards();
    // The qualified call is needed: this class's own pullMyHandCard() leads back here and would
    // recurse without end.
    if (!delivered) return BattleScene::pullMyHandCard();

    // One that found no free position stays out.
    for (MBattleCard* card : *delivered) {
        if (battleModel_->getMyHandCard()[card->getHandSlot()] == card) helpCards_.emplace_back(card);
    }
    // Taken before the guide runs: if showHelpCard() were called meanwhile, the emptied helpCards_
    // would lead to a second, plain draw.
    const bool anyFits = !helpCards_.empty();
    Seams::executeGuide(this);
    anyFits ? showHelpCard() : BattleScene::pullMyHandCard();
}

void ABattleScene::showHelpCard() {
    const BattleCards cards = std::exchange(helpCards_, {});
    const int count = static_cast<int>(cards.size());
    for (int i = 0; i < count; ++i) {
        Card* picture = place(*this, Card::createCard(cards[i].get()), {.scale = HELP_FIRST_SCALE, .z = HELP_CARD_Z});
        const double shownWidth = HELP_SHOWN_SCALE * picture->width();
        const double step = 1.1 * shownWidth;
        // Spaced by the shown size, not the first one, so that the grown pictures keep a gap. With
        // a shown width of 100 and two cards, the step is 110 and the offsets are -60 and 50.
        picture->setPosition(screenCenter() + Point((shownWidth - step * count) / 2 + step * i, 0));

        const int position = cards[i]->getHandSlot();
        CardBattle* handCard = layInMyHand(cards[i], position);
        // The card takes its place in the hand at once, but stays hidden until its picture has
        // landed there.
        handCard->setVisible(false);
        const BPoint point = myHandPositions[position];
        // Only the first card's arrival goes on to the draw, so there is one draw however many
        // cards fly in.
        const auto arrive = [this, picture, handCard, first = i == 0] {
            first ? showHelpCardCallback(*picture, *handCard) : showHelpCardCallbackAndRemove(*picture, *handCard);
        };
        picture->runAction(
            act::sequence({act::scaleTo(0.3f, HELP_SHOWN_SCALE), act::delay(1),
                           act::spawn({act::scaleTo(0.3f, HELP_LAST_SCALE), act::rotateTo(0.3f, point.rotation),
                                       act::moveTo(0.3f, CardBattle::inMyHand(point, picture->boundingBox().size))}),
                           act::call(this, arrive)}));
    }
}

void ABattleScene::showHelpCardCallback(Node& picture, CardBattle& handCard) {
    showHelpCardCallbackAndRemove(picture, handCard);
    BattleScene::pullMyHandCard();
}

void ABattleScene::showHelpCardCallbackAndRemove(Node& picture, CardBattle& handCard) {
    handCard.setVisible(true);
    picture.removeFromParent();
}

// ---- The lesson: drag before you fight ----

void ABattleScene::startAction() {
    if (!dragged_ && hasPlayableCard()) return CUWarning::create(tr("Abnormal_pleaseDrag"));
    // Cleared for the next turn, which then asks for a drag of its own.
    dragged_ = false;
    BattleScene::startAction();
}

void ABattleScene::removeMyHandCard(CardBattle* card, int slot) {
    dragged_ = true;
    BattleScene::removeMyHandCard(card, slot);
    Notifications::post("NEXT_GUIDE");
}

}  // namespace tarnox
