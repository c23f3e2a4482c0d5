/*
 * Asks the player how to refill a gauge and carries out the answer. `offer` picks one dialog from
 * the state at that moment, and on a yes `carryOut` looks at the state again and drinks a potion,
 * buys one or sends the player to the mall. Both work on strength and power alike, because a
 * `Refill` holds pointers to members of `NativeCache` and reads the values through `playerState()`
 * when they are needed.
 */
#include "widget/Refill.h"

#include "Helper/CUTools.h"
#include "Helper/NetConnect.h"
#include "engine/base/Numbers.h"
#include "engine/scene/Label.h"
#include "widget/CUPopupLayer.h"
#include "widget/CUWarning.h"
#include "widget/Layout.h"

namespace tarnox {
namespace {

int read(Refill::Getter getter) {
    return (playerState().*getter)();
}

void write(Refill::Setter setter, int value) {
    (playerState().*setter)(value);
}

// Drops a refusal, so `action` runs only on a yes. The owner goes along as the target that the
// answer is bound to.
template <class F>
CUPopupLayer::Answer ifConfirmed(Object& owner, F action) {
    return {&owner, [action](bool confirmed) {
                if (confirmed) action();
            }};
}

// Small potions are used up first. The result points into `refill` and is null when neither count
// is above 0.
const Refill::Potion* potionAtHand(const Refill& refill) {
    if (read(refill.small.count) > 0) return &refill.small;
    return read(refill.large.count) > 0 ? &refill.large : nullptr;
}

void offerVipLevel(Object& owner) {
    Label* hint = makeLabel(tr("Widget_levelup_vip_tips"), helveticaBold(24));
    Node* content = makeBox({hint->width(), 2 * hint->height()});
    place(*content, hint, {.at = hint->center()});
    // For a hint 30 high the box is 60, the hint is centred at 15 and this line at 75, above the
    // top of the box.
    addLabel(*content, tr("Widget_buy_times_end"), helveticaBold(24, palette::YELLOW), {.at = hint->at(0.5, 2.5)});
    CUPopupLayer::createRecharge(content, ifConfirmed(owner, [] { NetConnect::jumpScene(TARGET_DIAMOND_STORE); }));
}

/// Setting a potion's count reports the gauge to the server: as it was before a drink, but after a purchase.
void carryOut(const Refill& refill, Object& owner) {
    const int diamonds = playerState().getDiamond();
    // Chosen afresh, as the counts may have changed while the dialog was open.
    if (const Refill::Potion* potion = potionAtHand(refill)) {
        // The server's counts can be anything, so they are added up without overflowing.
        write(potion->setCount, subtractSaturating(read(potion->count), 1));
        // The maximum is not applied here: 90 of 100 plus a potion of 30 is passed on as 120.
        write(refill.setValue, addSaturating(refill.value(), read(potion->points)));
    } else if (diamonds < read(refill.price)) {
        CUPopupLayer::create(tr("Widget_buy_item"), diamonds, tr("Widget_buy_diamod"),
                             ifConfirmed(owner, [] { NetConnect::pushScene(TARGET_MALL); }));
    } else {
        playerState().setDiamond(subtractSaturating(diamonds, read(refill.price)));
        write(refill.setValue, addSaturating(refill.value(), read(refill.large.points)));
        // The bought potion is drunk at once and the count is not above 0 on this path, so the
        // write matters for the report it sends. It must come after the gauge is raised.
        write(refill.large.setCount, 0);
    }
}

}  // namespace

// The members must be named in the order in which `Refill` declares them.
const Refill Refill::STRENGTH{
    .getValue = &NativeCache::getStrength,
    .setValue = &NativeCache::setStrength,
    .getMaximum = &NativeCache::getStrengthMax,
    .small = {"Res/res/mall_energy_small.png", "Widget_sure_use_ap_small", &NativeCache::getSApNum,
              &NativeCache::setSApNum, &NativeCache::getSApPoint},
    .large = {"Res/res/icon_energy.png", "Widget_sure_use_ap", &NativeCache::getApNum, &NativeCache::setApNum,
              &NativeCache::getApPoint},
    .price = &NativeCache::getApPrice,
    .purchasesLeft = &NativeCache::getApBuyNum,
    .fullKey = "Widget_ap_full",
    .buyKey = "Widget_sure_buy_use_ap",
};

const Refill Refill::POWER{
    .getValue = &NativeCache::getPower,
    .setValue = &NativeCache::setPower,
    .getMaximum = &NativeCache::getPowerMax,
    .small = {"Res/res/mall_power_small.png", "Widget_sure_use_bp_small", &NativeCache::getSBpNum,
              &NativeCache::setSBpNum, &NativeCache::getSBpPoint},
    .large = {"Res/res/icon_power.png", "Widget_sure_use_bp", &NativeCache::getBpNum, &NativeCache::setBpNum,
              &NativeCache::getBpPoint},
    .price = &NativeCache::getBpPrice,
    .purchasesLeft = &NativeCache::getBpBuyNum,
    .fullKey = "Widget_bp_full",
    .buyKey = "Widget_sure_buy_use_bp",
};

void Refill::offer(Object& owner) const {
    // The answer keeps a pointer to this `Refill`, which must outlive the dialog, as the two
    // static ones do.
    const CUPopupLayer::Answer answer = ifConfirmed(owner, [this, &owner] { carryOut(*this, owner); });
    // The order of the cases matters: a full gauge spends nothing, and a potion in hand is offered
    // even when no purchases are left. At 40 of 100 with no small and 2 large potions, the
    // question shows the large one and the count 2.
    if (value() >= maximum()) {
        CUWarning::create(tr(fullKey));
    } else if (const Potion* potion = potionAtHand(*this)) {
        CUPopupLayer::createSolution(potion->image, read(potion->count), tr(potion->questionKey), answer);
    } else if (read(purchasesLeft) == 0) {
        offerVipLevel(owner);
    } else {
        // A purchase brings the large potion's points, hence its image. Whether the diamonds
        // suffice is checked only after the yes.
        CUPopupLayer::createSolution(large.image, 0, tr(buyKey), answer);
    }
}

}  // namespace tarnox
