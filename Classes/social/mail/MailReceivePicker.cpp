/*
 * Lists the player's friends in a table and hands the chosen one to the composer. init fills
 * friends_ and cellSize_ before reloadData, since the table asks this layer for the count, the
 * size and the cells. A touch on a cell gives the friend to the parent layer and takes the picker
 * away.
 */
#include "social/mail/MailReceivePicker.h"

#include "social/mail/WriteMailLayer.h"
#include "widget/Kit.h"

namespace tarnox {
namespace {

constexpr int PICKER_PRIORITY = -1;
constexpr int PICKER_TABLE_PRIORITY = -12;
constexpr int NAME_TAG = 123;
constexpr float PICKER_FONT_SIZE = 20;

}  // namespace

MailReceivePicker* MailReceivePicker::create(Dictionary data) {
    return make<MailReceivePicker>(data);
}

bool MailReceivePicker::init(Dictionary data) {
    data_ = data;
    for (const Dictionary& entry : data_.getRecords("friend_list")) {
        // Friends beyond the first MAX_FRIENDS of the reply are left out.
        if (std::ssize(friends_) == MAX_FRIENDS) break;
        friends_.push_back({entry.getInt("friend_uid"), entry.getString("friend_name")});
    }
    addChild(ColorLayer::create({0, 0, 0, 0}));
    addSprite(*this, "Res/group/common_select_bg.png", {.at = screenCenter()});
    const Sprite* inner = addSprite(*this, "Res/group/common_select_inner_bg.png", {.at = screenCenter()});
    // Stays hidden: only its width is used, to shift the table to the left.
    const Sprite* item = addSprite(*this, "Res/group/common_select_item.png", {.at = screenCenter(), .visible = false});

    // The cell is measured in glyphs: 20 of them wide at size 12, and two lines high at the size
    // of the names. A glyph 12 units wide gives a cell of 240.
    const Size wide = makeLabel("我", verdana(12))->getContentSize();
    const Size tall = makeLabel("我", verdana(PICKER_FONT_SIZE))->getContentSize();
    cellSize_ = {20 * wide.width, 2 * tall.height};

    TableView* table = TableView::create(this, {inner->width() / 2, inner->height()}, FillOrder::TopDown);
    table->setDelegate(this);
    table->setTouchPriority(PICKER_TABLE_PRIORITY);
    place(*this, table,
          {.at = Point(visibleSize().width / 2 - 0.125 * item->width(),
                       visibleSize().height / 2 - 0.48 * inner->height()),
           .z = 1});
    table->reloadData();
    listenForTouches(PICKER_PRIORITY, true);
    return true;
}

int MailReceivePicker::numberOfCells(TableView*) {
    return static_cast<int>(friends_.size());
}

Size MailReceivePicker::cellSizeAtIndex(TableView*, int) {
    return cellSize_;
}

TableViewCell* MailReceivePicker::cellAtIndex(TableView* table, int index) {
    TableViewCell* cell = table->dequeueCell();
    const std::string& name = friends_.at(index).name;
    // A used cell that has its label just gets the new name. With no cell to reuse, or one without
    // the label, a new cell is filled below.
    if (auto* label = cell ? cell->getChildByTag<Label>(NAME_TAG) : nullptr) {
        label->setString(name);
        return cell;
    }
    cell = table->emptyCell();
    addLabel(*cell, name, verdana(PICKER_FONT_SIZE),
             {.at = Point(0, 0), .anchor = anchors::BOTTOM_LEFT, .tag = NAME_TAG});
    return cell;
}

void MailReceivePicker::tableCellTouched(TableView*, TableViewCell* cell) {
    const int index = cell->getIndex();
    if (index < 0 || index >= std::ssize(friends_)) return;
    // Under any other parent the cast gives null, and the picker closes without passing on a
    // choice.
    if (auto* composer = dynamic_cast<WriteMailLayer*>(getParent())) {
        composer->setSendName(friends_[index].uid, friends_[index].name);
    }
    // Comes last because the parent may hold the last reference to this layer, and friends_ is
    // still read above.
    removeFromParent();
}

}  // namespace tarnox
