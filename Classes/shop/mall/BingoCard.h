#pragma once

#include "Helper/Prelude.h"
#include "engine/data/Dictionary.h"
#include "engine/scene/Layer.h"
#include "widget/CUItemDelegate.h"

namespace tarnox {

/// What a summon produced, over the mall: after the summon's video the cards come one to a tap, a rare one in its
/// light, and then the list of them all, from which the player may summon again. A potion shows alone.
class BingoCard : public Layer, public CUItemDelegate {
public:
    /// The mall offer that was bought.
    struct Offer {
        int id = 0;
        int price = 0;
        int priceType = 0;
        int type = 0;
        std::string name;
    };

    static BingoCard* create();
    bool init();

    void setOffer(Offer offer) { offer_ = std::move(offer); }
    /// The reply of mall/lucky_card, and how many of its pictures to show.
    void setReply(Dictionary reply, int cardsToShow);

    void onBack();
    void itemDidSelected(CUItem* row) override;

    bool touchBegan(const Touch& touch) override;

protected:
    void onEnter() override;
    void onExit() override;

private:
    void addBackdrop();
    void listenForVideoEnd();
    void makeTransition();
    void cgPlayEnd();
    void moviePlaybackFinished();
    void scaleCard();
    void removePicture();
    void cardList();

    void buyAgainOp();
    void conFirmPopupCall(bool confirmed);
    void summonAgain();
    void onCompletedCallback(Dictionary reply);

    Offer offer_;
    Dictionary reply_;
    int cardsToShow_ = 0;
    int shownIndex_ = 0;
    bool ready_ = false;
    bool listShown_ = false;
    WeakRef<Node> videoCover_;
    WeakRef<Node> picture_;
    WeakRef<Node> rarityFrame_;
};

}  // namespace tarnox
