/*
 * Builds the deck row from tiles, with the open slots first and the locked ones behind them, and
 * lays the cards over it from the left. The number of blink sprites is the row's capacity, which
 * limits addCard() and tells highlight() which slots are free. Cards added or removed later pass
 * through cellsChanged(), which redraws them and updates the counters in GroupInfo.
 */
#include "cards/decks/GroupCardsLayer.h"

#include <algorithm>

#include "cards/decks/GroupInfo.h"
#include "engine/scene/SpriteBatch.h"
#include "engine/ui/ScrollView.h"
#include "widget/Kit.h"

namespace tarnox {
namespace {

/// Far beyond any real deck: it only keeps a wrong reply from filling the memory with slots.
constexpr int MOST_SLOTS = 1000;
constexpr int MARK_Z = 1;

// A negative limit counts as 0, and one above MOST_SLOTS is cut to it.
int slotsIn(const Dictionary& record) {
    return std::clamp(record.getInt("card_limit"), 0, MOST_SLOTS);
}

}  // namespace

GroupCardsLayer* GroupCardsLayer::create(const std::vector<Dictionary>& cards, const Dictionary& deckData,
                                         WeakRef<CardItemDelegate> delegate) {
    return make<GroupCardsLayer>(cards, deckData, std::move(delegate));
}

bool GroupCardsLayer::init(const std::vector<Dictionary>& cards, const Dictionary& deckData,
                           WeakRef<CardItemDelegate> delegate) {
    const int open = slotsIn(deckData.getArrayItem("group", 0));
    const std::vector<Dictionary> openings = deckData.getDictionary("user").getRecords("level_open_card");
    int locked = 0;
    // The sum is cut after every step, so it cannot overflow however many records there are.
    for (const Dictionary& opening : openings) locked = std::min(locked + slotsIn(opening), MOST_SLOTS);
    // The cards of an overfull deck stay in reach, so that they can be taken out.
    const int tileCount = std::max(open + locked, static_cast<int>(cards.size()));

    SpriteBatch* tiles = addChild(SpriteBatch::create("Res/group/group_board_texture.png"));
    // Must be known before the first slotCenter(), which measures in tiles.
    tile_ = Sprite::create(tiles->getTexture())->getContentSize();
    for (int index = 0; index < tileCount; ++index) tiles->addSprite()->setPosition(slotCenter(index));
    SpriteBatch* slots = addChild(SpriteBatch::create("Res/group/group_board_slot.png"));
    for (int index = 0; index < open; ++index) {
        slots->addSprite()->setPosition(slotCenter(index));
        blinks_.push_back(addSprite(*this, "Res/group/group_board_blink.png",
                                    {.at = slotCenter(index), .z = MARK_Z, .visible = false}));
    }
    addLockedSlots(open, locked, openings);

    setUp(CardItem::Row::Deck, {tileCount * tile_.width, tile_.height}, std::move(delegate));
    for (const Dictionary& card : cards) appendCell(card)->midCardItem();
    return true;
}

void GroupCardsLayer::addLockedSlots(int open, int locked, const std::vector<Dictionary>& openings) {
    SpriteBatch* locks = addChild(SpriteBatch::create("Res/group/group_board_locked.png"));
    for (int index = 0; index < locked; ++index) {
        const Point slot = slotCenter(open + index);
        locks->addSprite()->setPosition(slot);
        // There can be more locked slots than records; those beyond the last record show a lock
        // without a level.
        if (index >= std::ssize(openings)) continue;
        addLabel(*this, tr("Card_nLevelOpen", openings[index].getInt("level")), verdana(20),
                 {.at = Point(slot.x, 0.45 * slot.y), .z = MARK_Z});
    }
}

Point GroupCardsLayer::slotCenter(int index) const {
    // With tiles 100 wide, slot 0 is centred at x = 50 and slot 3 at x = 350.
    return tile_.at(index + 0.5, 0.5);
}

bool GroupCardsLayer::addCard(const Dictionary& card) {
    // An overfull deck can hold more cards than its capacity, so the test is not for equality.
    if (count() >= getCapacity()) return false;
    appendCell(card);
    cellsChanged();
    Notifications::post("NEXT_GUIDE");
    return true;
}

void GroupCardsLayer::cellsChanged() {
    for (CardItem* cell : items_) cell->midCardItem();
    // The panel may not exist yet, as the editor makes it after this row.
    if (GroupInfo* info = GroupInfo::getInstance()) info->setCardCount(count());
}

void GroupCardsLayer::highlight(bool on) {
    // With 4 cards and tiles 100 wide the offset is -300, which puts the last card at the left
    // edge and the first free slot beside it. A full deck is not scrolled.
    if (on && count() < getCapacity()) getView()->setContentOffset({(1 - count()) * tile_.width, getPositionY()});
    for (int index = 0; index < getCapacity(); ++index) blinks_[index]->setVisible(on && index >= count());
}

}  // namespace tarnox
