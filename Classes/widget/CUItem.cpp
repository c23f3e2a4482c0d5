/*
 * Gives a list row its states and decides which row a touch belongs to. The state methods swap the
 * background image, recolour tagged labels and show or hide the corner marker. A touch is accepted
 * when no other row showing at that point has its centre nearer, and on release it goes either to
 * the row's button or to the row itself.
 */
#include "widget/CUItem.h"

#include <algorithm>

#include "Helper/CUTools.h"
#include "Helper/Seams.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "widget/Layout.h"
#include "widget/RowTap.h"

namespace tarnox {
namespace {

constexpr int LAST_MASKED_LABEL = 5;
constexpr int LAST_OWN_LABEL = 3;

float distanceToCenter(const Node& row, Point world) {
    return (row.worldBoundingBox().center() - world).length();
}

/// Looks at the rows of a list, whether they lie in it directly or in table cells.
bool hasRowNearer(const Node& list, Point world, float distance) {
    return std::ranges::any_of(list.getChildren(), [&](const Node* child) {
        // A CUItem is a TableViewCell as well, so this test has to come first, or a row would be
        // searched for inner rows instead of being measured. The strict comparison keeps a row
        // from losing to itself.
        if (dynamic_cast<const CUItem*>(child)) {
            return showsAt(*child, world) && distanceToCenter(*child, world) < distance;
        }
        return dynamic_cast<const TableViewCell*>(child) && hasRowNearer(*child, world, distance);
    });
}

}  // namespace

CUItem::CUItem(Text normalImage, Text selectedImage, Text disabledImage)
    : normalImage_(normalImage),
      selectedImage_(selectedImage),
      disabledImage_(disabledImage),
      background_(addChild(Sprite::create(normalImage))) {
    background_->setAnchorPoint(anchors::BOTTOM_LEFT);
    setContentSize(background_->getContentSize());
    setAnchorPoint(anchors::CENTER);
    listenForTouches(ROW_TOUCH_PRIORITY, false);
}

void CUItem::setSelected(bool selected) {
    selected_ = selected;
    background_->setImage(selected ? selectedImage_ : normalImage_);
}

void CUItem::setDisabled() {
    setTouchEnabled(false);
    if (!disabledImage_.empty()) background_->setImage(disabledImage_);
}

void CUItem::setPlay(bool playing) {
    setSelected(playing);
    if (cornerMarker_) cornerMarker_->setVisible(playing);
}

void CUItem::mask() {
    if (cornerMarker_) cornerMarker_->setVisible(false);
    setSelected(true);
    colorLabels(LAST_MASKED_LABEL, palette::GREY);
}

void CUItem::cutover(bool on) {
    if (cornerMarker_) cornerMarker_->setImage(on ? "Res/system/system_btn_on.png" : "Res/system/system_btn_off.png");
    if (auto* label = getChildByTag<Label>(TAG_TITLE)) {
        const std::string title = label->getString();
        // Whatever follows the first '[' is replaced, so "Music[x]" keeps "Music" and gets the new
        // state text. Without a bracket, find gives npos and the title stays whole.
        label->setString(title.substr(0, title.find('[')) + tr(on ? "Widget_open" : "Widget_close"));
    }
}

void CUItem::setMe() {
    // The image has to be set before setDisabled, which reads it.
    disabledImage_ = "Res/common/list_item_680_type_me.png";
    setDisabled();
    colorLabels(LAST_OWN_LABEL, colors::WHITE);
}

void CUItem::colorLabels(int lastTag, Color color) {
    // Tags without a label are skipped, so layouts with fewer texts can share this.
    for (int tag = TAG_TITLE; tag <= lastTag; ++tag) {
        if (auto* label = getChildByTag<Label>(tag)) label->setColor(color);
    }
}

bool CUItem::touchBegan(const Touch& touch) {
    return showsAt(*this, touch.getLocation()) && isNearestRowTo(touch.getLocation());
}

/// Lists overlap the clear margins of their rows, and a touch there must not go to both.
bool CUItem::isNearestRowTo(Point world) const {
    const Node* list = getParent();
    // A row inside a table cell has its rivals in other cells, so the search starts one level
    // higher. A row without a parent has none and takes the touch.
    if (dynamic_cast<const TableViewCell*>(list)) list = list->getParent();
    return !list || !hasRowNearer(*list, world, distanceToCenter(*this, world));
}

void CUItem::touchEnded(const Touch& touch) {
    const Point point = touch.getLocation();
    if (!containsWorldPoint(point) || touch.getDistance() > TAP_DISTANCE) return;
    if (!Seams::isGuide() && !heldStill(*this, touch)) return;

    const auto delegate = delegate_.lock();
    // The button wins over the row: a tap on it leaves the selection alone, even without a
    // delegate. A buttonTag_ of 0 means that there is no button.
    if (Node* button = buttonTag_ ? getChildByTag(buttonTag_) : nullptr; button && button->containsWorldPoint(point)) {
        if (delegate) delegate->itemButtonClick(button);
        return;
    }
    // Toggled first, so the delegate finds the new state in getSelected().
    setSelected(!selected_);
    if (delegate) delegate->itemDidSelected(this);
}

}  // namespace tarnox
