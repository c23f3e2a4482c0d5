#pragma once

#include "battle/BattleReport.h"
#include "battle/BattleScene.h"
#include "battle/CardBit.h"
#include "engine/base/Notifications.h"
#include "engine/data/Settings.h"
#include "engine/scene/Director.h"
#include "server/world/CardRecord.h"
#include "tests/support/Battles.h"
#include "widget/Card.h"

namespace tarnox {

using practice::Record;

/// Keeps what is posted under one name.
class Listener : public Object {
public:
    explicit Listener(std::string_view name) {
        Notifications::observe(name, {this, [this](const Payload& payload) { heard.push_back(payload.data); }});
    }

    std::vector<Dictionary> heard;
};

/// Journeys on the battle screen, with decks written out by hand.
class Battlefield : public Journey {
protected:
    using Deck = std::vector<Record>;

    /// A card of the catalogue with other numbers, and without skills.
    static Record fighter(int cid, int cost, int attack, int health) {
        Record card = practice::cardRecord(cid);
        for (const char* skill : {"skill_a", "skill_b", "skill_c", "skill_d"}) card.removeMember(skill);
        card.add({{"cost", cost}, {"atk", attack}, {"hp", health}, {"wave", 1}});
        return card;
    }
    static Record king(int health, int cid = 101) { return fighter(cid, 0, 0, health); }

    /// The set-up of the first stage, which is worth 120 gold and 5 experience.
    static Record stage(const Deck& mine, const Deck& enemy) {
        const practice::Gains wins{practice::Gain::gold(120), practice::Gain::experience(5)};
        return {{"battle_type", 0},
                {"my_card_stack", mine},
                {"enemy_card_stack", enemy},
                {"stage_data", {{"stage_sid", 1}, {"stage_grade", 0}}},
                {"stage_gain", {{"gain_wins", wins}}}};
    }

    static Dictionary received(const Record& record) { return Dictionary::parse(record.toStyledString()); }

    template <class Screen = BattleScene>
    Player& begin(const Record& setup) {
        server.replaceReply("battle/battle_result", {});
        player.signIn();
        return player.show(Screen::scene(received(setup)));
    }

    /// A card by its id in the catalogue, on either side.
    static Look card(int cid) {
        return Look::where("card " + std::to_string(cid), [cid](const Node& node) {
            const auto* shown = dynamic_cast<const CardBattle*>(&node);
            return shown && shown->getBattleCard().getCid() == cid;
        });
    }
    const Card& faceOf(int cid) { return dynamic_cast<CardBattle&>(player.find(card(cid))).getPicture(); }
    const Battle& model() { return player.find<BattleScene>().getBattleModel(); }

    /// The middle of one of the player's lanes.
    Point lane(int number) {
        for (const Node* node : player.find<BattleScene>().getChildren()) {
            if (dynamic_cast<const CardBit*>(node) && node->getTag() == number) return node->getPosition();
        }
        return {};
    }
    int openLanes() { return player.count(image("Res/battle/battle_fight_card_frame.png")); }
    /// Lanes that a lesson keeps closed, which must not pass for empty open ones.
    int shutLanes() { return player.count(image("Res/battle/battle_fight_card_shut.png")); }

    Player& awaitMove() { return player.waitFor(FIGHT, 60); }
    Player& play(int cid, int number) { return awaitMove().drag(card(cid), lane(number)).wait(0.5f); }
    Player& endTurn() {
        awaitMove().tapQuickly(FIGHT);
        return awaitMove();
    }
    std::size_t resultsSent() { return server.requests("battle/battle_result").size(); }

    const Look FIGHT = image("Res/battle/battle_field_fight_btn.png");
    const Look OPTIONS = image("Res/battle/battle_field_option_btn.png");
    const Ref<Listener> outcomes = make<Listener>("BATTLE_CALLBACK");
};

}  // namespace tarnox
