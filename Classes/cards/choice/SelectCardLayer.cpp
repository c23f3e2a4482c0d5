/*
 * Runs a card choice from its data to its result. The sort bar filters data_ into cells for the
 * carousel and orders them; the carousel reports the card in focus through cardZoom, which fills
 * the info panel, and each stop through scrollEnded, which renews the totals. selectType_ decides
 * which panels exist and what confirming does. Single choices use focusId_, while selling and
 * resolving use the cells' own selected state, gathered afresh by chosen.
 */
#include "cards/choice/SelectCardLayer.h"

#include "cards/CardControls.h"
#include "cards/CardItem.h"
#include "cards/PanelLeftTop.h"
#include "cards/choice/CardScrollLayer.h"
#include "cards/decks/CardScene.h"
#include "cards/growth/GrowthStore.h"
#include "cards/growth/StrengButtomInfo.h"
#include "cards/growth/StrengRightTop.h"
#include "cards/growth/StrengScene.h"
#include "engine/render/TextureCache.h"
#include "widget/Kit.h"

namespace tarnox {
namespace {

using enum CardScreen;

constexpr int BACK_PRIORITY = -2;
constexpr int INFO_TAG = 100;
constexpr int COUNT_LINE_TAG = 17;
/// Above the buttons, which its picker must cover.
constexpr int SORT_BAR_Z = 2;

/// What "is_evolve" says of a card.
std::string growthStatus(const Dictionary& card) {
    enum { CAN_GROW, NO_NORMAL_CARD, NO_MATERIAL, NO_GOLD };
    switch (card.getInt("is_evolve")) {
        case NO_NORMAL_CARD: return tr("Streng_no_normal_card");
        case NO_GOLD: return tr("Streng_no_enough_coin2");
        // Only a leader is told that material is missing; other cards get the same text as those
        // that can grow.
        case NO_MATERIAL:
            if (card.getInt("type") == CARD_TYPE_LEADER) return tr("Streng_no_enough_material2");
            [[fallthrough]];
        case CAN_GROW:
            return tr(card.getInt("color") == STRENGTHENED_COLOR ? "Streng_can_evolve" : "Streng_can_streng");
        default: return {};
    }
}

void leave() {
    Director::shared().popScene();
}

}  // namespace

SelectCardLayer* SelectCardLayer::create(Dictionary data) {
    return make<SelectCardLayer>(data);
}

void SelectCardLayer::open(CardScreen selectType, Dictionary data) {
    // The type travels inside the data, where init reads it back.
    Director::shared().pushScene(Scene::create(create(data.set("select_scene_type", selectType))));
}

bool SelectCardLayer::init(Dictionary data) {
    data_ = data;
    selectType_ = static_cast<CardScreen>(data.getInt("select_scene_type"));
    store_ = StrengScene::currentStore();

    addSubPageBackground(*this);
    infoPanel_ = addSprite(*this, "Res/evo/evo_card_current_info.png", {.at = onScreen(0.6, 0.688), .tag = INFO_TAG});
    carousel_ = place(*this, CardScrollLayer::create(selectType_, this), {.at = onScreen(0, 0.15)});
    // Has to come before the first sort: laying out the row calls cardZoom, which writes a main
    // card's cost into costBox_ and needs infoPanel_ as well.
    addMoneyPanels();
    addSideButton(*this, 0, "Res/btn/common_btn_icon_ok.png", {this, &SelectCardLayer::comfitmOp});
    if (selectType_ == Sell) {
        addSideButton(*this, 1, "Res/btn/common_btn_choose_all.png", {this, &SelectCardLayer::chooseAll});
    }
    CUTools::backButton(this, {this, leave}, BACK_PRIORITY);

    sortBar_ = addChild(PanelLeftTop::create(selectType_, {this, &SelectCardLayer::refill}), SORT_BAR_Z);
    sortBar_->setList(carousel_);
    sortBar_->setNum(data.getInt("card_num"), data.getInt("card_count"));
    // Makes the cells without placing them, so the sort that lays out the row must come after it,
    // and setList before both.
    carousel_->initItems(sortBar_->cardsToShow(data_));
    sortBar_->cardDefaultSort();
    return true;
}

void SelectCardLayer::addMoneyPanels() {
    // The two leader choices get neither panel, so both pointers stay null there. VariationCard
    // and Sacrifice get only the lower one; MainCard, Sell and Resolve get both.
    if (selectType_ == Leader || selectType_ == GuardLeader) return;
    bottomInfo_ = addChild(StrengButtomInfo::create());
    bottomInfo_->update(store_->getUserData());

    if (selectType_ != MainCard && !takesMany()) return;
    costBox_ = addChild(StrengRightTop::create());
    costBox_->setAvailableGold(store_->getGold());
    if (selectType_ == Resolve) costBox_->setJhIcon();
    if (selectType_ == MainCard) costBox_->setCost(0);
    setRightTopNum();
}

void SelectCardLayer::onEnter() {
    Seams::executeGuide(this);
}

void SelectCardLayer::onExit() {
    TextureCache::removeUnused();
}

void SelectCardLayer::refill() {
    carousel_->initItems(sortBar_->cardsToShow(data_));
    sortBar_->sort();
    // Comes last because it walks the new cells. It also brings the totals back to 0 and makes the
    // next tap on the choose-all button select again.
    chooseReset();
}

// ---- The card in focus ----

void SelectCardLayer::cardZoom(CardItem* item) {
    // Takes the tagged count line away too, so it is missing while the carousel is empty.
    infoPanel_->removeAllChildren();
    // 0 stands for no card in focus, and comfitmOp does nothing then.
    focusId_ = item ? item->getCardId() : 0;
    if (!item) return;

    const Dictionary& card = item->getCard();
    addLine(cardHeading(card, "Streng_card_king", "Streng_card_normal"), 0.84,
            CUTools::GetCardColor3B(card.getInt("color")));
    addLine(informationOn(card), 0.485);
    if (takesMany()) {
        // The tag lets setRightTopNum rewrite this line when the selection changes while the focus
        // stays.
        addLine(tr("Streng_already_choose_num", chosen().chosenCount()), 0.25)->setTag(COUNT_LINE_TAG);
    } else if (selectType_ == MainCard) {
        costBox_->setCost(card.getInt("gold"));
        if (hasSingleGroup(card)) addLine(tr("Streng_in_cardlist"), 0.25);
    }
}

std::string SelectCardLayer::informationOn(const Dictionary& card) const {
    if (selectType_ == Sell) return tr("Streng_sale_price") + format("%dG", card.getInt("gold"));
    if (selectType_ == Resolve) return tr("Streng_sale_get_item", card.getInt("essence"), card.getInt("gold"));
    return tr("Streng_streng_level") + format("%d/%d ", card.getInt("color"), TOP_COLOR) + growthStatus(card);
}

Label* SelectCardLayer::addLine(std::string_view text, double height, Color color) {
    return addLabel(*infoPanel_, text, verdana(28, color),
                    {.at = infoPanel_->at(0.06, height), .anchor = anchors::LEFT});
}

// ---- The selection ----

SelectCardLayer::Chosen SelectCardLayer::chosen() const {
    Chosen cards;
    for (const CardItem* cell : carousel_->getItems()) {
        if (!cell->isSelected()) continue;
        cards.ids.push_back(cell->getCardId());
        cards.totalGold = boundedSum(cards.totalGold, cell->getCard().getInt("gold"));
        cards.totalEssence = boundedSum(cards.totalEssence, cell->getCard().getInt("essence"));
    }
    return cards;
}

void SelectCardLayer::setRightTopNum() {
    // scrollEnded arrives for every type of choice, also for those without a total or a costBox_.
    if (!takesMany()) return;
    const Chosen cards = chosen();
    if (selectType_ == Sell) costBox_->setCoinNum(cards.totalGold);
    if (selectType_ == Resolve) costBox_->setJhNum(cards.totalEssence);
    if (auto* line = infoPanel_->getChildByTag<Label>(COUNT_LINE_TAG)) {
        line->setString(tr("Streng_already_choose_num", cards.chosenCount()));
    }
}

void SelectCardLayer::selectAll(bool selected) {
    for (CardItem* cell : carousel_->getItems()) {
        // setSelected toggles, so cells that are already in the wanted state must be left out.
        if (cell->isSelected() != selected) cell->setSelected();
    }
    // Holds what the last sweep did: from false, chooseAll selects everything and sets it to true,
    // and the next tap deselects. Tapping single cards does not change it.
    chooseAllNext_ = selected;
    setRightTopNum();
}

void SelectCardLayer::chooseAll() {
    selectAll(!chooseAllNext_);
}

void SelectCardLayer::chooseReset() {
    selectAll(false);
}

// ---- Confirming ----

void SelectCardLayer::comfitmOp() {
    if (focusId_ == 0) return;
    // Main cards and deck leaders go to the server, and the screen closes only with the reply. A
    // guard leader or a sacrifice is just stored, so the screen closes at once.
    switch (selectType_) {
        case MainCard:
        case VariationCard:
            return NetConnect::requestLoading(this, &SelectCardLayer::mainCardChosen,
                                              apiRequest("card", "choose_evolve_card", {{"user_card_id", focusId_}}));
        case Leader:
            return NetConnect::requestLoading(this, &SelectCardLayer::leaderSaved,
                                              apiRequest("card", "save_king_card",
                                                         {{"user_king_card_old", data_.getInt("old_king_id")},
                                                          {"user_king_card_new", focusId_},
                                                          {"user_king_card_group", data_.getInt("card_group")}}));
        case GuardLeader:
            if (CardScene* deckList = CardScene::getInstance()) deckList->setLeaderId(focusId_);
            return leave();
        case Sacrifice: store_->sacrificeId = focusId_; return leave();
        case Sell:
        case Resolve: return askToSell();
        default: return;
    }
}

void SelectCardLayer::askToSell() {
    // What is sold is what the question names, whatever the carousel still does behind it.
    const Chosen cards = chosen();
    // A card in focus is not enough here; without a selected one no question appears.
    if (cards.ids.empty()) return;
    // Holds its own copy of the selection, and so does the reply handler. The ids sent, the ids
    // removed and the gold added are therefore the same, even if cells are toggled or rebuilt
    // meanwhile.
    const auto send = [this, cards] {
        const char* action = selectType_ == Sell ? "sale_card_result" : "sale_resolve_result";
        NetConnect::requestLoading(
            this, [this, cards](Dictionary reply) { sold(cards, reply); },
            apiRequest("card", action, {{"user_card_idx", cards.ids}}));
    };
    if (selectType_ == Sell) {
        askBeforeSale(tr("Streng_sale_coin_gain"), tr("Streng_sure_sale", cards.chosenCount(), cards.totalGold),
                      {this, send});
    } else {
        askBeforeSale(tr("Streng_resolve_gain"),
                      tr("Streng_sure_resolve", cards.chosenCount(), cards.totalGold, cards.totalEssence),
                      {this, send});
    }
}

// ---- Replies ----

void SelectCardLayer::mainCardChosen(Dictionary choice) {
    store_->choice().emplace(choice);
    // A sacrifice picked for the former main card does not carry over to the new one.
    store_->sacrificeId = 0;
    // leave pops whichever scene is on top, so a reply that comes after this screen has stopped
    // running must not call it.
    if (isRunning()) leave();
}

void SelectCardLayer::leaderSaved(Dictionary deckData) {
    // The deck list takes the new data and is marked for rebuilding before this scene is popped,
    // so both are in place when it enters again.
    if (CardScene* deckList = CardScene::getInstance()) {
        deckList->setDeckData(deckData);
        deckList->setRebuildOnEnter();
    }
    if (isRunning()) leave();
}

void SelectCardLayer::sold(const Chosen& cards, const Dictionary& reply) {
    playerState().setEvolveNum(reply.getInt("evolve_num"));
    playerState().setVariationNum(reply.getInt("variation_num"));
    playEffectMusic("sell.mp3");

    // The ids do not tell which list a card came from, so both are searched. The cards must leave
    // data_ itself, because each later use of the toggle or filter builds the cells from it again.
    for (const char* key : {"card_list", "hidden_list"}) {
        Dictionary list = data_.getDictionary(key);
        for (const int id : cards.ids) list.remove(cardKey(id));
        data_.set(key, list);
    }
    refill();

    // Both amounts are changes and not new totals: three cards sold for 900 pass 900 and -3. The
    // panels read the totals afterwards.
    store_->changeUserInfo(cards.totalGold, "gold");
    store_->changeUserInfo(-cards.chosenCount(), "card_num");
    const Dictionary& totals = store_->getUserData();
    sortBar_->setNum(totals.getInt("card_num"), totals.getInt("card_count"));
    bottomInfo_->update(totals);
}

}  // namespace tarnox
