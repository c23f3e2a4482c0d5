/*
 * Shortens a battle and plays it to its end: the set-up is altered in the server's reply, the
 * fight runs with two settings switched on, and the report is tapped away layer by layer. The
 * altered reply must be in place before the client asks for the battle.
 */
#include "tests/support/Battles.h"

#include <algorithm>

#include "battle/BattleReport.h"
#include "battle/BattleScene.h"
#include "engine/data/Settings.h"
#include "engine/scene/Director.h"
#include "widget/LevelLayer.h"

namespace testkit {
namespace {

using namespace tarnox;

// Counted in simulated frames, not on the wall clock.
constexpr float LONGEST_BATTLE = 1800;

/// Switches a setting on for as long as it lives.
class SwitchedOn {
public:
    explicit SwitchedOn(std::string_view key) : key_(key), before_(Settings::getBool(key)) {
        Settings::setBool(key, true);
    }
    ~SwitchedOn() { Settings::setBool(key_, before_); }

private:
    // A view, not a copy: the key must outlive the object, as string literals do.
    std::string_view key_;
    bool before_;
};

/// Cheaper than a look at the whole screen, which would take most of a battle's time.
bool reportIsOpen() {
    return std::ranges::any_of(runningScene()->getChildren(),
                               [](Node* node) { return dynamic_cast<BattleReport*>(node); });
}

}  // namespace

void rig(practice::Record& setup, Outcome outcome) {
    Json::Value& loser = setup[outcome == Outcome::Win ? "enemy_card_stack" : "my_card_stack"];
    loser.resize(1);
    loser[0]["hp"] = 1;
}

void rigBattle(practice::PracticeServer& server, const std::string& command, Outcome outcome) {
    server.editReply(command, [outcome](practice::Record& setup) { rig(setup, outcome); });
}

Player& playToReport(Player& player) {
    player.waitFor(a<BattleScene>());
    // The switches live until the report is open and settled, then the earlier values come back.
    const SwitchedOn trusteeship("TRUSTEESHIP_BATTLE");
    const SwitchedOn acceleration("ACCELERATE_BATTLE");
    player.find<BattleScene>().optionConfirm(true);
    return player.waitUntil(reportIsOpen, LONGEST_BATTLE, "the battle's report").settle();
}

Player& closeReport(Player& player) {
    const Look chest = image("Res/battle/pvp_gain_bg.png");
    const Point beside(visibleSize().width / 2, visibleSize().height - 10);
    player.waitFor(a<BattleReport>());
    // Each tap settles the screen, so every check below sees what the previous tap brought up.
    if (player.sees(chest)) player.tap(chest).waitFor(textOf("string_continue"));
    player.tap(beside);
    if (player.sees(image("Res/battle/battle_get_card.png"))) player.tap(beside);
    if (player.sees(a<LevelLayer>())) player.tap(beside);
    return player.waitUntilGone(a<BattleReport>());
}

Player& finishBattle(Player& player) {
    return closeReport(playToReport(player));
}

}  // namespace testkit
