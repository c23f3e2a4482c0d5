/*
 * Splits the player's cards into a deck row and a spare row and lets them be dragged between the
 * two. Moves change only the rows until save() sends the ids of the deck row; the reply then goes
 * to the deck list and the editor closes. The order in init() matters: the rows need the deck list
 * and the sort bar, and the drag layer needs both rows. Cards that were strengthened or consumed
 * on another screen arrive through the deck list's hand-back in onEnter().
 */
#include "cards/decks/EditCardGroup.h"

#include <algorithm>
#include <sstream>

#include "cards/CardControls.h"
#include "cards/PanelLeftTop.h"
#include "cards/choice/SelectCardLayer.h"
#include "cards/decks/CardMoveLayer.h"
#include "cards/decks/CardScene.h"
#include "cards/decks/GroupCardsLayer.h"
#include "cards/decks/GroupInfo.h"
#include "cards/decks/NoGroupCardsLayer.h"
#include "engine/render/TextureCache.h"
#include "widget/Kit.h"

namespace tarnox {
namespace {

constexpr int BACK_PRIORITY = -2;
constexpr int SORT_BAR_Z = 2;
constexpr int DRAG_Z = 10;
constexpr int FRAME_TAG = 1473;
constexpr int DECK_VIEW_TAG = 2120;

// The card's "group" field is a list of deck ids parted by commas, with blanks allowed before an
// entry. For "1, 3" and deck 3 the second entry matches. Whole entries are compared, so deck 1 is
// not found in "12", and an empty field means that the card is in no deck.
bool isInDeck(const Dictionary& card, int deckId) {
    std::istringstream decks(card.getString("group"));
    for (std::string entry; std::getline(decks >> std::ws, entry, ',');) {
        if (cardIdOf(entry) == deckId) return true;
    }
    return false;
}

}  // namespace

Scene* EditCardGroup::scene() {
    return Scene::create(create());
}

EditCardGroup* EditCardGroup::create() {
    return make<EditCardGroup>();
}

bool EditCardGroup::init() {
    deckList_ = CardScene::getInstance();
    // The deck list must exist before anything is built, since the counts and both rows are read
    // from it. The reference is weak, so the handlers that run later test it again.
    if (!deckList_) return false;
    setTag(TAG);
    addSubPageBackground(*this);
    sortBar_ = addChild(PanelLeftTop::create(CardScreen::DeckEditor), SORT_BAR_Z);
    showCardCount();
    initRows();
    addButtons();
    if (Seams::isGuide()) schedule(&EditCardGroup::holdRowsStill);
    return true;
}

void EditCardGroup::initRows() {
    std::vector<Dictionary> inDeck;
    std::vector<Dictionary> spare;
    // Each card goes into exactly one of the two rows.
    for (const Dictionary& card : deckList_->getDeckData().getRecords("card")) {
        (isInDeck(card, deckList_->getCurrentGroupId()) ? inDeck : spare).push_back(card);
    }
    initUpCards(inDeck);
    initDownCards(spare);
    moveLayer_ = addChild(CardMoveLayer::create(deckRow_, spareRow_), DRAG_Z);
    sortBar_->setList(spareRow_);
    // This first sort also draws the pictures of the spare row, which is filled without any, so
    // the bar must have its list by now.
    sortBar_->cardDefaultSort();
}

void EditCardGroup::initUpCards(const std::vector<Dictionary>& cards) {
    const Sprite* frame =
        addSprite(*this, "Res/group/group_board_frame.png", {.at = onScreen(0.5, 0.602), .tag = FRAME_TAG});
    deckRow_ = GroupCardsLayer::create(cards, deckList_->getDeckData(), this);
    place(*this, deckRow_->getView(),
          {.at = Point(0, frame->getPositionY() - 0.41 * frame->height()), .tag = DECK_VIEW_TAG});
    deckRow_->highlight(true);
    // back() compares the row with these ids to tell whether anything was edited.
    initialIds_ = deckRow_->getCardIds();

    GroupInfo* info =
        place(*this, GroupInfo::create(), {.at = below(*frame) + Point(0.13 * frame->height(), 0), .z = 1});
    // The open count must come first, because setCardCount() uses it for the text and the badge.
    info->setOpenCount(deckRow_->getCapacity());
    info->setCardCount(static_cast<int>(cards.size()));
    info->setMagicCount(0);
}

void EditCardGroup::initDownCards(const std::vector<Dictionary>& cards) {
    const Dictionary& data = deckList_->getDeckData();
    // The larger number wins, so the row has room for every listed card even if the user's count
    // is lower: a count of 38 with 40 cards listed gives 40 places. Cards now in the deck are
    // included, as they may all be dragged down.
    const int cardNum = std::max(data.getDictionary("user").getInt("card_num"), data.getArrayCount("card"));
    spareRow_ = NoGroupCardsLayer::create(cards, cardNum, this);
    ScrollView* view = place(*this, spareRow_->getView(), {.at = Point(0, 15)});
    view->setDelegate(this);
    // The row ends at the back button's seat, so that its cards scroll out beside the button, not under it.
    const float seat = Sprite::create("Res/common/common_panel_right_bottom_type_1.png")->width();
    view->setViewSize({visibleSize().width - seat, view->getViewSize().height});
}

void EditCardGroup::addButtons() {
    addSideButton(*this, 0, "Res/btn/common_btn_icon_save.png", {this, &EditCardGroup::save});
    if (deckList_->isGuild()) {
        CUButton* leader =
            addSideButton(*this, 0, "Res/btn/common_btn_leader_select.png", {this, &EditCardGroup::chooseGuardLeader});
        // Both buttons are made in side place 0, so this one is moved left by 1.2 of its own width
        // to stand beside the save button.
        leader->setPosition(leader->getPosition() - leader->at(1.2, 0));
    }
    CUTools::backButton(this, {this, &EditCardGroup::back}, BACK_PRIORITY);
}

void EditCardGroup::showCardCount() {
    const Dictionary user = deckList_->getDeckData().getDictionary("user");
    sortBar_->setNum(user.getInt("card_num"), user.getInt("card_count"));
}

// Runs on a schedule during the guide, so the rows stay still even if something turns their
// touches on again.
void EditCardGroup::holdRowsStill() {
    deckRow_->getView()->setTouchEnabled(false);
    spareRow_->getView()->setTouchEnabled(false);
}

void EditCardGroup::onEnter() {
    Seams::executeGuide(this);
    applyHandBack();
}

void EditCardGroup::onExit() {
    TextureCache::removeUnused();
}

// ---- Cards that change or go ----

void EditCardGroup::applyHandBack() {
    const Dictionary handBack = deckList_ ? deckList_->takeEvolveHandBack() : Dictionary();
    auto card = handBack.findDictionary("main_card");
    // Without a handed-back card there is nothing to apply, which is the usual case on entering.
    if (!card) return;

    if (auto* popup = getChildByTag<CardDetail>(CardDetail::TAG)) {
        // The open popup keeps the "card_type" of the card it was showing.
        card->set("scene_type", CardScreen::DeckEditor).set("card_type", popup->getCard().get("card_type"));
        popup->setCard(*card);
    }
    // Both rows are asked, since the card may be in either; the one without it does nothing.
    deckRow_->replaceCard(*card);
    spareRow_->replaceCard(*card);
    for (const int id : handBack.getInts("card_idx")) discardCard(id);
}

void EditCardGroup::discardCard(int id) {
    deckRow_->removeCard(id);
    spareRow_->removeCard(id);
    // A card that is gone must not count as an edit. If the deck was 4, 7, 9 and 7 is consumed,
    // both lists become 4, 9 and back() leaves without asking.
    std::erase(initialIds_, id);
    if (!deckList_) return;
    deckList_->forgetCard(id);
    // Comes after forgetCard(), which lowers the number shown here.
    showCardCount();
}

// ---- Handlers ----

void EditCardGroup::cardTouchMoved(CardItem* cell, const Touch& touch) {
    moveLayer_->startDrag(cell, touch);
}

void EditCardGroup::scrollViewAboutToStop(ScrollView*) {
    spareRow_->drawCardsInSight();
}

void EditCardGroup::chooseGuardLeader() {
    if (deckList_) SelectCardLayer::open(CardScreen::GuardLeader, deckList_->leaderChoice());
}

void EditCardGroup::back() {
    // The order of the cards does not matter: 9, 4, 7 equals 4, 7, 9 and closes at once.
    if (std::ranges::is_permutation(deckRow_->getCardIds(), initialIds_)) return Director::shared().popScene();
    CUPopupLayer::create(tr("Card_editTips"), tr("Card_save"), {this, &EditCardGroup::backAnswered});
}

void EditCardGroup::backAnswered(bool saveFirst) {
    if (!saveFirst) return Director::shared().popScene();
    // The editor stays when the deck is empty or the save fails.
    CUTools::enableBackButton(this);
    save();
}

void EditCardGroup::save() {
    std::vector<int> ids = deckRow_->getCardIds();
    // Must be tested before the leader's id is added, as the list is not empty after that.
    if (ids.empty()) return CUWarning::create(tr("Card_groupMustOneCard"));
    if (!deckList_) return;
    // The leader goes last in the list in both requests; the guild request also names it as
    // "king_id".
    ids.push_back(deckList_->getLeaderId());
    const ApiRequest request =
        deckList_->isGuild()
            ? apiRequest("guild", "edit_guard_card", {{"king_id", deckList_->getLeaderId()}, {"card_idx", ids}})
            : apiRequest("card", "save_card_group",
                         {{"user_card_group", deckList_->getCurrentGroupId()}, {"user_card_group_idx", ids}});
    NetConnect::requestLoading(this, &EditCardGroup::saved, request);
}

void EditCardGroup::saved(Dictionary deckData) {
    // The deck list gets the new data before the pop, so it is up to date when it shows again.
    if (deckList_) deckList_->setDeckData(deckData);
    // The reply may come after the editor has left the stage, and a pop would then close some
    // other scene.
    if (isRunning()) Director::shared().popScene();
}

}  // namespace tarnox
