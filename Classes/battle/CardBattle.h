#pragma once

#include "Helper/Prelude.h"
#include "engine/scene/Node.h"

namespace tarnox {

class BattleScene;
class Card;
class CardBit;
class MBattleCard;

/// A place in a hand: how many card sizes it lies from the middle of the screen's edge, and its tilt in degrees.
struct BPoint {
    float x;
    float y;
    float rotation;
};

/// One card on the battle screen, in a hand or on the field: it can be dragged and tapped, and plays the log's entries.
///
/// The model is a half-turn ahead while a log plays, so the picture keeps numbers of its own, which the entries move.
class CardBattle : public Node {
public:
    static CardBattle* create(MBattleCard* card, BattleScene* scene);
    /// With the middle-sized picture, for the kings' entrance.
    static CardBattle* createVS(MBattleCard* card, BattleScene* scene);
    /// A card that flies into the player's hand.
    static CardBattle* appearance(MBattleCard* card, BPoint point, Callback<> arrived, BattleScene* scene);
    /// A card that flies face down into the opponent's hand.
    static CardBattle* rival(MBattleCard* card, BPoint point, Callback<> arrived, BattleScene* scene);
    bool init(MBattleCard* card, Card* picture, BattleScene* scene);

    /// Where a card of this size lies in the player's hand, and in the opponent's.
    static Point inMyHand(BPoint point, Size card);
    static Point inEnemyHand(BPoint point, Size card);
    /// Where this card stands when it faces the player's slot of `marker`.
    Point opposite(const CardBit& marker) const;

    // ---- Onto the field ----

    /// The opponent's card flies to the slot opposite `marker` and turns face up.
    void push(CardBit* marker, Callback<> done);
    /// The player's card flies to `marker` and lands.
    void autoPush(CardBit* marker, Callback<> done);
    /// The landing of one of the player's cards.
    void shelling(Callback<> done);
    /// Takes the look of a card on the field, asleep if it is.
    void shelled();
    void sleep();
    void wake();
    /// Shows the turning ring of a king that has skills.
    void showSkill();

    /// Plays one entry of an effect log. `done` runs once, except for the end of the battle and for a new wave, after
    /// which the screen goes on by itself.
    void fire(int show, int value, int type, Callback<> done);
    /// True from the start of its death; it must be given no more entries.
    bool isDying() const { return dying_; }

    /// Whether the card may be dragged, which a glow shows. Taking that away ends a drag.
    void setIsMoved(bool movable);
    int getCost() const { return shownCost_; }
    void setCost(int cost) { shownCost_ = cost; }
    void setCardVisible(bool visible);
    void setCardSubstituteVisible(bool visible);
    void setCardBit(CardBit* marker);
    /// Whether a tap opens the card's detail.
    bool getCanClick() const { return canClick_; }
    void setCanClick(bool canClick) { canClick_ = canClick; }
    /// The slot and the side by which the last entry addressed the card.
    int getSlot() const { return slot_; }
    void setSlot(int slot) { slot_ = slot; }
    int getOrientation() const { return orientation_; }
    void setOrientation(int side) { orientation_ = side; }
    const MBattleCard& getBattleCard() const { return *battleCard_; }
    const Card& getPicture() const { return *picture_; }

    bool touchBegan(const Touch& touch) override;
    void touchMoved(const Touch& touch) override;
    void touchEnded(const Touch& touch) override;
    void touchCancelled(const Touch& touch) override;

private:
    enum Z { Z_RESTING, Z_FLYING, Z_ACTING, Z_DRAGGED, Z_BURST_CARD, Z_BURST_BANNER };

    // CardBattle.cpp
    void flyIn(Point from, Point to, float rotation, Callback<> arrived);
    void catchUpWithAuras();
    void showCardCallBack();
    void pushCallback(const Callback<>& done);
    void slamDown(const Callback<>& done);
    void upper();
    void returnHome();
    void endDrag();
    void showDetail() const;

    // CardBattleEffects.cpp
    bool isInUpperHalf() const;
    void after(float seconds, Callback<> done);
    Point restingPlace();
    void runMotion(std::vector<Action*> steps);
    Action* comeForward(Callback<> done);
    void playDeath(int show, Callback<> done);
    void playAttack(Callback<> done);
    void playKnockBack(Callback<> done);
    void playMagic(Callback<> done);
    void playHealthChange(int show, int change, Callback<> done);
    void reveal(std::string_view digits, int number, float endScale, Callback<> done);
    void playParticles(int show, int type, Callback<> done);
    void playBurst(Callback<> done);
    void showBurstCard(const Callback<>& done);
    void finishBurst(const Callback<>& done);

    WeakRef<BattleScene> scene_;
    Ref<MBattleCard> battleCard_;
    WeakRef<CardBit> cardBit_;
    Card* picture_ = nullptr;
    Sprite* cardBack_ = nullptr;
    ParticleSystem* handFrame_ = nullptr;
    Ref<Node> sleepMarker_;

    bool canClick_ = true;
    int slot_ = 0;
    int orientation_ = 0;
    int shownCost_ = 0;

    bool isMoved_ = false;
    bool dragging_ = false;
    /// Where a drop that misses, or a lunge, leaves the card.
    Point homePosition_;
    float homeRotation_ = 0;

    /// Lunges and knock-backs under way.
    int motionCount_ = 0;
    /// Floating numbers that wait or show.
    int revealCount_ = 0;
    bool dying_ = false;
};

}  // namespace tarnox
