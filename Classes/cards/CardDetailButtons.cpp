/*
 * Puts the strengthen, resolve and sell buttons on the popup and carries out what they ask for.
 * Each button leads to a request that names the card by its id: evolving is answered with a choice
 * that opens the growth scene, while parting first asks the player and afterwards takes the card
 * out of the editor and closes the popup. A new record through setCard rebuilds the buttons.
 */
#include "cards/CardControls.h"
#include "cards/CardDetail.h"
#include "cards/CardItem.h"
#include "cards/decks/EditCardGroup.h"
#include "cards/growth/StrengScene.h"
#include "widget/Kit.h"

namespace tarnox {
namespace {

constexpr int BUTTON_PRIORITY = -15;
constexpr int EVOLVE_TAG = 1000;
constexpr int RESOLVE_TAG = 1001;
constexpr int SELL_TAG = 1002;
constexpr int EVOLVE_Z = 10;
constexpr double SHIFT_FOR_BUTTONS = -0.07;

// In a deck a card needs material and a colour below the top, and colour 3 also needs variation to
// be unlocked. Outside a deck only that variation is offered, and only with a variation number
// above 0: colour 2 with material 1 gives true in a deck, false outside.
bool offersEvolve(const Dictionary& card, bool inDeck) {
    const int color = card.getInt("color");
    const int material = card.getInt("material");
    const bool mayVary = color == STRENGTHENED_COLOR && !playerState().getIsVariationLock();
    if (inDeck) return material != 0 && color != TOP_COLOR && (color != STRENGTHENED_COLOR || mayVary);
    return mayVary && material > 0 && playerState().getVariationNum() > 0;
}

}  // namespace

void CardDetail::showBtns() {
    for (const int tag : {EVOLVE_TAG, RESOLVE_TAG, SELL_TAG}) removeChildByTag(tag);
    if (card_.getInt("scene_type") != static_cast<int>(CardScreen::DeckEditor)) return;

    // Grows with each button added, so that a button left out leaves no gap in the column.
    int count = 0;
    const auto add = [&](int tag, std::string_view icon, CUButton::Tapped tapped) {
        CUButton* button = addSideButton(*this, count++, icon, std::move(tapped));
        button->setTag(tag);
        button->setTouchPriority(BUTTON_PRIORITY);
        return button;
    };
    const bool inDeck = card_.getInt("card_type") == static_cast<int>(CardItem::SizeKind::Middle);
    if (offersEvolve(card_, inDeck)) {
        add(EVOLVE_TAG, upgradeIcon(card_.getInt("color") >= STRENGTHENED_COLOR), {this, &CardDetail::evolve})
            ->setZOrder(EVOLVE_Z);
    }
    if (!inDeck && !playerState().getIsResolveLock() && card_.getInt("is_resolve") == 0) {
        add(RESOLVE_TAG, "Res/btn/common_btn_icon_resolve.png", {this, &CardDetail::askToResolve});
    }
    if (!inDeck) add(SELL_TAG, "Res/btn/common_btn_icon_sell.png", {this, &CardDetail::askToSell});
    if (count > 0) info_->setPosition(onScreen(SHIFT_FOR_BUTTONS, 0));
}

void CardDetail::evolve() {
    NetConnect::requestLoading(
        this, &CardDetail::openGrowth,
        apiRequest("card", "choose_evolve_card", {{"user_card_id", card_.getInt("id")}, {"from", "group"}}));
}

void CardDetail::openGrowth(Dictionary choice) {
    if (choice.get("vice_evolve_card").size() == 0) return CUWarning::create(tr("Card_noSameCard"));
    if (Seams::isGuide()) ShieldLayer::createAndAdd(this);
    Director::shared().pushScene(StrengScene::scene(card_.getInt("color") != STRENGTHENED_COLOR, choice));
}

void CardDetail::askToResolve() {
    askToPart(tr("Card_decompositionCanGet"),
              tr("Card_decompositionCard", card_.getInt("rs_gold"), card_.getInt("rs_essence")), "sale_resolve_result");
}

void CardDetail::askToSell() {
    askToPart(tr("Card_canGetGold"), tr("Card_sellCard", card_.getInt("sl_gold")), "sale_card_result");
}

void CardDetail::askToPart(std::string_view title, std::string_view text, std::string_view action) {
    // Both actions take a list of ids, here with one entry. The request is built before the
    // question and sent only once the player confirms.
    const ApiRequest request = apiRequest("card", action, {{"user_card_idx", std::vector{card_.getInt("id")}}});
    askBeforeSale(title, text,
                  {this, [this, request] { NetConnect::requestLoading(this, &CardDetail::parted, request); }});
}

void CardDetail::parted() {
    // The id must be read before the removal, which may destroy the popup.
    if (auto* editor = dynamic_cast<EditCardGroup*>(getParent())) editor->discardCard(card_.getInt("id"));
    removeFromParent();
}

}  // namespace tarnox
