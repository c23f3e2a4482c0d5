/*
 * Shows the translated arena rules as one long label inside a scroll view on a panel. The back
 * button pops the scene, which returns to whatever pushed it.
 */
#include "battle/arena/ArenaRuleLayer.h"

#include "engine/ui/ScrollView.h"
#include "widget/Kit.h"

namespace tarnox {
namespace {

constexpr int BACK_PRIORITY = -20;

}  // namespace

Scene* ArenaRuleLayer::scene() {
    return Scene::create(create());
}

ArenaRuleLayer* ArenaRuleLayer::create() {
    return make<ArenaRuleLayer>();
}

bool ArenaRuleLayer::init() {
    addSubPageFrame(*this, "Res/title/title_rule.png");
    CUTools::backButton(this, {this, &ArenaRuleLayer::onBack}, BACK_PRIORITY);

    Sprite* panel = addSprite(*this, "Res/user/common_panel_bg_a.png", {.at = onScreen(0.48, 0.5)});
    // Wrapped to the same nine tenths of the panel's width that the scroll view gets, so the text
    // has to scroll only up and down.
    Label* rules = makeLabel(tr("Arena_arena_rule"), verdana(20).wrapped(0.9 * panel->width(), Align::Left));
    // The top, whatever the length of the text in the player's language.
    place(*panel, ScrollView::create(panel->getContentSize() * 0.9f, rules), {.at = Point(20, 20)})->scrollToTop();
    return true;
}

void ArenaRuleLayer::onBack() {
    Director::shared().popScene();
}

}  // namespace tarnox
