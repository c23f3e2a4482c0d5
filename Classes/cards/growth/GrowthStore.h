#pragma once

#include "cards/growth/GrowthChoice.h"

namespace tarnox {

/// `a + b`, held within the range of an int: the amounts come from replies.
int boundedSum(int a, int b);

/// What the growth screens hand to each other. `StrengScene` makes it, and each screen holds on to the one it began
/// with.
class GrowthStore : public Object {
public:
    enum class EntryMode { Hub, EditorStrengthen, EditorVariation };

    /// The totals start from the player's state.
    explicit GrowthStore(EntryMode mode);

    bool isFromHub() const { return entryMode_ == EntryMode::Hub; }
    /// The choice of the kind of growth that is under way.
    std::optional<GrowthChoice>& choice() { return isVariation ? variationChoice_ : normalChoice_; }
    void clearChoices();

    // ---- The cards on offer: "show_card", "hidden_card" and "vice_card", each with records by id ----

    const Dictionary& getCardInfo() const { return cardInfo_; }
    void setCardInfo(Dictionary cards) { cardInfo_ = cards; }
    std::optional<Dictionary> getCard(int id) const;
    void removeDataByCId(int id);
    /// Only among the cards that are offered as the main card.
    void replaceDataById(int id, const Dictionary& card);

    // ---- The totals: "card_count", "card_num", "gold", "hero", "king" and "magic" ----

    const Dictionary& getUserData() const { return userData_; }
    int getGold() const { return userData_.getInt("gold"); }
    void changeUserInfo(int delta, std::string_view name);
    /// No screen spends hero stones by itself, so their count is taken from the player's state again.
    void refreshHeroCount();
    /// The start of a card choice's data: its lists and the card counts.
    Dictionary choiceOf(Value cards, Value hiddenCards = {}) const;

    bool isVariation = false;
    /// 0 for none.
    int sacrificeId = 0;

private:
    EntryMode entryMode_;
    std::optional<GrowthChoice> normalChoice_;
    std::optional<GrowthChoice> variationChoice_;
    Dictionary cardInfo_;
    Dictionary userData_;
};

}  // namespace tarnox
