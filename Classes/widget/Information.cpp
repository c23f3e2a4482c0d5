/*
 * Draws a small badge around a number or a short text, stretched to fit by repeating its middle
 * piece. A badge made for a type finds its row in the counter table, listens for that row's
 * notification and reads the count afresh whenever it arrives. A badge made from a text listens to
 * nothing and changes only through setNumber. Every change ends in setup, which rebuilds all the
 * pieces.
 */
#include "widget/Information.h"

#include <cmath>

#include "Helper/NativeCache.h"
#include "engine/base/Notifications.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "widget/Layout.h"

namespace tarnox {
namespace {

constexpr float BADGE_SCALE = 0.9f;
constexpr std::string_view MIDDLE_PIECE = "Res/common/common_notify_box_middle.png";

struct Counter {
    NOTIFY_TYPE type;
    std::string_view notification;
    int (*read)();
};

// Turns a getter of the player state into a plain function, so that it fits the pointer in the
// table. The state is looked up at each call, not when the table is made.
template <auto getter>
int read() {
    return (playerState().*getter)();
}

// A type without a row here is never notified, and its count reads as 0, which hides the badge.
constexpr Counter COUNTERS[] = {
    {NOTIFY_MAIL, "MESSAGE_MAIL", read<&NativeCache::getMailCount>},
    {NOTIFY_REPORT, "MESSAGE_REPORT", read<&NativeCache::getReportCount>},
    {NOTIFY_ACHIEVE, "MESSAGE_ACHIEVE", read<&NativeCache::getAchieveCount>},
    {NOTIFY_MAIL_REPORT, "MESSAGE_MAIL_REPORT", read<&NativeCache::getMailAndReportCount>},
    {NOTIFY_CARDNEST, "MESSAGE_CARDNEST", read<&NativeCache::getCardNestCount>},
    {NOTIFY_DRAWCARD, "MESSAGE_DRAWCARD", read<&NativeCache::getDrawCardCount>},
    {NOTIFY_NEWCARD, "MESSAGE_NEWCARD", read<&NativeCache::getHasNewCard>},
    {NOTIFY_LEVELGIFT, "MESSAGE_LEVELGIFT", read<&NativeCache::getLevelGiftNum>},
    {NOTIFY_VIPGIFT, "MESSAGE_VIPGIFT", read<&NativeCache::getVipGiftNum>},
    {NOTIFY_LOGINGIFT, "MESSAGE_LOGINGIFT", read<&NativeCache::getLoginGiftNum>},
    {NOTIFY_ACTYGIFT, "MESSAGE_ACTYGIFT", read<&NativeCache::getActyGiftNum>},
    {NOTIFY_STRENGTHEN, "MESSAGE_STRENGTHEN", read<&NativeCache::getEvolveAndVariationNum>},
    {NOTIFY_ACTIVITY_SUM, "MESSAGE_ACTIVITY_SUM", read<&NativeCache::getActivityNum>},
    {NOTIFY_ACTIVITY_ONE, "MESSAGE_ACTIVITY_ONE", read<&NativeCache::getActivityOneNum>},
    {NOTIFY_ACTIVITY_TWO, "MESSAGE_ACTIVITY_TWO", read<&NativeCache::getActivityTwoNum>},
    {NOTIFY_BAGDEBRIS, "MESSAGE_BAGDEBRIS", read<&NativeCache::getBagDebrisCount>},
    {NOTIFY_FRIENDAPPLY, "MESSAGE_FRIENDAPPLY", read<&NativeCache::getFriendApplyCount>},
    {NOTIFY_FRIENDREWARD, "MESSAGE_FRIENDREWARD", read<&NativeCache::getFriendRewardCount>},
    {NOTIFY_FRIENDALLBUBBLE, "MESSAGE_FRIENDALLBUBBLE", read<&NativeCache::getFriendAllBubbleCount>},
    {NOTIFY_SYSTEMBUBBLE, "MESSAGE_SYSTEMBUBBLE", read<&NativeCache::getSystemBubbleCount>},
    {NOTIFY_SACRIFICE, "MESSAGE_SACRIFICE", read<&NativeCache::getSacrificeCount>},
};

const Counter* findCounter(NOTIFY_TYPE type) {
    for (const Counter& counter : COUNTERS) {
        if (counter.type == type) return &counter;
    }
    return nullptr;
}

}  // namespace

Information* Information::create(NOTIFY_TYPE type) {
    return make<Information>(type);
}

Information* Information::create(std::string_view text) {
    return make<Information>(text);
}

bool Information::init(NOTIFY_TYPE type) {
    // Stored first, because setNumberLabel looks the counter up by it.
    type_ = type;
    if (const Counter* counter = findCounter(type)) {
        Notifications::observe(counter->notification, {this, &Information::setNumberLabel});
    }
    setScale(BADGE_SCALE);
    setNumberLabel();
    return true;
}

bool Information::init(std::string_view text) {
    setScale(BADGE_SCALE);
    setup(text);
    return true;
}

// Leaves the visibility alone, so a 0 set here on a visible badge is shown as "0".
void Information::setNumber(int number) {
    setup(std::to_string(number));
}

void Information::setNumberLabel() {
    const Counter* counter = findCounter(type_);
    const int count = counter ? counter->read() : 0;
    setVisible(count > 0);
    // This type shows only that something is waiting, not how much; it still needs a count above 0
    // to be visible.
    setup(type_ == NOTIFY_STRENGTHEN ? "!" : std::to_string(count));
}

void Information::setup(std::string_view text) {
    removeAllChildren();
    // Made before the box, whose length depends on the label's width.
    Label* label = makeLabel(text, verdana(28));

    float width = 0;
    // The running width is both the place of the next piece and, at the end, the length of the
    // whole box.
    const auto append = [&](std::string_view image) {
        Sprite* piece = addSprite(*this, image, {.at = Point(width, 0), .anchor = anchors::BOTTOM_LEFT});
        width += piece->width();
        return piece;
    };
    const Sprite* left = append("Res/common/common_notify_box_left.png");
    // The label's width is rounded up but the quotient down: 25.3 over pieces 10 wide is 26 / 10,
    // so 2 pieces. A label narrower than one piece gets none, and the two ends meet.
    const int middles = static_cast<int>(std::ceil(label->width()) / TextureCache::get(MIDDLE_PIECE)->getSize().width);
    for (int i = 0; i < middles; ++i) append(MIDDLE_PIECE);
    append("Res/common/common_notify_box_right.png");

    setContentSize({width, left->height()});
    setAnchorPoint(anchors::CENTER);
    // Placed last, since its position is a fraction of the size set just above.
    place(*this, label, {.at = at(0.5, 0.55)});
}

}  // namespace tarnox
