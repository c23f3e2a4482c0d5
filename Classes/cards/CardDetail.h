#pragma once

#include "Helper/Prelude.h"
#include "engine/data/Dictionary.h"
#include "engine/scene/Layer.h"

namespace tarnox {

class Card;
class CardItem;
class SkillRow;

/// The full-screen popup that shows one card with its skills, or one item. It swallows every touch at its priority
/// (`setTouchPriority`), and closes when the finger lifts. In the deck editor it has buttons that strengthen, resolve
/// or sell the card.
class CardDetail : public Layer {
public:
    static constexpr int TAG = 10002;
    /// A screen with this tag takes the popup in, so that it is still there when the screen is uncovered.
    static constexpr int HOST_TAG = 10001;
    static constexpr int PRIORITY = -14;

    /// These two leave it to the caller to add the popup.
    static CardDetail* create(Dictionary card);
    static CardDetail* createWithItem(const Dictionary& item);
    /// Opens the popup on the running scene.
    static CardDetail* show(Dictionary card);
    /// Opens the popup for a cell of the deck editor, inside that editor.
    static CardDetail* show(CardItem& cell);
    /// Opens the popup on the running scene at z order `z`, over a popup or page whose touches come after `priority`.
    static CardDetail* showOver(Dictionary card, int priority, int z);
    CardDetail();

    const Dictionary& getCard() const { return card_; }
    /// Shows another state of the card.
    void setCard(Dictionary card);

    // ---- What a strengthening has brought ----

    /// `change` is {"hp": {"bef", "aft"}, "atk": {"bef", "aft"}}.
    void hpRise(const Dictionary& change);
    void atkRise(const Dictionary& change);
    /// These take one record, an array of records or an object of records.
    void skillUnlock(const Value& skills);
    void skillsUp(const Value& changes);

    bool touchBegan(const Touch&) override { return true; }
    void touchEnded(const Touch& touch) override;

protected:
    void onEnter() override;

private:
    struct Stat;

    CardDetail* openIn(Node* host);
    void getCardInfoLayer();
    void addSkillRows();
    SkillRow* findSkillRow(int id) const;

    void showBtns();
    void evolve();
    void openGrowth(Dictionary choice);
    void askToResolve();
    void askToSell();
    void askToPart(std::string_view title, std::string_view text, std::string_view action);
    void parted();

    void rise(const Stat& stat, const Dictionary& change);

    Dictionary card_;
    // Null in the item form.
    WeakRef<Layer> info_;
    WeakRef<Card> picture_;
    WeakRef<Sprite> panel_;
};

}  // namespace tarnox
