#pragma once

#include <array>

#include "battle/CardBattle.h"
#include "battle/rules/Battle.h"

namespace tarnox {

class CostPanel;

/// The `data` of a battle reply: both sides, the battle's type and what it earns, taken over by the battle screen.
using BattleSetup = Dictionary;

inline constexpr std::array<BPoint, BATTlE_HAND_CARD_COUNT> myHandPositions{
    {{-1.6f, 0.55f, -9}, {-0.535f, 0.62f, -3}, {0.535f, 0.62f, 3}, {1.6f, 0.55f, 9}}};
inline constexpr std::array<BPoint, BATTlE_HAND_CARD_COUNT> enemyHandPositions{
    {{-1.4f, 0.1f, 9}, {-0.45f, 0.03f, 4}, {0.45f, 0.03f, -4}, {1.4f, 0.1f, -9}}};

/// The screen of one battle. `Battle` decides everything; the screen chains the animations, each starting the next:
///
///     initBoss, initEnemyHandCard, initMyHandCard, fireRing, battleStart
///     the player:    resetCardDrag and startAction, or pushMyHandCardToFight; fight; asyncFire
///     the opponent:  pullEnemyHandCard; pushEnemyHandCardToFight; fight; asyncFire
///     then pullMyHandCard, fireRing, battleStart and the player again, until an entry of the log calls end
///
/// Push its scene over the screen that starts the battle. Closing the report pops it and posts "BATTLE_CALLBACK".
/// The tutorial's battles and the live match replace some of the virtual steps.
class BattleScene : public Node {
public:
    /// Null, after a toast, for a set-up that cannot be played. Pushing a null scene does nothing.
    static Scene* scene(BattleSetup data);
    static BattleScene* create(BattleSetup data);
    virtual bool init(Dictionary data);

    const Battle& getBattleModel() const { return *battleModel_; }

    // ---- For the cards ----

    /// Highlights the markers that a card with this box would drop on, and returns the last; null when there is none.
    virtual CardBit* checkForBitCollisions(Rect card);
    /// A hand card was dropped on a slot.
    virtual void removeMyHandCard(CardBattle* card, int slot);
    /// A card has landed.
    virtual void autoStart();
    /// A drag placed nothing: says why, if no card can be played.
    virtual void touchTips();
    virtual void setFightCardToNull(CardBattle* card);
    virtual bool isBossCard(const CardBattle* card) const;
    CardBattle* getCurrentTouchCard() const { return currentTouchCard_; }
    void setCurrentTouchCard(CardBattle* card) { currentTouchCard_ = card; }
    /// Whether a tap on a card may open its detail.
    bool getIsClicked() const { return isClicked_; }
    void setIsClicked(bool allowed) { isClicked_ = allowed; }
    /// Announces the next wave, then goes on with the player's draw.
    void next();
    /// Stops the battle and reports its outcome, once.
    virtual void end();

    // ---- For the popups ----

    virtual void optionConfirm(bool goOn);
    virtual void capitulateConfirm(bool confirmed);

protected:
    using Field = std::array<Ref<CardBattle>, BATTLE_FIGHT_CARD_COUNT>;
    using Hand = std::array<Ref<CardBattle>, BATTlE_HAND_CARD_COUNT>;

    /// A scene that holds `screen`; null without one.
    static Scene* sceneOf(BattleScene* screen);

    void onEnter() override;
    void onExit() override;

    // ---- Building ----

    /// Takes the model and starts it. False, after a toast, when it is null.
    bool startModel(Battle* model);
    void setup();
    /// False when the markers cannot be made.
    bool setupCardBit();
    /// The kings' entrance.
    virtual void initBoss();
    /// Puts both kings on the field.
    void enthroneKings();

    // ---- The loop. Every step does nothing once the battle has ended ----

    virtual void initEnemyHandCard();
    virtual void initMyHandCard();
    virtual void pullMyHandCard();
    void fireRing();
    virtual void battleStart();
    /// Ends the player's placing and starts the fight.
    virtual void startAction();
    virtual void pushMyHandCardToFight();
    void asyncPushMyHand();
    void pullEnemyHandCard();
    void pushEnemyHandCardToFight();
    virtual void asyncPushEnemyHand();
    virtual void fight(bool playerMoves);

    /// Plays `effectSteps_` from the start. A ring's log addresses the hands, any other the field.
    void fire(bool ring);
    /// Plays the next step, or goes on with the battle when none is left.
    virtual void asyncFire();
    /// Starts the next step, whose end calls `asyncFire`. False when none is left.
    bool playNextStep();
    /// Null when the card is gone.
    CardBattle* getCardBattle(const structEffect& entry) const;

    /// Sets `battleEnded_` and takes the cards out of the player's hands. False when it was set before.
    bool stopBattle();

    // ---- Placing by hand ----

    void resetCardDrag();
    void lockCardDrag();
    void showBit(bool on);
    /// These go by the last `resetCardDrag`.
    bool hasFreeSlot() const { return blockedBitCount_ < BATTLE_FIGHT_CARD_COUNT; }
    bool hasPlayableCard() const { return unplayableCount_ + emptyHandCount_ < BATTlE_HAND_CARD_COUNT; }

    // ---- Displays ----

    void holdInMyHand(CardBattle* card, int position);
    void holdInEnemyHand(CardBattle* card, int position);
    void startButtonStartAnimate();
    void startButtonStopAnimate();
    void setStartButtonReady(bool ready);
    void setCostSum(int mana);
    void updateMyData();
    void updateEnemyData();
    void updateTurnCount();
    void wake(bool mine);

    Ref<Battle> battleModel_;
    Field myFightCards_;
    Field enemyFightCards_;
    Hand myHandCards_;
    Hand enemyHandCards_;
    std::array<CardBit*, BATTLE_FIGHT_CARD_COUNT> cardBits_{};
    Sprite* fieldBackground_ = nullptr;
    ControlButton* startButton_ = nullptr;
    ControlButton* optionButton_ = nullptr;

    /// A copy of the log that is playing.
    EffectLog effectSteps_;
    bool ringPlayback_ = false;
    /// The half-turn that is being prepared or fought is the player's.
    bool playerMoves_ = true;
    bool battleEnded_ = false;
    Dictionary battleResult_;

private:
    void setupParticle();
    void setupControls();
    void setupCounters();
    void clashKings(CardBattle& mine, CardBattle& enemy);
    Point kingPosition(bool mine) const;

    void dealMyCards(const DrawnCards& cards);
    void dealEnemyCards(const DrawnCards& cards, const Callback<>& arrived);
    void countPlayableCards();
    void offerStartWithNothingToPlay();

    void optionHandler();
    void battleSuccess();
    void battleFailure();

    WeakRef<CardBattle> currentTouchCard_;
    bool isClicked_ = true;
    std::size_t effectCursor_ = 0;
    /// The placements that have not flown to the field yet.
    Placements myPushMap_;
    Placements enemyPushMap_;
    /// The members of the set-up that go back to the server with the result.
    Dictionary echoedParams_;

    int mana_ = 0;
    /// A card was dropped, and it was the last that could be.
    bool cardPlaced_ = false;
    bool autoStartPending_ = false;
    int emptyHandCount_ = 0;
    int blockedBitCount_ = 0;
    int unplayableCount_ = 0;

    CostPanel* costPanel_ = nullptr;
    Sprite* startAnimation_ = nullptr;
    Label* turnLabel_ = nullptr;
    Label* enemyManaLabel_ = nullptr;
    Label* enemyStackLabel_ = nullptr;
    Label* myStackLabel_ = nullptr;
};

}  // namespace tarnox
