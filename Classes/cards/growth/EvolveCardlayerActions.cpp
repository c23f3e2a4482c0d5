/*
 * Answers the player's taps: it opens the card choices, checks and sends an upgrade, and sells a
 * blessing. Two flags keep actions from overlapping. picking_ is set when a card choice opens and
 * cleared by onEnter(); busy_ is set by comfitmOp() and cleared by upgradeEnded() or by the reply.
 * comfitmOp() asks obstacleKey() first, then perhaps the player, and only then does sendUpgrade()
 * make the request, whose reply goes to onCompletedCallback().
 */
#include "cards/CardFacts.h"
#include "cards/choice/SelectCardLayer.h"
#include "cards/growth/EvolveCardlayer.h"
#include "widget/Kit.h"

namespace tarnox {
namespace {

Label* makeQuestion(std::string_view text, float fontSize) {
    const Size box(0.4 * visibleSize().width, 0.25 * visibleSize().height);
    return makeLabel(text, verdana(fontSize).boxed(box, Align::Center, VAlign::Center));
}

}  // namespace

void EvolveCardlayer::touchEnded(const Touch& touch) {
    // Covers the time in which the confirmation is open or the request is under way.
    if (busy_) return;
    if (mainSlot_->containsWorldPoint(touch.getLocation()) && store_->isFromHub()) chooseMainCard();
    if (viceSlot_->containsWorldPoint(touch.getLocation())) chooseSacrifice();
}

// ---- Choosing the cards ----

void EvolveCardlayer::chooseMainCard() {
    // Tests and sets the flag at once, so a second tap before the new screen appears does nothing.
    if (std::exchange(picking_, true)) return;
    // A new main card starts with its material again, if it has any; rebuild() turns this back on
    // for a variation.
    useSacrifice_ = false;
    const Dictionary& cards = store_->getCardInfo();
    if (store_->isVariation) {
        SelectCardLayer::open(CardScreen::VariationCard, store_->choiceOf(cards.get("show_card")));
    } else {
        SelectCardLayer::open(CardScreen::MainCard, store_->choiceOf(cards.get("show_card"), cards.get("hidden_card")));
    }
}

void EvolveCardlayer::chooseSacrifice() {
    if (picking_) return;
    if (const char* key = topLevelKey()) return CUWarning::create(tr(key));
    if (!hasCandidates_) return CUWarning::create(tr("Streng_no_same_card"));
    const std::optional<GrowthChoice>& choice = store_->choice();
    if (mainId_ == 0 || !choice) return CUWarning::create(tr("Streng_please_choose_main_card"));

    // Set only after the checks above: a warning opens no screen, so no onEnter() would clear the
    // flag again.
    picking_ = true;
    // Takes effect in the next rebuild(). If the player comes back without a pick, the first
    // candidate is offered.
    if (materialMode_) useSacrifice_ = true;
    Dictionary cards;
    for (const int id : choice->candidates) {
        if (const auto card = findSacrifice(id)) cards.set(cardKey(id), *card);
    }
    SelectCardLayer::open(CardScreen::Sacrifice, store_->choiceOf(cards));
}

void EvolveCardlayer::returnToMaterial() {
    useSacrifice_ = false;
    // rebuild() works out materialMode_ from the flag just cleared; the chosen sacrifice is
    // dropped with it.
    store_->sacrificeId = 0;
    rebuild();
}

// ---- The upgrade ----

/// The key of the text that says so when the main card can go no further here; else null.
const char* EvolveCardlayer::topLevelKey() const {
    // Each kind of growth has its own limit: a card of STRENGTHENED_COLOR is finished for
    // strengthening but can still be varied.
    if (store_->isVariation) return atTopVariation_ ? "Streng_top_level" : nullptr;
    return atTopNormal_ ? "Streng_top_level_to_evolve" : nullptr;
}

/// The key of the text that says what keeps the upgrade from being sent; else null.
const char* EvolveCardlayer::obstacleKey() const {
    // The first obstacle found is the one shown. The limit precedes the missing main card because
    // finishVariation() sets mainId_ to 0, and the player should then read that the card is at its
    // top.
    if (const char* key = topLevelKey()) return key;
    if (mainId_ == 0) return "Streng_please_choose_main_card";
    if (!goldEnough_) return "Streng_no_enough_coin";
    // In material mode neither the sacrifice nor the "king" total matters, so the checks end here.
    if (materialMode_) return materialUses_ > 0 ? nullptr : "Streng_no_enough_material";
    if (kingNeeded_ > 0 && store_->getUserData().getInt("king") < kingNeeded_) return "Streng_no_enough_material";
    if (!hasCandidates_) return "Streng_no_same_card";
    if (viceId_ == 0) return "Streng_please_choose_sacrifices_card";
    // The id may outlive its record, which removeDataByCId() can have taken out of the store.
    return findSacrifice(viceId_) ? nullptr : "Streng_no_same_card";
}

void EvolveCardlayer::comfitmOp() {
    if (busy_ || picking_) return;
    if (const char* key = obstacleKey()) return CUWarning::create(tr(key));

    // Set before the question appears, so the answer no has to pass through upgradeEnded() as
    // well, or the screen would stay locked.
    busy_ = true;
    const std::optional<Dictionary> sacrifice = findSacrifice(viceId_);
    // A sacrifice of color 0 is sent at once; from color 1 upwards the player is asked first.
    if (materialMode_ || !sacrifice || sacrifice->getInt("color") <= 0) return sendUpgrade();
    CUPopupLayer::create("", makeQuestion(tr("Streng_card_confirm_update"), 24),
                         {this, [this](bool confirmed) { confirmed ? sendUpgrade() : upgradeEnded(); }});
}

void EvolveCardlayer::sendUpgrade() {
    Dictionary parameters{{"main_card_id", mainId_}, {"vice_card_id", viceId_}};
    if (store_->isFromHub()) {
        parameters.set("material", materialMode_ ? 1 : 0);
    } else {
        parameters.set("from", "group");
    }
    ShieldLayer::createAndAdd(this);
    NetConnect::requestLoading(this, &EvolveCardlayer::onCompletedCallback, nullptr, &EvolveCardlayer::upgradeEnded,
                               apiRequest("card", "card_evolve_result", parameters));
}

// A success does not come through here: onCompletedCallback() clears busy_ itself and the shield
// stays until the animation is over.
void EvolveCardlayer::upgradeEnded() {
    busy_ = false;
    removeChildByTag(ShieldLayer::TAG);
}

// ---- The blessing ----

void EvolveCardlayer::askForBlessing() {
    const auto& choice = store_->choice();
    if (mainId_ == 0 || !choice) return CUWarning::create(tr("Streng_please_choose_main_card"));
    if (!choice->blessingTip.empty()) return CUWarning::create(choice->blessingTip);
    const std::string text = tr("Streng_popup_buy_blessing", choice->blessingPrice, choice->mainCard.getInt("quality"));
    CUPopupLayer::create("", makeQuestion(text, 22), {this, &EvolveCardlayer::buyBlessing});
}

void EvolveCardlayer::buyBlessing(bool confirmed) {
    // Looked up again rather than captured, since the choice may be gone when the answer comes.
    const auto& choice = store_->choice();
    if (!confirmed || !choice) return;
    NetConnect::requestLoading(
        this, &EvolveCardlayer::buyBlessingCallback,
        apiRequest("card", "sale_card_bless", {{"card_quality", choice->mainCard.getInt("quality")}}));
}

void EvolveCardlayer::buyBlessingCallback(Dictionary reply) {
    CUWarning::create(tr("Mall_purchaseSucceeded"));
    auto& choice = store_->choice();
    if (!choice) return;
    // The reply's value replaces the former one and is not added to it. Writing through the
    // reference keeps it in the store.
    choice->boughtWishes = reply.getFloat("tmp_wishes_val");
    // A price below 1 leaves the last known price for the next question.
    if (const int price = reply.getInt("tmp_wishes_diamond"); price >= 1) choice->blessingPrice = price;
    showBlessing(*choice);
}

}  // namespace tarnox
