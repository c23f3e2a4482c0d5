/*
 * Lays a panel over a dimmed screen and fills it from one reply. The upper part gives the player's
 * rank, level and present gold; below it three lines pair a condition with the gold it would
 * bring. Positions are fractions of the panel's size, so the layout follows the picture. The layer
 * removes itself, either by its button or by a touch outside the panel.
 */
#include "battle/arena/CheckAwardLayer.h"

#include "widget/Kit.h"

namespace tarnox {
namespace {

constexpr int TOUCH_PRIORITY = -6;
constexpr int BUTTON_PRIORITY = -7;
constexpr Color4 DIMMER{0, 0, 0, 125};
constexpr TextStyle HEADING = verdana(28, palette::ORANGE);
constexpr TextStyle BODY = verdana(24, palette::LIGHT_BLUE);
constexpr std::string_view COIN = "Res/res/resource_coin.png";

}  // namespace

CheckAwardLayer* CheckAwardLayer::create(Dictionary data) {
    return make<CheckAwardLayer>(data);
}

bool CheckAwardLayer::init(Dictionary data) {
    listenForTouches(TOUCH_PRIORITY, true);
    addChild(ColorLayer::create(DIMMER));
    // Must exist before setup runs, since onPanel measures on it and the labels become its
    // children.
    panel_ = addSprite(*this, "Res/arena/arena_exchange_reward_bg.png", {.at = screenCenter()});
    setup(data);
    addImageButton(*panel_, "Res/arena/arena_exchange_reward_btn.png", {this, &CheckAwardLayer::onCloseBtn},
                   BUTTON_PRIORITY, {.at = onPanel(0, -0.4)})
        ->setZoomOnTouchDown(true);
    return true;
}

void CheckAwardLayer::setup(const Dictionary& data) {
    const Dictionary own = data.getDictionary("user_gain");
    addLabel(*panel_, tr("Arena_my_rank", own.getInt("ranking")), HEADING, {.at = onPanel(-0.25, 0.3)});
    addLabel(*panel_, tr("Arena_my_level", own.getInt("level")), HEADING, {.at = onPanel(0.25, 0.3)});
    addLabel(*panel_, tr("Arena_reward_note"), BODY, {.at = onPanel(0, 0.19)});
    addGold(*addSprite(*panel_, COIN, {.at = onPanel(-0.06, 0.1)}), own);

    const Dictionary nextRank = data.getDictionary("prep_gain");
    const Dictionary nextLevel = data.getDictionary("level_gain");
    addLabel(*panel_, tr("Arena_reward_condition"), BODY, {.at = onPanel(0, -0.03)});
    // The first line is for rank 1 whatever the reply says; the two below take their rank or level
    // from the same record as their gold.
    addRewardLine(-0.13, tr("Arena_rank_levelup", 1), data.getDictionary("first_gain"));
    addRewardLine(-0.2, tr("Arena_rank_levelup", nextRank.getInt("ranking")), nextRank);
    addRewardLine(-0.27, tr("Arena_levelup", nextLevel.getInt("level")), nextLevel);
}

void CheckAwardLayer::addRewardLine(double y, const std::string& condition, const Dictionary& reward) {
    addLabel(*panel_, condition, BODY, {.at = onPanel(-0.25, y)});
    const Label* earns = addLabel(*panel_, tr("Arena_gain"), BODY, {.at = onPanel(0.03, y)});
    // Placed from the right edge of the word before it, so a longer translation pushes the coin
    // and the amount along instead of running under them.
    addGold(*addSprite(*panel_, COIN, {.at = rightOf(*earns), .anchor = anchors::LEFT}), reward);
}

void CheckAwardLayer::addGold(Sprite& coin, const Dictionary& reward) {
    addLabelAfter(coin, format("%d", reward.getInt("gold")), BODY);
}

Point CheckAwardLayer::onPanel(double x, double y) const {
    // For example, onPanel(-0.25, 0.3) becomes at(0.25, 0.8): a quarter of the way across and four
    // fifths of the way up.
    return panel_->at(0.5 + x, 0.5 + y);
}

bool CheckAwardLayer::touchBegan(const Touch& touch) {
    // A touch on the panel itself leaves it open.
    if (!panel_->containsWorldPoint(touch.getLocation())) removeFromParent();
    return true;
}

void CheckAwardLayer::onCloseBtn() {
    removeFromParent();
}

}  // namespace tarnox
