/*
 * Lays the numbered rule texts on a framed page, which takes touches until its back button removes
 * it.
 */
#include "shop/events/BossBattleRuleLayer.h"

#include "widget/Kit.h"

namespace tarnox {
namespace {

constexpr int BACK_PRIORITY = -20;
constexpr int TOUCH_PRIORITY = -10;
constexpr TextStyle TEXT = verdana(18);
/// Each line's distance below the first, in its heights: blank lines follow the second and the fourth.
constexpr double LINE_STEPS[] = {0, 1, 3, 4, 6, 7, 8};

}  // namespace

BossBattleRuleLayer* BossBattleRuleLayer::create() {
    return make<BossBattleRuleLayer>();
}

bool BossBattleRuleLayer::init() {
    listenForTouches(TOUCH_PRIORITY, true);
    addSubPageFrame(*this, "Res/title/title_rule.png");
    CUTools::backButton(this, {this, &BossBattleRuleLayer::onBack}, BACK_PRIORITY);
    Sprite* panel = addSprite(*this, "Res/user/common_panel_bg_a.png", {.at = onScreen(0.48, 0.5)});
    const Point first(panel->getPositionX() - panel->width() / 2 + 30,
                      panel->getPositionY() + panel->height() / 2 - 30);
    float lineHeight = 0;
    // The table sets how many texts there are: entry i shows Activity_tips followed by i + 1, so a
    // new line needs both a step and a text.
    for (std::size_t i = 0; i < std::size(LINE_STEPS); ++i) {
        Label* line = makeLabel(tr(format("Activity_tips%d", static_cast<int>(i + 1))), TEXT);
        // The first line's height serves for all, which keeps the spacing even. At 20 high, the
        // third line starts 1.1 * 20 * 3 = 66 below the first.
        if (i == 0) lineHeight = line->height();
        place(*this, line,
              {.at = Point(first.x, first.y - 1.1 * lineHeight * LINE_STEPS[i]), .anchor = anchors::TOP_LEFT});
    }
    return true;
}

bool BossBattleRuleLayer::touchBegan(const Touch&) {
    return true;
}

void BossBattleRuleLayer::onBack() {
    removeFromParent();
}

}  // namespace tarnox
