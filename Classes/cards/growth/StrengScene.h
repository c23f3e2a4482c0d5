#pragma once

#include "cards/CardFacts.h"
#include "engine/scene/Layer.h"

namespace tarnox {

class GrowthStore;
class StrengButtomInfo;

/// The growth hub with its four entries: strengthen, variation, resolve and sell. It makes the store that the growth
/// screens share. Opened from the deck editor it has no entries, and holds the strengthening of that one card.
class StrengScene : public Layer {
public:
    static Scene* scene();
    /// `choice` is the reply of card/choose_evolve_card for the editor's card.
    static Scene* scene(bool isNormal, const Dictionary& choice);
    static StrengScene* create();
    static StrengScene* create(bool isNormal, const Dictionary& choice);
    bool init();
    bool init(bool isNormal, const Dictionary& choice);

    static StrengScene* getInstance();
    /// The store of that instance; an empty one when there is none.
    static GrowthStore* currentStore();

protected:
    void onEnter() override;
    void onExit() override;

private:
    /// The lock of an entry.
    struct Lock {
        bool closed;
        std::string tip;
        /// The feature guide that introduces the entry.
        int guide;
    };

    Node* addEntry(int index, std::string_view key, std::string_view icon, void (StrengScene::*action)(),
                   const std::optional<Lock>& lock = {});

    void cardEvole() { askForMainCards(false); }
    void cardTop() { askForMainCards(true); }
    void cardSplit();
    void cardSale();
    void askForMainCards(bool variation);

    void onCompletedCallbackEvo(Dictionary reply);
    void onCompletedCallbackSplit(Dictionary reply) { completedCall(reply, CardScreen::Resolve); }
    void onCompletedCallbackSell(Dictionary reply) { completedCall(reply, CardScreen::Sell); }
    void completedCall(const Dictionary& reply, CardScreen type);

    Ref<GrowthStore> store_;
    // Only the hub has these.
    StrengButtomInfo* bottomInfo_ = nullptr;
    Node* strengthenBadge_ = nullptr;
    Node* variationBadge_ = nullptr;
};

}  // namespace tarnox
