/*
 * Shows the state and rules of a guild war and leads to the sign-up, the guard deck, the war map
 * and the results. setState is the one place that decides what the state looks like and which
 * corner button is visible; init calls it with the server's value and a successful sign-up calls
 * it again. The other buttons fetch their data first and push the next scene when the reply comes,
 * so this screen stays underneath.
 */
#include "social/guild/GuildPrewarLayer.h"

#include "Helper/Seams.h"
#include "social/guild/GuildActionLayer.h"
#include "social/guild/GuildWarMap.h"
#include "widget/CUScrollLabelTTF.h"
#include "widget/Kit.h"

namespace tarnox {
namespace {

constexpr int BACK_PRIORITY = -1;
// Lower ranks stand higher, so a test for at most this value lets the leader, 1, and officers, 2,
// through but not members, 3.
constexpr int OFFICER = 2;

struct StateLook {
    std::string_view textKey;
    Color color;
    /// The faded opacity and the seconds of each half of the pulse; 0 for none.
    int fadedOpacity;
    float halfPulse;
};

// Indexed by the value of GuildWarState, so the order here must follow the enum.
constexpr StateLook STATE_LOOKS[] = {
    {"Guild_War_State1", palette::WHITE, 0, 0},
    {"Guild_War_State2", palette::YELLOW, 150, 1.5f},
    {"Guild_War_State3", palette::GREEN, 100, 0.6f},
    {"Guild_War_State4", palette::RED, 0, 0},
};

}  // namespace

Scene* GuildPrewarLayer::scene(Dictionary data) {
    return Scene::create(create(data));
}

GuildPrewarLayer* GuildPrewarLayer::create(Dictionary data) {
    return make<GuildPrewarLayer>(data);
}

bool GuildPrewarLayer::init(Dictionary data) {
    // Kept for `attack_gid`, which joinClicked sends later.
    data_ = data;
    // Must be set before setState runs, since the sign-up button depends on it.
    memberType_ = data.getInt("member_type");
    addSubPageBackground(*this);
    CUTools::backButton(this, {this, [] { Director::shared().popScene(); }}, BACK_PRIORITY);
    Sprite* panel = addSprite(*this, "Res/guild/guild_battle_description_bg.png", {.at = screenCenter()});
    signUp_ =
        place(*this, CUButton::create({this, &GuildPrewarLayer::signUpClicked}, "Res/btn/common_btn_icon_enroll.png"),
              {.at = onScreen(0.99, 0.98)});
    // Sits on the same spot as the sign-up button. That works because the two are shown in
    // different states, so setState never leaves both visible.
    results_ = place(
        *this, CUButton::create({this, &GuildPrewarLayer::resultsClicked}, "Res/btn/common_btn_icon_guild_action.png"),
        {.at = onScreen(0.99, 0.98)});
    addImageButton(*panel, "Res/guild/guild_button_change.png", {this, &GuildPrewarLayer::changeDeckClicked},
                   ControlButton::DEFAULT_PRIORITY, {.at = panel->at(0.77, 0.55)});
    addImageButton(*panel, "Res/guild/guild_button_join.png", {this, &GuildPrewarLayer::joinClicked},
                   ControlButton::DEFAULT_PRIORITY, {.at = panel->at(0.77, 0.3)});
    const Size ruleBox(0.495 * panel->width(), 0.625 * panel->height());
    place(*panel, CUScrollLabelTTF::create(ruleBox, data.getString("war_rule"), SCROLL_LABEL_TOP),
          {.at = panel->at(0.322, 0.423)});
    state_ = addLabel(*panel, "", verdana(24), {.at = panel->at(0.5, 0.93)});
    // The number is cast unchecked and may lie outside the enum; setState copes with that.
    setState(static_cast<GuildWarState>(data.getInt("war_state")));
    return true;
}

void GuildPrewarLayer::setState(GuildWarState state) {
    const int value = static_cast<int>(state);
    // A pulse from the previous state would run on, and stopping it halfway would leave the label
    // faded, so the opacity is restored as well.
    state_->stopAllActions();
    state_->setOpacity(255);
    signUp_->setVisible(state == GuildWarState::SignUp && memberType_ <= OFFICER);
    results_->setVisible(state == GuildWarState::Ended);
    // For an unknown state both corner buttons are already hidden, and the label keeps its last
    // text and colour.
    if (value < 0 || value >= static_cast<int>(std::size(STATE_LOOKS))) return;
    const StateLook& look = STATE_LOOKS[value];
    state_->setString(tr(look.textKey));
    state_->setColor(look.color);
    if (look.halfPulse > 0) {
        // For the state Fighting the label fades from 255 to 100 in 0.6 seconds and back in
        // another 0.6, so a full pulse takes 1.2 seconds; for SignedUp it takes 3.
        state_->runAction(act::repeatForever(
            act::sequence({act::fadeTo(look.halfPulse, look.fadedOpacity), act::fadeTo(look.halfPulse, 255)})));
    }
}

// ---- Handlers ----

void GuildPrewarLayer::signUpClicked() {
    NetConnect::requestLoading(this, &GuildPrewarLayer::signUpCompletedCallback, apiRequest("guild", "join_war"));
}

void GuildPrewarLayer::signUpCompletedCallback(Dictionary reply) {
    // A refusal in the reply leaves the screen unchanged, with the sign-up button still there to
    // try again.
    if (reply.getInt("success") == 0) return;
    CUWarning::create(tr("Guild_sign_up_succeed"));
    // The new state is set locally, without asking the server again; it hides the sign-up button
    // and starts the slow yellow pulse.
    setState(GuildWarState::SignedUp);
}

void GuildPrewarLayer::changeDeckClicked() {
    NetConnect::requestLoading(
        this, [](Dictionary deck) { Director::shared().pushScene(Seams::deckScene(deck, true)); },
        apiRequest("guild", "edit_guard_card"));
}

void GuildPrewarLayer::joinClicked() {
    NetConnect::requestLoading(
        this, [](Dictionary map) { Director::shared().pushScene(GuildWarMap::scene(map)); },
        apiRequest("guild", "map_stages", {{"attack_gid", data_.getInt("attack_gid")}}));
}

void GuildPrewarLayer::resultsClicked() {
    NetConnect::requestLoading(
        this, [](Dictionary results) { Director::shared().pushScene(GuildActionLayer::scene(results)); },
        apiRequest("guild", "guild_war_result"));
}

}  // namespace tarnox
