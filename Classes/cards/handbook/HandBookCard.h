#pragma once

#include "Helper/Prelude.h"
#include "engine/data/Dictionary.h"
#include "engine/scene/Layer.h"

namespace tarnox {

class Card;

/// The handbook's page of one card: how it looks at each level that the player has reached, and its story.
/// A swipe over the card shows its burst art, if it has any.
class HandBookCard : public Layer {
public:
    /// `card` is the data of card/card_detail.
    static Scene* scene(Dictionary card);
    static HandBookCard* create(Dictionary card);
    bool init(Dictionary card);

    bool touchBegan(const Touch&) override { return true; }
    void touchEnded(const Touch& touch) override;

private:
    void addLevelTab(int level);
    void addInformation();
    bool hasBurst() const { return cardDetail_.getInt("burst") > 0; }

    void selectTab(int level);
    void sendcard();

    Dictionary cardDetail_;
    std::vector<ControlButton*> levelTabs_;
    Label* nameLabel_ = nullptr;
    WeakRef<Card> cardPicture_;
};

}  // namespace tarnox
