/*
 * Builds the screen once in init() and redraws it from the store in rebuild(), which runs each
 * time the layer enters the stage. rebuild() first switches everything off, then lets showChoice()
 * draw the main card and its terms, then setSacrificeCard() draws the sacrifice. That order
 * matters: showChoice() may set or clear the store's sacrificeId and works out goldEnough_, and
 * setSacrificeCard() reads both. The flags left behind, such as materialMode_, kingNeeded_ and
 * viceId_, are what obstacleKey() later judges an upgrade by.
 */
#include "cards/growth/EvolveCardlayer.h"

#include "cards/CardControls.h"
#include "cards/CardDetail.h"
#include "cards/growth/EvolveEffect.h"
#include "cards/growth/StrengButtomInfo.h"
#include "cards/growth/StrengRightTop.h"
#include "cards/growth/StrengScene.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ProgressTimer.h"
#include "widget/Card.h"
#include "widget/Kit.h"

namespace tarnox {
namespace {

constexpr int PRIORITY = 0;
constexpr int BACK_PRIORITY = -1;
constexpr int ITEM_DETAIL_Z = 100;
constexpr std::string_view BLESSING_ICON = "Res/btn/common_btn_diamond_blessing.png";

// The change rate of {0, 1} lets only the height vary and the midpoint's y of 0 holds the bottom
// edge, so the bar fills upwards.
ProgressTimer* addGauge(Node& panel, std::string_view image, int z) {
    ProgressTimer* gauge = ProgressTimer::create(image, ProgressTimer::Type::Bar);
    gauge->setMidpoint({1, 0});
    gauge->setBarChangeRate({0, 1});
    return place(panel, gauge, {.at = panel.at(0.872, 0.5), .z = z});
}

}  // namespace

Scene* EvolveCardlayer::scene() {
    return Scene::create(create());
}

EvolveCardlayer* EvolveCardlayer::create() {
    return make<EvolveCardlayer>();
}

bool EvolveCardlayer::init() {
    // Comes first, because the icon, the panel and the blessing below all depend on the store's
    // isVariation.
    store_ = StrengScene::currentStore();
    // A sacrifice left over from an earlier visit would otherwise be shown by the first rebuild().
    store_->sacrificeId = 0;
    setTag(CardDetail::HOST_TAG);

    addSubPageBackground(*this);
    bottomInfo_ = addChild(StrengButtomInfo::create());
    bottomInfo_->update(store_->getUserData());
    costBox_ = addChild(StrengRightTop::create());
    costBox_->setAvailableGold(store_->getGold());
    costBox_->setCost(0);

    addSideButton(*this, 0, upgradeIcon(store_->isVariation), {this, &EvolveCardlayer::comfitmOp});
    // touchEnded() tests the same condition for a tap on the main slot, so both ways to another
    // main card are closed together.
    addSideButton(*this, 1, "Res/btn/common_btn_icon_reset_card.png", {this, &EvolveCardlayer::chooseMainCard})
        ->setTouchEnabled(store_->isFromHub());
    addPanel();
    // Needs panel_, so it follows addPanel(). For a strengthening the bars and the button stay
    // null, and code that both kinds of growth run has to check before using them.
    if (store_->isVariation) addBlessing();

    listenForTouches(PRIORITY, false);
    CUTools::backButton(this, {this, [] { Director::shared().popScene(); }}, BACK_PRIORITY);
    return true;
}

void EvolveCardlayer::addPanel() {
    panel_ = addSprite(*this, store_->isVariation ? "Res/evo/top_panel.png" : "Res/evo/evo_panel.png",
                       {.at = onScreen(0.45, 0.55)});
    const auto addLight = [this](const char* letter, double x, double y) {
        return addSprite(*panel_, format("Res/evo/evo_panel_status_%s.png", letter), {.at = panel_->at(x, y)});
    };
    mainLight_ = addLight("a", 0.307, 0.534);
    materialLight_ = addLight("b", 0.59, 0.357);
    sacrificeLight_ = addLight("c", 0.6, 0.677);
    readyLight_ = addLight("d", 0.52, 0.5);

    // A card in its slot covers the hint.
    addLabel(*panel_, tr("Streng_choose_main_card"), verdana(24), {.at = panel_->at(0.316, 0.35)});
    addLabel(*panel_, tr("Streng_choose_sacrifices_card"), verdana(24), {.at = panel_->at(0.735, 0.742)});
    // A slot is an empty box whose children are swapped as cards come and go. It is sized as a
    // share of the panel: on a panel 1000 wide the main slot is 263 wide.
    const auto addSlot = [this](double width, double height, double x, double y) {
        return place(*panel_, makeBox({width * panel_->width(), height * panel_->height()}), {.at = panel_->at(x, y)});
    };
    mainSlot_ = addSlot(0.263, 0.6, 0.32, 0.51);
    viceSlot_ = addSlot(0.14, 0.214, 0.73, 0.74);
    materialSlot_ = addSlot(0.14, 0.214, 0.73, 0.31);

    // Runs the same handler as the first side button. The arrow is hidden until showReady(true),
    // while the side button stays and answers with the reason why nothing can be sent.
    arrow_ = ControlButton::create("Res/evo/evo_panel_upgrade_arrow.png", {this, &EvolveCardlayer::comfitmOp});
    place(*panel_, arrow_, {.at = panel_->at(0.514, 0.51)});
}

void EvolveCardlayer::addBlessing() {
    // The temporary bar lies behind the other one, so that only the part by which it is longer
    // shows. The mask at 5 covers both.
    blessTempBar_ = addGauge(*panel_, "Res/evo/evo_bless_progress_temp.png", 2);
    blessBar_ = addGauge(*panel_, "Res/evo/evo_bless_progress.png", 3);
    addSprite(*panel_, "Res/evo/evo_bless_progress_mask.png", {.at = blessBar_->getPosition(), .z = 5});
    addSprite(*panel_, "Res/evo/bless_title.png", {.at = panel_->at(0.872, 0.11), .z = 10});
    addSprite(*panel_, "Res/evo/bless_tips.png", {.at = panel_->at(0.63, 0.114)});
    blessButton_ = addSideButton(*this, 2, BLESSING_ICON, {this, &EvolveCardlayer::askForBlessing});
}

void EvolveCardlayer::onEnter() {
    // Opening a card choice leaves picking_ set; coming back to this screen is what allows the
    // next choice.
    picking_ = false;
    Seams::executeGuide(this);
    rebuild();
    // Follows rebuild(), when the pictures of replaced cards have left the slots.
    TextureCache::removeUnused();
}

// The main slot is not cleared here. Without a choice in the store, as after retireMainCard(), the
// last card stays visible with its light off.
void EvolveCardlayer::rebuild() {
    mainLight_->setVisible(false);
    sacrificeLight_->setVisible(false);
    showReady(false);
    setItemEvolve({});
    EvolveEffect::hiddenSelectedSacrificeEffect(*panel_);

    // Keeps materialMode_ false in showChoice(): a variation takes a sacrifice even if the reply
    // offers material.
    if (store_->isVariation) useSacrifice_ = true;
    if (const auto& choice = store_->choice()) showChoice(*choice);
    // False means that no sacrifice is chosen or its record is not found; the slot must then not
    // keep an older card.
    if (setSacrificeCard()) return;
    viceSlot_->removeAllChildren();
    viceId_ = 0;
}

void EvolveCardlayer::showChoice(const GrowthChoice& choice) {
    if (store_->isVariation) showBlessing(choice);
    setEvolveCard(choice);

    const int type = choice.mainCard.getInt("type");
    // With a normal card, material on offer and a count of 5, materialUses_ becomes 5 and
    // materialMode_ true. If the player prefers a sacrifice, materialUses_ is still 5 but
    // materialMode_ is false, which lets the switch lead back.
    const bool takesMaterial = choice.isMaterial && type == CARD_TYPE_NORMAL;
    hasCandidates_ = !choice.candidates.empty();
    materialUses_ = takesMaterial ? choice.item.getInt("count") : 0;
    materialMode_ = takesMaterial && !useSacrifice_;
    if (materialMode_) {
        // Makes the setSacrificeCard() that follows in rebuild() fail, which empties the sacrifice
        // slot.
        store_->sacrificeId = 0;
        return setItemEvolve(choice.item);
    }

    if (!store_->isVariation) addMaterialSwitch(choice);
    // setItemEvolve() empties the slot first, so an item shown here takes the place of the switch
    // just added.
    if (type == CARD_TYPE_LEADER || (!choice.isMaterial && !choice.item.empty())) setItemEvolve(choice.item);
    if (!hasCandidates_) {
        scheduleOnce([] { CUPopupLayer::create(tr("Streng_card_no_vice")); }, 0.1f);
    } else if (store_->sacrificeId == 0) {
        // Only a default. With candidates 7 and 9, an id of 0 becomes 7, but a 9 already chosen is
        // kept.
        store_->sacrificeId = choice.candidates.front();
    }
}

void EvolveCardlayer::setEvolveCard(const GrowthChoice& choice) {
    mainSlot_->removeAllChildren();
    place(*mainSlot_, Card::createMidCard(choice.mainCard), {.at = mainSlot_->center()});
    mainLight_->setVisible(true);
    mainId_ = choice.mainCard.getInt("id");

    const int color = choice.mainCard.getInt("color");
    atTopVariation_ = color == TOP_COLOR;
    // At TOP_COLOR this flag keeps its former value.
    if (!atTopVariation_) atTopNormal_ = color == STRENGTHENED_COLOR;

    // Gold equal to the price is enough. Call this method before setSacrificeCard(), which shows
    // the arrow by this flag.
    goldEnough_ = store_->getGold() >= choice.spendGold;
    costBox_->setAvailableGold(store_->getGold());
    costBox_->setCost(choice.spendGold);
}

// Only a display; comfitmOp() checks every condition again through obstacleKey().
void EvolveCardlayer::showReady(bool ready) {
    readyLight_->setVisible(ready);
    arrow_->setVisible(ready);
}

// With 30 percent of blessing and 10 bought, the front bar stands at 30 and the one behind at 40,
// so the stretch from 30 to 40 shows what was bought.
void EvolveCardlayer::showBlessing(const GrowthChoice& choice) {
    blessBar_->setPercentage(choice.wishes);
    blessTempBar_->setPercentage(choice.wishes + choice.boughtWishes);
    blessButton_->setTitleIcon(choice.blessingTip.empty() ? BLESSING_ICON
                                                          : "Res/btn/common_btn_diamond_blessing_lock.png");
}

// ---- The material ----

void EvolveCardlayer::addMaterialSwitch(const GrowthChoice& choice) {
    const bool switchesBack = choice.isMaterial && useSacrifice_;
    // The quality is copied into the handler, since the choice may have been replaced by the time
    // of the tap.
    const auto explain = [stars = choice.mainCard.getInt("quality")] {
        CUWarning::create(tr("Streng_choose_material_card_no", stars));
    };
    addImageButton(
        *materialSlot_, "Res/evo/evo_icon_evo.png",
        switchesBack ? ControlAction(this, &EvolveCardlayer::returnToMaterial) : ControlAction(this, explain),
        ControlButton::DEFAULT_PRIORITY, {.at = materialSlot_->center(), .scale = 0.9});
    if (switchesBack) {
        // Shadowed, so that it reads over the bright anvil of the switch.
        addShadowedLabel(*materialSlot_, tr("Streng_choose_material_card"), verdana(24),
                         {.at = materialSlot_->center()});
    }
}

// Reads materialMode_ and materialUses_, so both must be up to date before the call. An empty item
// just clears the slot and sets kingNeeded_ to 0.
void EvolveCardlayer::setItemEvolve(const Dictionary& item) {
    materialSlot_->removeAllChildren();
    materialLight_->setVisible(false);
    // showMaterialEnoughEffect() does not remove an earlier fog itself; without this, fogs would
    // pile up.
    EvolveEffect::hiddenMaterialEnoughEffect(*panel_);
    kingNeeded_ = 0;
    // An item that names no count passes as 1; only an explicit 0 hides it.
    if (item.empty() || item.getInt("count", 1) == 0) return;

    kingNeeded_ = item.getInt("num");
    const auto describe = [this, item] {
        if (materialMode_) runningScene()->addChild(CardDetail::createWithItem(item), ITEM_DETAIL_Z);
    };
    ControlButton* picture =
        addImageButton(*materialSlot_, format("Res/res/%s.png", item.getString("icon")), {this, describe},
                       ControlButton::DEFAULT_PRIORITY, {.at = materialSlot_->center()});
    addLabel(*picture, format("%d", kingNeeded_), verdana(20), {.at = picture->at(0.9, 0.2), .anchor = anchors::RIGHT});
    if (materialMode_) {
        addLabel(*materialSlot_, tr("Streng_material_count", materialUses_), verdana(20),
                 {.at = materialSlot_->at(0.5, -0.05), .anchor = anchors::TOP});
        showReady(true);
    }
    // Outside material mode the item is paid in "king": with 3 needed, 3 owned lights it and 2
    // does not.
    if (materialMode_ || store_->getUserData().getInt("king") >= kingNeeded_) {
        materialLight_->setVisible(true);
        EvolveEffect::showMaterialEnoughEffect(*panel_);
    }
}

// ---- The sacrifice ----

std::optional<Dictionary> EvolveCardlayer::findSacrifice(int id) const {
    // From the hub the records are in the store's lists, from the deck editor in the choice
    // itself. Once the choice is reset, the editor's lookup finds nothing.
    if (store_->isFromHub()) return store_->getCard(id);
    const auto& choice = store_->choice();
    return choice ? choice->candidateCards.findDictionary(cardKey(id)) : std::nullopt;
}

// On false nothing has been touched, neither the slot nor viceId_, so the caller has to clear up.
bool EvolveCardlayer::setSacrificeCard() {
    const auto card = store_->sacrificeId > 0 ? findSacrifice(store_->sacrificeId) : std::nullopt;
    if (!card) return false;

    viceSlot_->removeAllChildren();
    place(*viceSlot_,
          CUTools::GetIcon(format("i%d", card->getInt("cid")), card->getInt("color"), card->getInt("quality")),
          {.at = viceSlot_->center()});
    viceId_ = card->getInt("id");
    sacrificeLight_->setVisible(true);
    showReady(goldEnough_);
    if (goldEnough_) EvolveEffect::showSelectedSacrificeEffect(*panel_);
    return true;
}

// Used after a step has spent the former sacrifice. Candidates 12 and 15 make 12 the new one; with
// none, both ids become 0 and the arrow is hidden.
void EvolveCardlayer::offerFirstCandidate(const GrowthChoice& choice) {
    hasCandidates_ = !choice.candidates.empty();
    viceId_ = store_->sacrificeId = hasCandidates_ ? choice.candidates.front() : 0;
    if (!setSacrificeCard()) showReady(false);
}

}  // namespace tarnox
