/*
 * Draws the panel with the card, magic and slot counters and passes the number of free slots on to
 * the player state. The deck row reaches the panel through getInstance(), a weak reference that
 * the newest panel takes over. setOpenCount() only stores its number, so setCardCount() must
 * follow for it to show.
 */
#include "cards/decks/GroupInfo.h"

#include "widget/Kit.h"

namespace tarnox {
namespace {

constexpr TextStyle COUNT_STYLE = verdana(26, {166, 200, 227});
constexpr int CARDS_TAG = 11;
constexpr int MAGIC_TAG = 12;
constexpr int SLOTS_TAG = 13;

WeakRef<GroupInfo> instance;

}  // namespace

GroupInfo* GroupInfo::create() {
    return make<GroupInfo>();
}

GroupInfo* GroupInfo::getInstance() {
    return instance;
}

bool GroupInfo::init() {
    instance = this;
    Sprite* panel = addSprite(*this, "Res/group/group_cards_info.png", {.anchor = anchors::BOTTOM_LEFT});
    // Must come before the calls of at(), which place the icons and labels as shares of this size.
    setContentSize(panel->getContentSize());
    setAnchorPoint(anchors::TOP_LEFT);

    addSprite(*panel, "Res/group/group_card_type_1.png", {.at = at(0.21, 0.59), .scale = 0.7});
    addSprite(*panel, "Res/group/group_card_type_2.png", {.at = at(0.40, 0.59), .scale = 0.7});
    addSprite(*panel, "Res/evo/evo_card_icon.png", {.at = at(0.60, 0.59), .scale = 0.8})->setScaleY(0.9f);
    cards_ = addLabel(*panel, "0", COUNT_STYLE, {.at = at(0.27, 0.58), .tag = CARDS_TAG});
    magic_ = addLabel(*panel, "0", COUNT_STYLE, {.at = at(0.47, 0.58), .tag = MAGIC_TAG});
    slots_ = addLabel(*panel, "0/0", COUNT_STYLE, {.at = at(0.65, 0.60), .anchor = anchors::LEFT, .tag = SLOTS_TAG});
    return true;
}

// With 10 open slots and 4 cards the labels read "4" and "4/10", and the player state gets 6.
void GroupInfo::setCardCount(int count) {
    cards_->setString(format("%d", count));
    slots_->setString(format("%d/%d", count, openCount_));
    playerState().setCardNestCount(openCount_ - count);
}

void GroupInfo::setMagicCount(int count) {
    magic_->setString(format("%d", count));
}

}  // namespace tarnox
