/*
 * Settles the reply to an upgrade and shows what came of it. A step that gained nothing unlocks
 * the screen at once; a success runs as a chain of scheduled steps, playSuccess(), absorbStep()
 * and postureStep(), with the shield up throughout. evolveResult_ carries the reply from step to
 * step. mainId_, viceId_ and the store's choice still describe the finished step at first, so
 * costs are paid and spent cards removed before these are replaced.
 */
#include "cards/CardDetail.h"
#include "cards/CardFacts.h"
#include "cards/decks/CardScene.h"
#include "cards/growth/EvolveCardlayer.h"
#include "cards/growth/EvolveEffect.h"
#include "cards/growth/StrengButtomInfo.h"
#include "engine/scene/ProgressTimer.h"
#include "widget/Kit.h"

namespace tarnox {
namespace {

constexpr int DETAIL_PRIORITY = -125;

// The seconds from each step of a success to the next.
constexpr float SACRIFICE_FADE = 0.5f;
constexpr float ABSORB_TIME = 3;
constexpr float POSTURE_TIME = 1;
constexpr float ADMIRING_TIME = 2;
// A guided success lasts 3 + 1 + 3.5 = 7.5 seconds until the shield goes, any other 6.
constexpr float GUIDED_ADMIRING_TIME = 3.5f;

}  // namespace

void EvolveCardlayer::onCompletedCallback(Dictionary reply) {
    busy_ = false;
    const Dictionary badges = reply.getDictionary("magic_bubble");
    playerState().setEvolveNum(badges.getInt("evolve_num"));
    playerState().setVariationNum(badges.getInt("variation_num"));
    Seams::executeGuide(this);
    evolveResult_ = reply;

    const GrowthChoice result(reply);
    // Must run while the store still holds the old choice.
    payForStep(result);
    if (CardScene* deckList = CardScene::getInstance(); deckList && !store_->isFromHub()) {
        // viceId_ still names the card just spent; later steps overwrite it.
        deckList->handBack(result.mainCard, viceId_);
    }

    if (reply.getInt("is_variation") != NOTHING_GAINED) return playSuccess();
    upgradeEnded();
    if (result.mainCard.getInt("color") == STRENGTHENED_COLOR) variationFailed(result);
}

void EvolveCardlayer::payForStep(const GrowthChoice& result) {
    // The price comes from the choice in the store, as result already carries the price of the
    // next step. With 1000 gold and a price of 300, 700 remain.
    if (const auto& choice = store_->choice()) store_->changeUserInfo(-choice->spendGold, "gold");
    // Material uses up no card, so only a sacrifice lowers "card_num".
    if (materialMode_) {
        store_->refreshHeroCount();
    } else {
        store_->changeUserInfo(-1, "card_num");
    }
    if (result.mainCard.getInt("type") == CARD_TYPE_LEADER && kingNeeded_ > 0) {
        store_->changeUserInfo(-kingNeeded_, "king");
    }
    bottomInfo_->update(store_->getUserData());
}

void EvolveCardlayer::consumeSacrifice() {
    EvolveEffect::showSacrificeDisappearEffect(*panel_);
    // The particles start over the card, and its picture goes half a second later.
    scheduleOnce(&EvolveCardlayer::sacrificeDisappear, SACRIFICE_FADE);
}

void EvolveCardlayer::sacrificeDisappear() {
    viceSlot_->removeAllChildren();
    sacrificeLight_->setVisible(false);
    showReady(false);
    // After a failure the slot is filled again with the next candidate. After a success it stays
    // empty until finishStrengthening() offers one.
    const bool failed = store_->isVariation && evolveResult_.getInt("is_variation") == NOTHING_GAINED;
    if (failed && hasCandidates_) setSacrificeCard();
}

// ---- A failed variation ----

void EvolveCardlayer::variationFailed(const GrowthChoice& result) {
    CUWarning::create(tr("Streng_evolve_failure"));
    // Has to precede offerFirstCandidate(), which overwrites viceId_.
    store_->removeDataByCId(viceId_);
    store_->choice() = result;
    if (store_->isVariation) showBlessing(result);
    setEvolveCard(result);

    EvolveEffect::hiddenSelectedSacrificeEffect(*panel_);
    sacrificeDisappear();
    // The removal it schedules runs after offerFirstCandidate() below. If 12 was spent and 15 is
    // next, 15 appears now, and half a second later the slot is cleared and 15 drawn again.
    consumeSacrifice();
    offerFirstCandidate(result);
    if (!hasCandidates_) store_->removeDataByCId(mainId_);
}

// ---- A success ----

void EvolveCardlayer::playSuccess() {
    // Null when strengthening.
    if (blessTempBar_) blessTempBar_->setPercentage(0);
    playEffectMusic("evolution.mp3");
    EvolveEffect::showCardAbsorbEffect(*mainSlot_);
    EvolveEffect::hiddenSelectedSacrificeEffect(*panel_);
    if (!materialMode_) consumeSacrifice();
    scheduleOnce(&EvolveCardlayer::absorbStep, ABSORB_TIME);
}

void EvolveCardlayer::absorbStep() {
    const GrowthChoice result(evolveResult_);
    // Also renews atTopNormal_, by which finishStrengthening() decides a second later.
    setEvolveCard(result);
    // A player who has turned the material down keeps the switch that leads back to it.
    if (!useSacrifice_ || materialUses_ == 0) setItemEvolve(result.item);
    // Safe for the costs only because payForStep() has already charged the old choice.
    store_->choice() = result;
    EvolveEffect::showCardPosureEffect(*mainSlot_);
    scheduleOnce(&EvolveCardlayer::postureStep, POSTURE_TIME);
}

void EvolveCardlayer::postureStep() {
    const GrowthChoice result(evolveResult_);
    // The finishing methods below change viceId_, so the spent card is removed first.
    store_->removeDataByCId(viceId_);

    CardDetail* popup = CardDetail::show(result.mainCard);
    popup->setTouchPriority(DETAIL_PRIORITY);
    popup->hpRise(evolveResult_.getDictionary("card_atk_hp"));
    popup->atkRise(evolveResult_.getDictionary("card_atk_hp"));
    popup->skillUnlock(evolveResult_.get("unlock_skill"));
    popup->skillsUp(evolveResult_.get("change_info"));

    const int outcome = evolveResult_.getInt("is_variation");
    if (outcome == VARIED) finishVariation();
    if (outcome == STRENGTHENED) finishStrengthening(result);
    ShieldLayer::destructionFromTarget(this, Seams::isGuide() ? GUIDED_ADMIRING_TIME : ADMIRING_TIME);
}

void EvolveCardlayer::finishVariation() {
    setItemEvolve({});
    if (blessBar_) blessBar_->setPercentage(0);
    retireMainCard();
    atTopVariation_ = true;
    // Only now, since retireMainCard() needs the id to take the card off the lists.
    mainId_ = 0;
}

void EvolveCardlayer::finishStrengthening(const GrowthChoice& result) {
    // Lowered before setItemEvolve() below writes the number: 3 uses become 2.
    if (materialMode_) --materialUses_;

    if (atTopNormal_) {
        // A last copy has nothing left to be strengthened with.
        if (result.candidates.size() == 1) store_->removeDataByCId(result.candidates.front());
        setItemEvolve({});
        return retireMainCard();
    }
    // Nothing is left for another step. With one material use and candidate 8, the use drops to 0
    // but this is passed over, material mode ends below and 8 is offered.
    if (result.candidates.empty() && materialUses_ == 0) {
        hasCandidates_ = false;
        return retireMainCard();
    }

    // The lists keep the card under the same id, now with its new values.
    store_->replaceDataById(mainId_, result.mainCard);
    if (materialMode_ && materialUses_ > 0) return setItemEvolve(result.item);
    if (std::exchange(materialMode_, false)) setItemEvolve({});
    offerFirstCandidate(result);
}

/// The main card has gone as far as it can here. It stays on show, but is not offered again.
void EvolveCardlayer::retireMainCard() {
    store_->removeDataByCId(mainId_);
    // Without a choice, a tap on the sacrifice or the blessing can no longer act on this card.
    store_->choice().reset();
    viceId_ = store_->sacrificeId = 0;
    EvolveEffect::hiddenSelectedSacrificeEffect(*panel_);
    showReady(false);
}

}  // namespace tarnox
