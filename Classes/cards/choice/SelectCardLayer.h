#pragma once

#include "cards/CardFacts.h"
#include "cards/choice/CardScrollDelegate.h"
#include "engine/scene/Layer.h"

namespace tarnox {

class CardScrollLayer;
class GrowthStore;
class PanelLeftTop;
class StrengButtomInfo;
class StrengRightTop;

/// The one screen on which cards are picked: a main card, a sacrifice, a leader, or cards to sell or resolve.
/// What was picked goes to the server, the growth store or the deck list.
class SelectCardLayer : public Layer, public CardScrollDelegate {
public:
    /// `data` holds "select_scene_type", "card_list" and "hidden_list" (records by id), "card_count" and "card_num",
    /// and for a deck's leader "old_king_id" and "card_group".
    static SelectCardLayer* create(Dictionary data);
    /// Pushes a scene with the choice of this type.
    static void open(CardScreen selectType, Dictionary data);
    bool init(Dictionary data);

    /// Deselects every card.
    void chooseReset();

    void cardZoom(CardItem* item) override;
    void scrollEnded() override { setRightTopNum(); }

protected:
    void onEnter() override;
    void onExit() override;

private:
    /// The selected cards, in the order of the carousel.
    struct Chosen {
        std::vector<int> ids;
        int totalGold = 0;
        int totalEssence = 0;

        int chosenCount() const { return static_cast<int>(ids.size()); }
    };

    void addMoneyPanels();
    void refill();
    bool takesMany() const { return selectType_ == CardScreen::Sell || selectType_ == CardScreen::Resolve; }
    std::string informationOn(const Dictionary& card) const;
    Label* addLine(std::string_view text, double height, Color color = {});

    Chosen chosen() const;
    void setRightTopNum();
    void selectAll(bool selected);
    void chooseAll();

    void comfitmOp();
    void askToSell();
    void mainCardChosen(Dictionary choice);
    void leaderSaved(Dictionary deckData);
    void sold(const Chosen& cards, const Dictionary& reply);

    Dictionary data_;
    CardScreen selectType_ = CardScreen::None;
    Ref<GrowthStore> store_;
    int focusId_ = 0;
    bool chooseAllNext_ = false;

    CardScrollLayer* carousel_ = nullptr;
    PanelLeftTop* sortBar_ = nullptr;
    Sprite* infoPanel_ = nullptr;
    // Only some choices have these two.
    StrengRightTop* costBox_ = nullptr;
    StrengButtomInfo* bottomInfo_ = nullptr;
};

}  // namespace tarnox
