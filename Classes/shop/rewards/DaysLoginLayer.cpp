/*
 * Lays the month's sign-in rewards over a dimmed screen and closes at the first touch. Setting up
 * the view places the calendar sheet, then fills it from its top left corner with one icon per
 * day. Days already signed get a stamp, and the latest of them gets it with an animation. Nothing
 * is kept between calls, so the layer is built once from its data.
 */
#include "shop/rewards/DaysLoginLayer.h"

#include <algorithm>

#include "widget/Kit.h"

namespace tarnox {
namespace {

constexpr int TOUCH_PRIORITY = -50;
constexpr int DAYS_IN_A_ROW = 8;
/// The calendar's sheet has room for a month, and no more.
constexpr int LONGEST_MONTH = 31;
constexpr Color4 DIMMER{0, 0, 0, 200};

Sprite* makeRewardIcon(const Dictionary& reward) {
    const int type = reward.getInt("t");
    return type == GAIN_CARD ? CUTools::GetIcon(reward.getString("i"), 0, reward.getInt("v"))
                             : CUTools::GetResIcon(type, reward.getInt("v"), reward.getString("i"));
}

}  // namespace

DaysLoginLayer* DaysLoginLayer::create(Dictionary data) {
    return make<DaysLoginLayer>(data);
}

bool DaysLoginLayer::init(Dictionary data) {
    listenForTouches(TOUCH_PRIORITY, true);
    setUpViews(data.getDictionary("signin_info"));
    return true;
}

void DaysLoginLayer::setUpViews(const Dictionary& month) {
    addChild(ColorLayer::create(DIMMER));
    addSprite(*this, "Res/user/user_award_box.png", {.at = screenCenter()});
    const Sprite* calendar = addSprite(*this, "Res/user/user_award_calendar.png", {.at = screenCenter()});
    addSprite(*this, format("Res/user/user_award_title_monthly_%d.png", month.getInt("m", 1)),
              {.at = above(*calendar, 20)});
    const Rect sheet = calendar->boundingBox();
    addDays(month, {sheet.minX() + 14, sheet.maxY() - 12});
}

void DaysLoginLayer::addDays(const Dictionary& month, Point origin) {
    const std::vector<Value> days = month.getArray("sginin");
    const int signedDays = month.getInt("num");
    const auto shown = static_cast<int>(std::min<std::ptrdiff_t>(std::ssize(days), LONGEST_MONTH));
    for (int day = 0; day < shown; ++day) {
        // Each day is itself a list, and its first element is the reward.
        Sprite* icon = makeRewardIcon(days[day][0].asDictionary());
        const int row = day / DAYS_IN_A_ROW;
        // The offset is counted in the icon's own size, eight to a row: day index 10 falls in
        // column 2 of row 1, so two icon widths right and one height down.
        place(*this, icon, {.at = origin + icon->at(day % DAYS_IN_A_ROW, -row), .anchor = anchors::TOP_LEFT});
        // With 5 days signed, indexes 0 to 4 are stamped and index 4 gets the animation; with 0,
        // none is.
        if (day >= signedDays) continue;
        // Above the later days, which the stamp covers while it comes down.
        Sprite* stamp = addSprite(*this, "Res/user/user_award_stamp.png", {.at = icon->boundingBox().center(), .z = 1});
        if (day == signedDays - 1) getSealAnimate(*stamp);
    }
}

void DaysLoginLayer::getSealAnimate(Node& stamp) {
    constexpr float FALL = 0.9f;
    const auto nudge = [](float x) { return act::moveBy(0.05f, {x, 0}); };
    stamp.setScale(2);
    stamp.setOpacity(0);
    stamp.runAction(act::fadeIn(FALL));
    // Runs alongside the fade, so the stamp shrinks from double size while it appears. The four
    // nudges add up to 0, which leaves it exactly where it was placed.
    stamp.runAction(
        act::sequence({act::easeExponentialIn(act::scaleTo(FALL, 1)), nudge(-2), nudge(2), nudge(2), nudge(-2)}));
}

bool DaysLoginLayer::touchBegan(const Touch&) {
    // This may destroy the layer, so no member may be touched after it.
    removeFromParent();
    return true;
}

}  // namespace tarnox
