/*
 * Copies the figures of each cell into a record, sorts the records by one chosen field, and
 * reports to the delegate, which can fetch the cells with getCells. The orders are a table indexed
 * by sort type, so its rows must follow the enum.
 */
#include "cards/CardSort.h"

#include <algorithm>
#include <tuple>

#include "Helper/CUTools.h"
#include "cards/CardItem.h"

namespace tarnox {
namespace {

using Record = CardSort::Record;

struct Order {
    int Record::*field;
    bool descending;
    std::string_view titleKey;
};

/// By `CardSortType`, from 1.
constexpr Order ORDERS[] = {
    {&Record::star, true, "Card_starsTopdown"},
    {&Record::star, false, "Card_starsDowntop"},
    {&Record::color, true, "Card_strengthenTopdown"},
    {&Record::color, false, "Card_strengthenDowntop"},
    {&Record::cost, true, "Card_consumeTopdown"},
    {&Record::cost, false, "Card_consumeDowntop"},
    {&Record::atk, true, "Card_attackTopdown"},
    {&Record::atk, false, "Card_attackDowntop"},
    {&Record::hp, true, "Card_hpTopdown"},
    {&Record::hp, false, "Card_hpDowntop"},
    {&Record::fire, true, "Card_attackOrder"},
    {&Record::race, true, "Card_raceOrder"},
};

const Order* findOrder(CardSortType type) {
    return type >= SORT_STARS_DOWN && type <= SORT_RACE ? &ORDERS[type - 1] : nullptr;
}

// In a descending order, 5 against 3 gives true == true, so 5 goes first. Ties in stars go by
// lower cid, then higher colour; ties in the other fields go by more stars, then lower cid.
// Swapping a and b inside the tie makes that part descend.
bool precedes(const Order& order, const Record& a, const Record& b) {
    if (a.*order.field != b.*order.field) return (a.*order.field > b.*order.field) == order.descending;
    if (order.field == &Record::star) return std::tie(a.cid, b.color) < std::tie(b.cid, a.color);
    return std::tie(b.star, a.cid) < std::tie(a.star, b.cid);
}

}  // namespace

void CardSort::addCard(CardItem* cell) {
    const Dictionary& card = cell->getCard();
    // A text group counts 1 without a comma and 0 with one; other records use is_group, or -1 when
    // they have none.
    const int fire = card.typeOf("group") == Value::Type::Text ? hasSingleGroup(card) : card.getInt("is_group", -1);
    records_.push_back({card.getInt("cid"), card.getInt("quality"), card.getInt("color"), card.getInt("cost"),
                        card.getInt("atk"), card.getInt("hp"), fire, card.getInt("race_id"), cell});
}

void CardSort::cardSort(CardSortType type) {
    if (const Order* order = findOrder(type)) {
        std::ranges::stable_sort(records_,
                                 [order](const Record& a, const Record& b) { return precedes(*order, a, b); });
    }
    // Also called for an unknown type, with the order unchanged.
    if (delegate_) delegate_->sorted(this);
}

std::vector<Ref<CardItem>> CardSort::getCells() const {
    std::vector<Ref<CardItem>> cells;
    cells.reserve(records_.size());
    for (const Record& record : records_) cells.push_back(record.cell);
    return cells;
}

std::string CardSort::titleOf(CardSortType type) {
    const Order* order = findOrder(type);
    return order ? tr(order->titleKey) : std::string();
}

}  // namespace tarnox
