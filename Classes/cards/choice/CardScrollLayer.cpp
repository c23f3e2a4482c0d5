/*
 * Moves a row of cards past a fixed focus by changing the layer's own x position: at 0 the first
 * card is in focus, and each further pitch_ to the left brings the next one. A touch runs through
 * the states of Motion: a tap scrolls to a card and toggles its selection, a drag moves the row
 * and may let it coast. Both end in resetCard, which settles the row on a whole card and tells the
 * delegate.
 */
#include "cards/choice/CardScrollLayer.h"

#include <algorithm>
#include <cmath>

#include "cards/CardDetail.h"
#include "cards/CardItem.h"
#include "engine/scene/SpriteBatch.h"
#include "widget/Kit.h"

namespace tarnox {
namespace {

constexpr std::string_view BACK_IMAGE = "Res/group/group_card_default_big.png";
constexpr int PRIORITY = -1;
constexpr int DETAIL_PRIORITY = -2;
constexpr int DETAIL_TAG = 133;

constexpr float BIG_SCALE = 0.9f;
constexpr float SMALL_SCALE = 0.45f;
constexpr int DRAWN_AFTER_FOCUS = 6;

constexpr float TAP_DISTANCE = 10;
constexpr float DRAG_GEARING = 2;
/// Beyond this share of the way to the next card, the row snaps on.
constexpr float SNAP_SHARE = 0.3f;
constexpr float INERTIA_SHARE = 0.1f;
constexpr float INERTIA_DECAY = 0.6f;
constexpr float INERTIA_END = 4;
constexpr float AUTO_SCROLL_STEP = 50;

}  // namespace

CardScrollLayer* CardScrollLayer::create(CardScreen selectType, WeakRef<CardScrollDelegate> delegate) {
    return make<CardScrollLayer>(selectType, std::move(delegate));
}

bool CardScrollLayer::init(CardScreen selectType, WeakRef<CardScrollDelegate> delegate) {
    selectType_ = selectType;
    delegate_ = std::move(delegate);
    cardSize_ = Sprite::create(BACK_IMAGE)->getContentSize();
    const float small = SMALL_SCALE * cardSize_.width;
    pitch_ = 1.1f * small;
    // Leaves room for the large size of the focus. For a card 200 wide, pitch_ is 99 and secondX_
    // is 189: the focus reaches from 9 to 189, the next card from 198 to 288.
    secondX_ = BIG_SCALE * cardSize_.width / 2 + pitch_;
    listenForTouches(PRIORITY, false);
    return true;
}

void CardScrollLayer::initItems(const Dictionary& data) {
    // reloadCards has to follow before the row is used again, since currentIndex_ and the children
    // still belong to the former cells.
    items_.clear();
    for (const char* key : {"card_list", "hidden_list"}) {
        const Value list = data.get(key);
        for (const Member& card : list.members()) {
            if (card.value.isObject()) items_.emplace_back(CardItem::create(card.value.asDictionary(), selectType_));
        }
    }
}

void CardScrollLayer::reloadCards(Cells sorted) {
    // Ends a drag or a scheduled movement first; its next step would otherwise act on the new row,
    // which may be empty.
    stopMotion();
    removeAllChildren();
    items_ = std::move(sorted);
    currentIndex_ = 0;
    setPositionX(0);
    setContentSize({secondX_ + pitch_ * (cardCount() - 1), SMALL_SCALE * cardSize_.height});

    slotBatch_ = addChild(SpriteBatch::create(BACK_IMAGE));
    for (int index = 0; index < cardCount(); ++index) {
        // Slot and card share their index and place. resetCardScale relies on the batch's children
        // having the order of items_.
        for (Node* node : std::initializer_list<Node*>{slotBatch_->addSprite(), addChild(items_[index], index + 1)}) {
            node->setAnchorPoint(anchors::BOTTOM_RIGHT);
            node->setPosition(secondX_ + pitch_ * index, 0);
        }
    }
    resetCardScale(0);
    cardZoom();
}

// ---- The focus ----

CardItem* CardScrollLayer::focusCard() const {
    return items_.empty() ? nullptr : items_[currentIndex_].get();
}

float CardScrollLayer::progress() const {
    return -getPositionX() / pitch_;
}

void CardScrollLayer::layerMove(float x) {
    const float end = -pitch_ * (cardCount() - 1);
    // Stays set until the next touch begins, so a drag that has once met an end does not coast.
    atEdge_ = atEdge_ || x > 0 || x <= end;
    setPositionX(std::clamp(x, end, 0.0f));

    // With a pitch of 100, x = -250 is a progress of 2.5: card 2 keeps the focus and 0.5 goes to
    // the scaling, which draws cards 2 and 3 equally large at 0.675.
    const int before = std::exchange(currentIndex_, std::min(static_cast<int>(progress()), cardCount() - 1));
    resetCardScale(progress() - currentIndex_);
    if (currentIndex_ != before) cardZoom();
}

void CardScrollLayer::resetCardScale(float towardsNext) {
    for (int index = 0; index < cardCount(); ++index) {
        const int distance = index - currentIndex_;
        const float growth = distance == 0 ? 1 - towardsNext : distance == 1 ? towardsNext : 0;
        const float scale = std::lerp(SMALL_SCALE, BIG_SCALE, growth);
        slotBatch_->getChildren()[index]->setScale(scale);
        items_[index]->setScale(scale);
        // With card 3 in focus, cards 3 to 9 hold their pictures.
        if (distance >= 0 && distance <= DRAWN_AFTER_FOCUS) {
            items_[index]->bigCardItem();
        } else {
            items_[index]->dropPicture();
        }
    }
}

void CardScrollLayer::resetCard() {
    stopMotion();
    // A progress of 2.25 gives ceil(1.95) = 2 and one of 2.4 gives ceil(2.1) = 3. The share counts
    // from the left card in both directions, so dragging back from 3 to 2.8 returns to 3.
    currentIndex_ = std::clamp(static_cast<int>(std::ceil(progress() - SNAP_SHARE)), 0, cardCount() - 1);
    setPositionX(-pitch_ * currentIndex_);
    resetCardScale(0);
    cardZoom();
    if (const auto delegate = delegate_.lock()) delegate->scrollEnded();
}

void CardScrollLayer::cardZoom() {
    // The button is a child of the card that had the focus, so it is taken off there before the
    // new card gets one.
    if (detailButton_) detailButton_->removeFromParent();
    if (CardItem* card = focusCard()) cardDetailIcon(*card);
    if (const auto delegate = delegate_.lock()) delegate->cardZoom(focusCard());
}

void CardScrollLayer::cardDetailIcon(CardItem& card) {
    const auto showDetail = [&card] { CardDetail::show(card.getCard()); };
    detailButton_ = addImageButton(card, "Res/group/group_card_detail_icon.png", {&card, showDetail}, DETAIL_PRIORITY,
                                   {.at = card.at(0.2, 0.3), .tag = DETAIL_TAG});
    detailButton_->setTitle(tr("Streng_click_to_detail"), "Verdana", 24)->setAnchorPoint({0.3, 0.5});
}

// ---- Touches ----

bool CardScrollLayer::touchBegan(const Touch& touch) {
    if (items_.empty() || motion_ != Motion::Resting) return false;
    const Point point = touch.getLocation();
    // The layer is only as high as a small card, so the parts of the focus that stick out are
    // tested separately.
    if (!containsWorldPoint(point) && !focusCard()->containsWorldPoint(point)) return false;
    motion_ = Motion::Touched;
    startX_ = getPositionX();
    atEdge_ = false;
    return true;
}

void CardScrollLayer::touchMoved(const Touch& touch) {
    // There is no way back to Touched: a finger that returns to its start still ends a drag and
    // selects nothing.
    if (motion_ == Motion::Touched && touch.getDistance() > TAP_DISTANCE) motion_ = Motion::Dragged;
    if (motion_ != Motion::Dragged) return;
    dragDelta_ = DRAG_GEARING * (touch.getLocation().x - touch.getStartLocation().x);
    layerMove(startX_ + dragDelta_);
}

void CardScrollLayer::touchEnded(const Touch& touch) {
    if (motion_ == Motion::Touched) {
        // Each card after the first ends one pitch_ further right, so a point up to one pitch_
        // beyond secondX_ gives 1, the second card. The layer's own coordinates already include
        // how far the row has moved.
        autoScroll(static_cast<int>(std::ceil((convertToNodeSpace(touch.getLocation()).x - secondX_) / pitch_)));
    } else if (motion_ == Motion::Dragged && !atEdge_) {
        motion_ = Motion::Coasting;
        schedule(&CardScrollLayer::inertia);
    } else {
        touchCancelled(touch);
    }
}

void CardScrollLayer::touchCancelled(const Touch&) {
    if (motion_ == Motion::Touched || motion_ == Motion::Dragged) resetCard();
}

// ---- Moving by itself ----

void CardScrollLayer::stopMotion() {
    motion_ = Motion::Resting;
    unscheduleAll();
}

void CardScrollLayer::inertia() {
    // From a dragDelta_ of 200 the steps are 20, 12, 7.2 and so on; after eight of them the rest
    // is below INERTIA_END and the row has moved about 49.
    layerMove(getPositionX() + INERTIA_SHARE * dragDelta_);
    dragDelta_ *= INERTIA_DECAY;
    if (atEdge_ || std::abs(dragDelta_) <= INERTIA_END) resetCard();
}

void CardScrollLayer::autoScroll(int target) {
    // The lower bound keeps the row from scrolling back. A tap on the focus itself has its present
    // place as target, so the first step already arrives and selects.
    targetX_ = -pitch_ * std::clamp(target, currentIndex_, cardCount() - 1);
    motion_ = Motion::AutoScrolling;
    schedule(&CardScrollLayer::autoScrollStep);
    autoScrollStep();
}

void CardScrollLayer::autoScrollStep() {
    if (const float next = getPositionX() - AUTO_SCROLL_STEP; next > targetX_) return layerMove(next);
    setPositionX(targetX_);
    resetCard();
    focusCard()->setSelected();
    // resetCard has reported the end before the selection changed, so the delegate is told again
    // and can count the new state.
    if (const auto delegate = delegate_.lock()) delegate->scrollEnded();
}

}  // namespace tarnox
