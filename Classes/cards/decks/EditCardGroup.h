#pragma once

#include "cards/CardDetail.h"
#include "cards/CardItemDelegate.h"
#include "engine/ui/ScrollView.h"

namespace tarnox {

class CardMoveLayer;
class CardScene;
class GroupCardsLayer;
class NoGroupCardsLayer;
class PanelLeftTop;

/// The editor of the deck list's current deck: the player drags cards between the deck row and the spare row.
class EditCardGroup : public Layer, public ScrollViewDelegate, public CardItemDelegate {
public:
    static constexpr int TAG = CardDetail::HOST_TAG;

    static Scene* scene();
    /// Null without a deck list.
    static EditCardGroup* create();
    bool init();

    /// Takes a card that was sold, resolved or consumed out of the rows and the deck data.
    void discardCard(int id);

    void cardTouchBegin(CardItem*) override {}
    void cardTouchMoved(CardItem* cell, const Touch& touch) override;
    void scrollViewAboutToStop(ScrollView* view) override;

protected:
    void onEnter() override;
    void onExit() override;

private:
    void initRows();
    void initUpCards(const std::vector<Dictionary>& cards);
    void initDownCards(const std::vector<Dictionary>& cards);
    void addButtons();
    void showCardCount();
    void holdRowsStill();
    void applyHandBack();

    void chooseGuardLeader();
    void back();
    void backAnswered(bool saveFirst);
    void save();
    void saved(Dictionary deckData);

    WeakRef<CardScene> deckList_;
    /// The deck as the server has it.
    std::vector<int> initialIds_;
    PanelLeftTop* sortBar_ = nullptr;
    GroupCardsLayer* deckRow_ = nullptr;
    NoGroupCardsLayer* spareRow_ = nullptr;
    CardMoveLayer* moveLayer_ = nullptr;
};

}  // namespace tarnox
