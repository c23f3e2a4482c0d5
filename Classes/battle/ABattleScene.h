#pragma once

#include "battle/BattleScene.h"

namespace tarnox {

/// The tutorial's first battle: it joins a prepared board, insists that a card be dragged, and brings in aid cards.
class ABattleScene : public BattleScene {
public:
    static Scene* scene(Dictionary data);
    static ABattleScene* create(Dictionary data);

    /// Flies the aid cards that the model has just delivered into the hand, and then draws. Without any it does
    /// nothing.
    virtual void showHelpCard();

    /// Also posts "NEXT_GUIDE".
    void removeMyHandCard(CardBattle* card, int slot) override;

protected:
    /// Closes what the tutorial does not want touched.
    virtual void maskCardBit();
    void initBoss() override;
    void initEnemyHandCard() override;
    void initMyHandCard() override;
    void pullMyHandCard() override;
    void startAction() override;

    /// The player's draw, after the aid cards if they are due.
    void drawWithHelp();

private:
    void initCardToFight();
    CardBattle* layInMyHand(MBattleCard* model, int position);
    void showHelpCardCallback(Node& picture, CardBattle& handCard);
    void showHelpCardCallbackAndRemove(Node& picture, CardBattle& handCard);

    /// Delivered into the model's hand, and not shown yet.
    BattleCards helpCards_;
    /// A card has been placed since the last half-turn began.
    bool dragged_ = false;
};

}  // namespace tarnox
