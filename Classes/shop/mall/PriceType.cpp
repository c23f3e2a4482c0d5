/*
 * Ties each price code to its icon, to the place of its new total in a reply and to its spend
 * report code, and lays out the content of the popup that asks about spending diamonds. The
 * lookups hand out pointers into one constant table that lives as long as the program, so a caller
 * may keep them and never frees them.
 */
#include "shop/mall/PriceType.h"

#include <algorithm>

#include "widget/Kit.h"

namespace tarnox {
namespace {

// Money has no setter and an empty key, so a caller must check the setter before it calls through
// it.
const PriceType PRICE_TYPES[] = {
    {PRICE_TEARS, "Res/res/resource_tear.png", "user_goddess", &NativeCache::setGoddess, 2},
    {PRICE_DIAMONDS, "Res/res/resource_diamond.png", "user_diamond", &NativeCache::setDiamond, 3},
    {PRICE_PRICK, "Res/res/resource_ss.png", "user_prick", &NativeCache::setPrick, 9},
    {PRICE_GOLD, "", "user_gold", &NativeCache::setGold, 4},
    {PRICE_MONEY, "Res/res/resource_rmb.png", "", nullptr, 0},
    {PRICE_ANGEL, "Res/res/resource_ym.png", "user_angel", &NativeCache::setAngel, 6},
};

constexpr Size QUESTION_BOX{400, 150};
constexpr float QUESTION_FONT = 24;
constexpr double LINE_GAP = 1.5;

}  // namespace

const PriceType* priceTypeOf(int code) {
    const auto* const found = std::ranges::find(PRICE_TYPES, code, &PriceType::code);
    return found == std::end(PRICE_TYPES) ? nullptr : found;
}

// An empty result means either an unknown code or gold; only priceTypeOf tells the two apart.
std::string_view priceIcon(int code) {
    const PriceType* type = priceTypeOf(code);
    return type ? type->icon : std::string_view();
}

// The diamond is anchored at its left edge, so its x is where it starts: at x 200 and 40 wide, a
// gap of 1.65 puts the price at 266. The question hangs from its top edge, so the second text
// starts one and a half question heights below that top.
Node* makePurchaseQuestion(int price, std::string_view what, double priceGap) {
    Node* box = makeBox(QUESTION_BOX);
    Label* question =
        addLabel(*box, tr("string_isSure"), verdana(QUESTION_FONT), {.at = box->at(0.5, 1), .anchor = anchors::TOP});
    Sprite* diamond =
        addSprite(*box, "Res/res/resource_diamond.png", {.at = rightOf(*question), .anchor = anchors::LEFT});
    addLabel(*box, format("%d", price), verdana(QUESTION_FONT),
             {.at = Point(diamond->getPositionX() + priceGap * diamond->width(), diamond->getPositionY()),
              .anchor = anchors::LEFT});
    addLabel(*box, tr("string_toBuy", what), verdana(QUESTION_FONT).wrapped(QUESTION_BOX.width, Align::Left),
             {.at = Point(0, question->getPositionY() - LINE_GAP * question->height()), .anchor = anchors::TOP_LEFT});
    return box;
}

}  // namespace tarnox
