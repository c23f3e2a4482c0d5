/*
 * Draws one card at one of three sizes and reads the finger on it. A picture is made only on
 * demand and can be dropped while the record, the id and the chosen state stay. A touch starts
 * undecided and becomes a scroll or a drag by its direction; only drags reach the delegate's move
 * call, and a touch that hardly moved opens the detail popup. The cell listens for touches by
 * itself only after joinRow.
 */
#include "cards/CardItem.h"

#include <cmath>

#include "cards/CardDetail.h"
#include "engine/ui/ScrollView.h"
#include "widget/Card.h"
#include "widget/Kit.h"

namespace tarnox {
namespace {

constexpr int PRIORITY = -1;
constexpr int PICTURE_TAG = 179;
constexpr int IN_DECK_TAG = 334;
constexpr int CHOSEN_TAG = 337;
constexpr int MARK_Z = 2;
constexpr float MIDDLE_SCALE = 1.4f;
constexpr float TAP_DISTANCE = 10;
constexpr float DECIDING_WIDTH = 5;

}  // namespace

CardItem* CardItem::create(Dictionary card, CardScreen sceneType) {
    return make<CardItem>(card, sceneType);
}

bool CardItem::init(Dictionary card, CardScreen sceneType) {
    card_ = card;
    cardId_ = card.getInt("id");
    sceneType_ = sceneType;
    setAnchorPoint(anchors::CENTER);
    setContentSize({10, 10});
    return true;
}

void CardItem::setCard(Dictionary card) {
    card_ = card;
    dropPicture();
}

void CardItem::joinRow(Row row, ScrollView* scrollView, WeakRef<CardItemDelegate> delegate) {
    row_ = row;
    scrollView_ = scrollView;
    delegate_ = std::move(delegate);
    // The carousel handles the touches on its cells by itself.
    listenForTouches(PRIORITY, false);
}

// ---- Pictures ----

bool CardItem::hasPicture() const {
    return getChildByTag(PICTURE_TAG) != nullptr;
}

void CardItem::smlCardItem() {
    if (!hasPicture()) showPicture(Card::createBattleCard(card_), 1, SizeKind::Small);
}

void CardItem::midCardItem() {
    if (!hasPicture()) showPicture(Card::createBattleCard(card_), MIDDLE_SCALE, SizeKind::Middle);
}

void CardItem::bigCardItem() {
    if (hasPicture()) return;
    showPicture(Card::createCard(card_), 1, SizeKind::Big);
    // The mark needs the picture in place. Drawing it here brings it back for a cell that was
    // chosen before its picture was dropped.
    showChosenMark();
    if (sceneType_ == CardScreen::MainCard && card_.getInt("group") > 0) showIndeck();
}

void CardItem::showPicture(Node* picture, float scale, SizeKind kind) {
    sizeKind_ = kind;
    // The size comes first, as center() is taken from it: a picture 100 wide at scale 1.4 makes
    // the cell 140 wide.
    setContentSize(picture->getContentSize() * scale);
    place(*this, picture, {.at = center(), .scale = scale * picture->getScale(), .tag = PICTURE_TAG});
}

void CardItem::setSelected() {
    if (sceneType_ != CardScreen::Sell && sceneType_ != CardScreen::Resolve) return;
    selected_ = !selected_;
    showChosenMark();
}

void CardItem::showChosenMark() {
    removeChildByTag(CHOSEN_TAG);
    if (!selected_ || !hasPicture()) return;
    Sprite* mark = addSprite(*this, "Res/common/common_card_selected.png", {.z = MARK_Z, .tag = CHOSEN_TAG});
    mark->setPosition(at(1, 1) - mark->at(0.2, 0.2));
}

void CardItem::showIndeck() {
    Sprite* flag = addSprite(*this, "Res/evo/evo_flag_indeck.png", {.z = MARK_Z, .tag = IN_DECK_TAG});
    flag->setPosition(at(1, 1) - flag->at(0.2, 2));
}

// ---- Touches ----

bool CardItem::isPinnedByGuide() const {
    return row_ == Row::Deck && Seams::isGuide();
}

bool CardItem::touchBegan(const Touch& touch) {
    if (!containsWorldPoint(touch.getLocation())) return false;
    moved_ = false;
    dragMode_ = DragMode::Undecided;
    if (const auto delegate = delegate_.lock()) delegate->cardTouchBegin(this);
    return true;
}

void CardItem::touchMoved(const Touch& touch) {
    if (isPinnedByGuide()) return;
    // Measured on the screen: within a row that follows the finger, a slow scroll would look like a tap.
    moved_ = moved_ || touch.getDistance() > TAP_DISTANCE;
    const auto delegate = delegate_.lock();
    if (!moved_ || !delegate) return;

    const Point way = touch.getLocation() - touch.getStartLocation();
    // The movement that decides only sets the mode; the delegate hears from the next one on.
    if (dragMode_ == DragMode::Drag) {
        if (scrollView_) scrollView_->setTouchEnabled(false);
        delegate->cardTouchMoved(this, touch);
    } else if (dragMode_ == DragMode::Undecided && std::abs(way.x) > DECIDING_WIDTH) {
        // Mostly sideways means scroll: measured from the start, (12, 5) scrolls since 12 > 10,
        // and (12, 8) drags since 12 < 16. The choice holds until the next touch begins.
        dragMode_ = std::abs(way.x) > 2 * std::abs(way.y) ? DragMode::Scroll : DragMode::Drag;
    }
}

void CardItem::touchEnded(const Touch& touch) {
    // Comes before the early returns, so that the scroll view is switched on again whether or not
    // this was a tap.
    touchCancelled(touch);
    if (moved_ || !isRunning() || !containsWorldPoint(touch.getLocation())) return;
    if (row_ == Row::Spare && Seams::isGuide()) return;
    // CardDetail reads both from the record to choose its buttons, so they must be set before it
    // is shown.
    card_.set("scene_type", sceneType_).set("card_type", sizeKind_);
    CardDetail::show(*this);
}

void CardItem::touchCancelled(const Touch&) {
    if (scrollView_) scrollView_->setTouchEnabled(true);
}

}  // namespace tarnox
