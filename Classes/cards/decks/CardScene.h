#pragma once

#include "Helper/Prelude.h"
#include "engine/data/Dictionary.h"
#include "engine/scene/Layer.h"
#include "widget/CUItemDelegate.h"

namespace tarnox {

/// The list of decks, and the holder of the deck data for the screens that run on top of it.
///
/// The guild form shows no list: it holds the editor of the one guard deck.
class CardScene : public Layer, public CUItemDelegate {
public:
    /// `data` is that of card/user_card_group or, for the guild form, of guild/edit_guard_card.
    static Scene* scene(Dictionary data, bool guild = false);
    static CardScene* create(Dictionary data, bool guild = false);
    static CardScene* getInstance();
    bool init(Dictionary data, bool guild);

    const Dictionary& getDeckData() const { return deckData_; }
    void setDeckData(Dictionary data);
    /// Fetches the deck data again, silently. The rows stay as they are.
    void reloadCardDates();
    void setRebuildOnEnter() { rebuildOnEnter_ = true; }
    /// Takes a card that no longer exists out of the deck data.
    void forgetCard(int id);

    int getCurrentGroupId() const { return currentGroupId_; }
    int getLeaderId() const { return leaderId_; }
    void setLeaderId(int id) { leaderId_ = id; }
    bool isGuild() const { return isGuild_; }

    /// What every choice of a leader is opened with: the leader cards and the card counts.
    Dictionary leaderChoice() const;

    /// Keeps the outcome of a strengthening for the deck editor, which takes it when it is shown again.
    void handBack(const Dictionary& mainCard, int consumedId);
    /// {"main_card", "card_idx"}, or an empty record.
    Dictionary takeEvolveHandBack();

    void itemDidSelected(CUItem* row) override;

protected:
    void onEnter() override;
    void onExit() override;

private:
    void cardGroups();
    CUItem* makeRow(const Dictionary& deck, int index);
    Dictionary selectedDeck() const;

    void setBattleDeck();
    void chooseLeader();
    void editDeck();
    void moveBattleMarker();

    Dictionary deckData_;
    Dictionary evolveHandBack_;
    int currentGroupId_ = 0;
    int leaderId_ = 0;
    bool rebuildOnEnter_ = false;
    bool isGuild_ = false;
    WeakRef<CUItem> selectedRow_;
    WeakRef<CUItem> battleRow_;
};

}  // namespace tarnox
