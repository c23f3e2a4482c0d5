/*
 * Shows the level-up notice over the running scene: a dark veil, a panel with lines of text, and a
 * sound. `create` builds the layer through `init`, which also starts listening for touches, and
 * the first touch takes the layer away and tells the observers.
 */
#include "widget/LevelLayer.h"

#include "Helper/CUTools.h"
#include "Helper/SimpleAudioEngineHelper.h"
#include "engine/base/Notifications.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "widget/Layout.h"

namespace tarnox {
namespace {

constexpr int LAYER_Z = 3;
constexpr int TOUCH_PRIORITY = -24;

}  // namespace

LevelLayer* LevelLayer::create(const Dictionary& gains) {
    // Without a running scene no layer is made and the caller gets null.
    return runningScene() ? runningScene()->addChild(make<LevelLayer>(gains), LAYER_Z) : nullptr;
}

bool LevelLayer::init(const Dictionary& gains) {
    addChild(ColorLayer::create({0, 0, 0, 200}));
    Sprite* panel = addSprite(*this, "Res/user/user_levelup.png", {.at = screenCenter()});
    const auto addLine = [panel](double y, std::string_view text, TextStyle style = verdana(20, palette::LIGHT_BLUE)) {
        addLabel(*panel, text, style, {.at = panel->at(0.5, y)});
    };
    addLine(0.73, tr("Widget_level_up_to", gains.getInt("level")), verdana(24, palette::LIGHT_BLUE));
    addLine(0.55, tr("Widget_get_effect"), verdana(20, palette::GREY));
    addLine(0.4, tr("Widget_level_up_effect", gains.getInt("hp"), gains.getInt("card_group_num")));
    // The line has a height of its own, so leaving it out moves no other line.
    if (gains.getBool("card_slot_up")) addLine(0.28, tr("Widget_card_po"));
    addLine(0.1, tr("Widget_click_continue"));

    SimpleAudioEngineHelper::broadcastEffectMusic("Audio/levelup.mp3");
    listenForTouches(TOUCH_PRIORITY, true);
    return true;
}

bool LevelLayer::touchBegan(const Touch&) {
    // Observers of the notification find the layer already off the scene. Use no member after this
    // call, as the parent may have held the last reference.
    removeFromParent();
    Notifications::post("LEVELLAYER_DEL");
    return true;
}

}  // namespace tarnox
