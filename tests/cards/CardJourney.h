#pragma once

#include <algorithm>

#include "Helper/NativeCache.h"
#include "Helper/Routes.h"
#include "cards/CardDetail.h"
#include "cards/CardItem.h"
#include "engine/scene/Director.h"
#include "tests/support/Journey.h"

namespace tarnox {

/// A veteran who owns a king, a battle deck of three cards, and whatever the test adds.
class CardJourney : public Journey {
protected:
    // Template ids.
    static constexpr int PIKEMAN = 201;
    static constexpr int ARCHER = 202;
    static constexpr int KNIGHT = 205;
    static constexpr int DUELLIST = 206;
    static constexpr int PALADIN = 207;

    CardJourney() {
        std::erase_if(me.cards, [this](const practice::OwnedCard& card) { return card.id != king; });
        me.battleDeck().cards = deck = {own(203), own(220), own(215)};
    }

    int own(int cid, int color = 0) { return me.addCard(cid, color).id; }
    bool owns(int id) const { return std::ranges::count(me.cards, id, &practice::OwnedCard::id) > 0; }

    static Look cell(int id) {
        return Look::where("card " + cardKey(id), [id](const Node& node) {
            const auto* item = dynamic_cast<const CardItem*>(&node);
            return item && item->getCardId() == id && item->hasPicture();
        });
    }
    static Look button(const std::string& name) { return image("Res/btn/common_btn_" + name + ".png"); }

    /// Waits until a success has been played and its card detail may be closed.
    Player& admire() { return player.waitFor(image("effect/particle/hongxue_0.plist")).wait(2.2f); }
    Player& closeDetail() { return player.tap(Point(400, 30)); }

    const Look back = image("Res/btn/main_btn_back.png");
    const Look yes = image("Res/pop/pop_btn_ok.png");
    const Look no = image("Res/pop/pop_btn_cancel.png");

    practice::Player& me = server.player();
    const int king = me.battleDeck().king;
    std::vector<int> deck;
};

}  // namespace tarnox
